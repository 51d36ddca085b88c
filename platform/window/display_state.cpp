/*
 * Defines the one DX object that the window code shares.
 */
#include "platform/display_state.h"

DisplayState DX;
