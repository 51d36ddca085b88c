// The back buffer scaled into windows of other sizes, and the pointer mapped back.

#include "platform/display_state.h"
#include "platform/input.h"
#include "platform/window/screen_mapping.h"

#include <gtest/gtest.h>

namespace {
struct LetterboxCase {
    int OutW, OutH, BufW, BufH;
    DxRect Want;
};

const LetterboxCase LetterboxCases[] = {
    {800, 600, 800, 600, {0, 0, 800, 600}},       // same size
    {1024, 768, 800, 600, {0, 0, 1024, 768}},     // same aspect, larger
    {1600, 1200, 800, 600, {0, 0, 1600, 1200}},   // exact double
    {1920, 1080, 800, 600, {240, 0, 1680, 1080}}, // wide screen: bars left and right
    {1280, 1024, 800, 600, {0, 32, 1280, 992}},   // tall screen: bars above and below
    {400, 300, 800, 600, {0, 0, 400, 300}},       // smaller window
    {1920, 1080, 1024, 768, {240, 0, 1680, 1080}},
    {801, 600, 800, 600, {0, 0, 800, 600}}, // one spare column goes to the bars
    {0, 600, 800, 600, {}},
};
} // namespace

TEST(Letterbox, ScalesAsLargeAsFitsAndCentres) {
    for (const LetterboxCase& c : LetterboxCases) {
        const DxRect r = LetterboxRect(c.OutW, c.OutH, c.BufW, c.BufH);
        SCOPED_TRACE(testing::Message() << c.OutW << "x" << c.OutH);
        EXPECT_EQ(r.left, c.Want.left);
        EXPECT_EQ(r.top, c.Want.top);
        EXPECT_EQ(r.right, c.Want.right);
        EXPECT_EQ(r.bottom, c.Want.bottom);
    }
}

namespace {
struct PointerCase {
    int WinW, WinH;
    int32_t CursorX, CursorY;
    int32_t WantX, WantY;
};

// An 800 x 600 back buffer, full screen: always scaled, clamped to 0..800 by 0..600.
const PointerCase PointerCases[] = {
    {1920, 1080, 240, 0, 0, 0},         // top-left corner of the picture
    {1920, 1080, 1679, 1079, 799, 599}, // last pixel of the picture
    {1920, 1080, 960, 540, 400, 300},   // centre
    {1920, 1080, 100, 500, 0, 277},     // on the left bar: clamped to the edge
    {1920, 1080, 1919, 1079, 800, 599}, // on the right bar: the bound itself is allowed
    {1280, 1024, 640, 10, 400, 0},      // on the upper bar
    {1280, 1024, 640, 1020, 400, 600},
    {400, 300, 399, 299, 798, 598}, // window smaller than the buffer
    {400, 300, 1, 1, 2, 2},
    {800, 600, 799, 599, 799, 599}, // one to one
    {800, 600, -5, -5, 0, 0},       // left of and above the window
};
} // namespace

TEST(PointerMapping, WindowPixelsScaleToBackBufferPixels) {
    for (const PointerCase& c : PointerCases) {
        SCOPED_TRACE(testing::Message()
                     << c.WinW << "x" << c.WinH << " at " << c.CursorX << "," << c.CursorY);
        DX = DisplayState{};
        DX.ScreenWidth = 800;
        DX.ScreenHeight = 600;
        DX.WindowClientRect = LetterboxRect(c.WinW, c.WinH, 800, 600);
        SetMouseBounds(0, 0, 800, 600);
        ReadMouseFrom(c.CursorX, c.CursorY, 0);
        EXPECT_EQ(DX.MouseX, c.WantX);
        EXPECT_EQ(DX.MouseY, c.WantY);
        EXPECT_EQ(DX.CursorX, c.CursorX);
    }
}

TEST(PointerMapping, WindowedScalesOnlyOnceTheOffsetIsSet) {
    DX = DisplayState{};
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    DX.WindowedDisplay = true;
    DX.WindowClientRect = LetterboxRect(1600, 1200, 800, 600);
    SetMouseBounds(0, 0, 800, 600);
    ReadMouseFrom(700, 500, 0);
    EXPECT_EQ(DX.MouseX, 700); // unscaled: window pixels less the area's corner
    EXPECT_EQ(DX.MouseY, 500);
    ReadMouseFrom(1000, 700, 0);
    EXPECT_EQ(DX.MouseX, 800); // and clamped
    EXPECT_EQ(DX.MouseY, 600);
    DX.ScaleMouseToScreen = true;
    ReadMouseFrom(700, 500, 0);
    EXPECT_EQ(DX.MouseX, 350);
    EXPECT_EQ(DX.MouseY, 250);
}

TEST(PointerMapping, ButtonsAreLevelsOfTheirOwnBits) {
    DX = DisplayState{};
    const struct {
        uint32_t Bits;
        bool Down[4];
    } cases[] = {
        {0, {false, false, false, false}}, {1, {true, false, false, false}},
        {2, {false, true, false, false}},  {3, {true, true, false, false}},
        {12, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        ReadMouseFrom(0, 0, c.Bits);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(MouseButtonDown(b), c.Down[b]) << c.Bits << " " << b;
        EXPECT_FALSE(MouseButtonDown(-1));
        EXPECT_FALSE(MouseButtonDown(4));
    }
}
