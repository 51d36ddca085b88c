#include "scene/mouse_pointer.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/input.h"

void DrawMouseCursor(SurfaceHandle surface, int hotX, int hotY, int width, int height,
                     bool useColorKey) {
    // Drawn where the pointer is now, not where this frame's logic read it.
    ReadPointerAgain();
    BltClipped(surface, BackBuffer(), {0, 0, width, height}, DX.MouseX - hotX, DX.MouseY - hotY,
               useColorKey);
}
