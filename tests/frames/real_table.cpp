/*
 * Sets up the two fixtures and the helpers that compare screens. RealTable loads the pictures once
 * for a suite, while GameFrames starts and ends a headless game around each test. Both collect
 * shutdown messages through a reporter, and their SetUp fails the test with the first message
 * found.
 */
#include "real_table.h"

#include "support/headless_start.h"

#include "engine/game_main.h"
#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "platform/surfaces/surface_record.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "scene/image_assets.h"

std::vector<std::string> RealTable::ShutdownMessages;

const TableVariant TableVariants[3] = {
    {"standard", {}},
    {"partnership", {.Partnership = true}},
    {"koupes", {.Koupes = true, .JackOfDiamonds = true}},
};

void RealTable::SetUpTestSuite() {
    // The suite before may have ended its own table here, with the empty message of an ending.
    ShutdownMessages.clear();
    SetShutdownReporter([](const std::string& m) { ShutdownMessages.push_back(m); });
    StartFreshGame({});
    DX = DisplayState{};
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    G.DeckFolder = "Royal";
    AppDir = HEARTS_APP_DIR;
    std::string error;
    // A failure here returns before there is a display; the stored message then makes SetUp stop
    // each test before it touches the back buffer.
    if (!UnpackResources(JpegToBmp, error)) {
        ShutdownMessages.push_back(error);
        return;
    }
    try {
        DirectX(false, false);
        ResetBlitClip();
        LoadImages();
    } catch (const ShutdownReported&) {
        // Its message is in ShutdownMessages: every test of the suite fails with it.
    }
    DeleteResourceTree();
}

void RealTable::TearDownTestSuite() {
    ReleaseImages();
    // The pictures are released before the display is shut down, and the reporter is taken away
    // only after this ending has been checked.
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
    SetShutdownReporter({});
}

void RealTable::SetUp() {
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
    ASSERT_NE(BackBuffer(), nullptr);
}

void GameFrames::SetUp() {
    SetShutdownReporter([this](const std::string& m) { Messages.push_back(m); });
    std::string error;
    ASSERT_TRUE(StartHeadlessGame({}, false, HEARTS_APP_DIR, error)) << error;
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    SetFramePacing(false);
}

void GameFrames::TearDown() {
    SetFramePacing(true);
    EndHeadlessGame(!Messages.empty());
}

std::vector<uint16_t> Screen() {
    // Read straight from the surface's record: a match has thousands of frames to compare.
    return BackBuffer()->Pixels;
}

std::string FirstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    // Index 1605 gives "5,2", as rows are 800 pixels wide. Vectors of unequal length that agree as
    // far as the shorter one goes give "size".
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return std::to_string(i % 800) + "," + std::to_string(i / 800);
    return a.size() == b.size() ? "" : "size";
}
