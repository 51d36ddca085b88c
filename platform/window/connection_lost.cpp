/*
 * A one-way flag: once marked, it stays set.
 */
#include "platform/window/connection_lost.h"

namespace {

bool Lost = false;

} // namespace

void MarkXConnectionLost() {
    Lost = true;
}

bool XConnectionLost() {
    return Lost;
}
