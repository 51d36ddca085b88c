/*
 * Loads the game's real table without a window and measures what drawing leaves on the back
 * buffer. LoadedTable does the loading once per suite and collects shutdown messages, which fail
 * each test in SetUp. RealTable finds the ink of a picture by drawing with it, drawing again with
 * a blank in its place and comparing the two captures. All of this works on the shared back
 * buffer, Images and G, so swapped surfaces must be put back.
 */
#include "support/real_table.h"

#include "engine/game_main.h"
#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces/surface_record.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "scene/scene.h"
#include "support/shutdown_record.h"

#include <algorithm>
#include <array>

std::vector<std::string> LoadedTable::ShutdownMessages;

const TableVariant TableVariants[3] = {
    {"standard", {}},
    {"partnership", {.Partnership = true}},
    {"koupes", {.Koupes = true, .JackOfDiamonds = true}},
};

void LoadedTable::SetUpTestSuite() {
    // The suite before may have ended its own table here, with the empty message of an ending.
    ShutdownMessages.clear();
    RecordShutdownsIn(ShutdownMessages);
    PrepareHeadlessGame({}, HEARTS_APP_DIR);
    std::string error;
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
    // Reached after a caught shutdown too, so the unpacked files do not stay behind.
    DeleteResourceTree();
}

void LoadedTable::TearDownTestSuite() {
    ReleaseImages();
    // Recording stops only after this ending, which is why the next suite starts by clearing the
    // list.
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
    StopRecordingShutdowns();
}

void LoadedTable::SetUp() {
    // front() is evaluated only when the assertion fails, so it never meets an empty list.
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
    ASSERT_NE(BackBuffer(), nullptr);
}

std::vector<uint16_t> Screen() {
    // Read straight from the surface's record: a match has thousands of frames to compare.
    return BackBuffer()->Pixels;
}

std::string FirstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    // Rows are taken as 800 pixels wide: index 1605 is reported as "5,2". A difference in length
    // is reported only when the common part is equal.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return std::to_string(i % 800) + "," + std::to_string(i / 800);
    return a.size() == b.size() ? "" : "size";
}

void Box::Add(int x, int y) {
    // Right and Bottom lie one past the last pixel. Adding 3,4 to an empty box gives 3,4,4,5;
    // adding 7,2 then gives 3,2,8,5.
    if (Empty()) {
        *this = {x, y, x + 1, y + 1};
        return;
    }
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x + 1);
    Bottom = std::max(Bottom, y + 1);
}

std::string TableName(const ::testing::TestParamInfo<TableChoice>& info) {
    return info.param.Name;
}

HeadlessSetup RealTable::Setup() const {
    const TableChoice& table = GetParam();
    return {.Options = {.ScreenModeName = table.ScreenModeName},
            .DeckFolder = table.DeckFolder,
            .Width = table.Width,
            .Height = table.Height,
            .PrivateTmp = "hearts-table-test"};
}

// Goes row by row from the top left, the order Changed relies on to turn an index back into a
// point.
std::vector<uint16_t> RealTable::Capture(const Box& area) const {
    std::vector<uint16_t> pixels;
    pixels.reserve(static_cast<size_t>(area.Right - area.Left) * (area.Bottom - area.Top));
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            pixels.push_back(ReadPixel(BackBuffer(), x, y));
    return pixels;
}

// Both captures must be of this same area. For an area at 10,20 that is 30 wide, index 65 is
// column 5 of row 2, so the point is 15,22.
std::vector<Point> RealTable::Changed(const Box& area, const std::vector<uint16_t>& before,
                                      const std::vector<uint16_t>& after) {
    std::vector<Point> changed;
    const int width = area.Right - area.Left;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(
                {area.Left + static_cast<int>(i) % width, area.Top + static_cast<int>(i) / width});
    return changed;
}

// `picture` must be the very handle that draw uses, since it is swapped in place. draw also has to
// repaint what lies under the picture, or ink from the first pass would still be there in the
// second and go unnoticed. Ink of the same colour as its background is not found.
std::vector<Point> RealTable::InkOf(SurfaceHandle& picture, const Box& area, void (*draw)()) {
    draw();
    const std::vector<uint16_t> with = Capture(area);
    // The blank has the picture's size, so code that measures the surface sees no difference.
    SurfaceHandle blank = CreateSurface(SurfaceWidth(picture), SurfaceHeight(picture));
    FillSurfaceRect(blank, {}, Magenta565);
    SetSurfaceColorKey(blank, 2);
    SurfaceHandle real = picture;
    picture = blank;
    draw();
    // Put back before the blank is released, so that the handle does not refer to a released
    // surface.
    picture = real;
    ReleaseSurface(blank);
    return Changed(area, with, Capture(area));
}

// Works as InkOf does, but for all eleven score fonts at once; a single blank in the size of the
// first font replaces each of them.
std::vector<Point> RealTable::TextInk(const Box& area) {
    DrawScorePageFrame();
    const std::vector<uint16_t> with = Capture(area);
    clsDXBitmapFont& first = Images.ScoreFonts[0];
    SurfaceHandle blank = CreateSurface(SurfaceWidth(first.dds), SurfaceHeight(first.dds));
    FillSurfaceRect(blank, {}, Magenta565);
    SetSurfaceColorKey(blank, 2);
    std::array<SurfaceHandle, 11> real{};
    for (size_t i = 0; i < real.size(); ++i) {
        real[i] = Images.ScoreFonts[i].dds;
        Images.ScoreFonts[i].dds = blank;
    }
    DrawScorePageFrame();
    for (size_t i = 0; i < real.size(); ++i)
        Images.ScoreFonts[i].dds = real[i];
    ReleaseSurface(blank);
    return Changed(area, with, Capture(area));
}

// Names the first point off the paper, or returns "" when there is none. Magenta565 pixels of the
// page picture count as off the paper even inside its rectangle. Contains is asked first, so
// ReadPixel gets only coordinates within the page: with the sheet at 100, x 130 reads column 30.
std::string RealTable::InkOffTheSheet(const std::vector<Point>& ink) {
    const Box sheet = Sheet();
    for (const Point& p : ink) {
        const bool onPaper =
            sheet.Contains(p.X, p.Y) &&
            ReadPixel(Images.ScorePage, p.X - sheet.Left, p.Y - sheet.Top) != Magenta565;
        if (!onPaper)
            return "writing off the sheet at " + std::to_string(p.X) + "," + std::to_string(p.Y);
    }
    return "";
}

Box RealTable::Screen() const {
    return {0, 0, GetParam().Width, GetParam().Height};
}

// Computed anew from G on each call, so it follows the page when its position changes.
Box RealTable::Sheet() {
    return {G.ScorePageX, G.ScorePageY, G.ScorePageX + SurfaceWidth(Images.ScorePage),
            G.ScorePageY + SurfaceHeight(Images.ScorePage)};
}

void DrawScorePageFrame() {
    // The phase is left changed afterwards; a test that needs the earlier one must restore it.
    G.GamePhase = PhaseEndOfMatch;
    DrawTable();
}
