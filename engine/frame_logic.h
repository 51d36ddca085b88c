#pragma once
// The game's part of a frame, apart from reading the devices and drawing: the R key, the mouse
// buttons, the phase step and the start of the human's chosen card or pass. The game's frame
// calls the pieces in its own order around the drawing; a headless run calls RunFrameLogic.

#include "engine/frame_input.h"

// The undo key, the R key, the mouse buttons and the play keys; this may take back the last
// choice (and then nothing else in the frame), start a new deal, mark or unmark pass cards and
// choose the human's card (ClickedSlot).
void ReactToInput(const FrameInput& input);
// After the phase step: the chosen card starts towards the table, or the marks make the pass.
void StartHumanChoice();
// One unpaused frame without the drawing: ReactToInput, PhaseStep, StartHumanChoice.
void RunFrameLogic(const FrameInput& input);
