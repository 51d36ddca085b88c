/*
 * Starts the game in a window on the table the test parameter names and finds out which pixels a
 * picture or the writing adds to the screen. It does so by drawing twice, once with the real
 * picture and once with a see-through blank in its place, and comparing the two captures of the
 * back buffer. The differing points can then be checked against the paper of the score sheet.
 * StartUp has to come before any of this, since it loads the pictures.
 */
#include "real_table.h"

#include "support/headless_start.h"

#include "engine/game_main.h"
#include "motion/table_layout.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "scene/scene.h"
#include "support/shutdown_record.h"

#include <SDL.h>

#include <algorithm>
#include <array>

void Box::Add(int x, int y) {
    // Right and Bottom are exclusive, so a single point makes a box of one pixel. Adding 5,7 to an
    // empty box gives 5,7,6,8, and adding 3,9 then gives 3,7,6,10.
    if (Empty()) {
        *this = {x, y, x + 1, y + 1};
        return;
    }
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x + 1);
    Bottom = std::max(Bottom, y + 1);
}

// GoogleTest puts this into the test's name, so each table's Name must be unique and free of
// spaces and punctuation.
std::string TableName(const ::testing::TestParamInfo<TableChoice>& info) {
    return info.param.Name;
}

void RealTable::SetUp() {
    ASSERT_TRUE(Tmp.Make("hearts-table-test"));

    // What the options dialog's start button leaves for the chosen deck, but windowed: the
    // headless driver has no desktop to fill.
    const TableChoice& table = GetParam();
    G = GameState{};
    DX = DisplayState{};
    G.FullScreen = false;
    G.DeckFolder = table.DeckFolder;
    G.ScreenModeName = table.ScreenModeName;
    SetUpTableLayout();
    DX.ScreenWidth = table.Width;
    DX.ScreenHeight = table.Height;
    G.StandardGame = true;

    AppDir = HEARTS_APP_DIR;
    RecordShutdownsIn(ShutdownMessages);
    SetMessagePump(nullptr);
}

void RealTable::TearDown() {
    EndHeadlessGame(!ShutdownMessages.empty());
    Tmp.Release();
}

void RealTable::StartUp() {
    std::string error;
    ASSERT_TRUE(UnpackAndStartUp(error)) << error;
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
}

std::vector<uint16_t> RealTable::Capture(const Box& area) const {
    std::vector<uint16_t> pixels;
    pixels.reserve(static_cast<size_t>(area.Right - area.Left) * (area.Bottom - area.Top));
    // Row after row from the top left: Changed relies on this order to turn an index back into a
    // point.
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            pixels.push_back(ReadPixel(BackBuffer(), x, y));
    return pixels;
}

std::vector<Point> RealTable::Changed(const Box& area, const std::vector<uint16_t>& before,
                                      const std::vector<uint16_t>& after) {
    std::vector<Point> changed;
    // With an area starting at 10,20 and 100 wide, index 250 is column 50 of row 2, the point
    // 60,22.
    const int width = area.Right - area.Left;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(
                {area.Left + static_cast<int>(i) % width, area.Top + static_cast<int>(i) / width});
    return changed;
}

// The picture is taken by reference because draw has to meet the blank in its usual place. Draw
// must also repaint what lies beneath, or the first round's ink would still stand in the second
// capture and not show as a difference.
std::vector<Point> RealTable::InkOf(SurfaceHandle& picture, const Box& area, void (*draw)()) {
    draw();
    const std::vector<uint16_t> with = Capture(area);
    SurfaceHandle blank = CreateSurface(SurfaceWidth(picture), SurfaceHeight(picture));
    FillSurfaceRect(blank, {}, Magenta565);
    SetSurfaceColorKey(blank, 2);
    SurfaceHandle real = picture;
    picture = blank;
    draw();
    // The real picture goes back before the blank is released, so the handle does not keep naming
    // a released surface.
    picture = real;
    ReleaseSurface(blank);
    return Changed(area, with, Capture(area));
}

std::vector<Point> RealTable::TextInk(const Box& area) {
    DrawScorePageFrame();
    const std::vector<uint16_t> with = Capture(area);
    clsDXBitmapFont& first = Images.ScoreFonts[0];
    SurfaceHandle blank = CreateSurface(SurfaceWidth(first.dds), SurfaceHeight(first.dds));
    FillSurfaceRect(blank, {}, Magenta565);
    SetSurfaceColorKey(blank, 2);
    // One blank of the first font's size stands in for all eleven fonts. On return the back buffer
    // shows the page without its writing.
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

std::string RealTable::InkOffTheSheet(const std::vector<Point>& ink) {
    const Box sheet = Sheet();
    for (const Point& p : ink) {
        // See-through pixels of the sheet's picture are not paper. Contains comes first, so the
        // picture is read only inside its bounds.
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

Box RealTable::Sheet() {
    return {G.ScorePageX, G.ScorePageY, G.ScorePageX + SurfaceWidth(Images.ScorePage),
            G.ScorePageY + SurfaceHeight(Images.ScorePage)};
}

// The phase is not put back, so a caller in another phase finds it changed.
void DrawScorePageFrame() {
    G.GamePhase = PhaseEndOfMatch;
    DrawTable();
}
