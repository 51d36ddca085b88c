/*
 * Keeps the one display record, built on first use, and flags redraws.
 */
#include "platform/window/display_record.h"

DisplayRecord& TheDisplay() {
    static DisplayRecord display;
    return display;
}

void AskForRedraw() {
    TheDisplay().RedrawNeeded = true;
    TheDisplay().WindowNeedsAll = true;
}
