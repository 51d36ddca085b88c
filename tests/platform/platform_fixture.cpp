/*
 * Makes temporary folders, surfaces with known pixels and an open display for the platform tests.
 * Set-up resets the shared DX and starts recording shutdowns before it opens the display, so a
 * failure to open shows up in ShutdownMessages. Tear-down closes the display while recording is
 * still on, and only then stops it.
 */
#include "platform_fixture.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "support/shutdown_record.h"

#include <cstdlib>
#include <filesystem>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hearts-test-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in pattern.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    Path = pattern + "/";
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
}

// Colours repeat every 64 columns and 32 rows: (65, 33) gives 0x0821, as (1, 1) does.
uint16_t PatternColor(int x, int y) {
    // Never magenta and never black, so that no colour key swallows a pattern pixel.
    return static_cast<uint16_t>(((x & 0x3F) << 5) | ((y & 0x1F) << 11) | 0x0001);
}

SurfaceHandle PatternSurface(int w, int h) {
    SurfaceHandle s = CreateSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            WritePixel(s, x, y, PatternColor(x, y));
    return s;
}

SurfaceHandle SolidSurface(int w, int h, uint16_t color) {
    SurfaceHandle s = CreateSurface(w, h);
    FillSurfaceRect(s, {}, color);
    return s;
}

std::vector<uint16_t> PixelsOf(SurfaceHandle s) {
    std::vector<uint16_t> pixels;
    for (int y = 0; y < SurfaceHeight(s); ++y)
        for (int x = 0; x < SurfaceWidth(s); ++x)
            pixels.push_back(ReadPixel(s, x, y));
    return pixels;
}

void DisplayTest::SetUp() {
    DX = DisplayState{};
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    RecordShutdownsIn(ShutdownMessages);
    DirectX(false, false);
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
    ASSERT_NE(BackBuffer(), nullptr);
    ResetBlitClip();
    FillSurfaceRect(BackBuffer(), {}, Background);
}

void DisplayTest::TearDown() {
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
    StopRecordingShutdowns();
}
