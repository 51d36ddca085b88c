// The game's pointer drawn into the frame.

#include "platform_fixture.h"

#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/surfaces.h"
#include "scene/mouse_pointer.h"

// The 32 x 32 picture starts at (-16, -16), so screen pixel (0, 0) shows picture pixel (16, 16)
// and screen pixel (15, 15) the last, (31, 31). Pixels 16 to 19 must stay background.
TEST_F(DisplayTest, PointerAtTheTopLeftCornerShowsItsLowerRightQuarter) {
    SurfaceHandle pointer = PatternSurface(32, 32);
    DX.MouseX = 0;
    DX.MouseY = 0;
    DrawMouseCursor(pointer, 16, 16, 32, 32, true);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint16_t want = x < 16 && y < 16 ? PatternColor(16 + x, 16 + y) : Background;
            ASSERT_EQ(ReadPixel(BackBuffer(), x, y), want) << x << "," << y;
        }
    ReleaseSurface(pointer);
}
