#pragma once
// The game's own table from the archive built beside the program, on the headless display, so
// that what the tests read from the back buffer is what a player sees: the pictures loaded once
// for a whole suite (LoadedTable), the game's frame driver from its start-up on (GameFrames),
// and either table with the deck the options dialog chooses for it (RealTable).

#include "platform/dx_types.h"
#include "rules/game_state.h"
#include "support/headless_game.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The game's own pictures loaded once for the whole suite onto an 800 x 600 headless display;
// each test then sets up the table it needs.
class LoadedTable : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static std::vector<std::string> ShutdownMessages;
};

// The game's own frame driver from its start-up on, on a headless 800 x 600 window, frames not
// held to 60 a second.
class GameFrames : public HeadlessGame<> {
  protected:
    HeadlessSetup Setup() const override { return {.StartAtOnce = true, .Unpaced = true}; }
};

// The back buffer's pixels, row after row.
std::vector<uint16_t> Screen();
// The first pixel where two screens differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b);

// The variants the whole-match checks play.
struct TableVariant {
    const char* Name;
    GameOptions Options;
};
extern const TableVariant TableVariants[3];

struct TableChoice {
    const char* Name;
    const char* ScreenModeName;
    const char* DeckFolder;
    int Width, Height;
};

inline void PrintTo(const TableChoice& table, std::ostream* out) {
    *out << table.Name;
}

inline const TableChoice SmallTable{"SmallTable", "800x600", "Royal", 800, 600};
inline const TableChoice LargeTable{"LargeTable", "", "Alten", 1024, 768};

// A rectangle of pixels, right and bottom exclusive; empty until something is added.
struct Box {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    void Add(int x, int y);
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

struct Point {
    int X = 0, Y = 0;
};

// The table of the parameter, windowed, with a private $TMPDIR; StartUp runs the game's start.
class RealTable : public HeadlessGame<::testing::TestWithParam<TableChoice>> {
  protected:
    HeadlessSetup Setup() const override;

    // What the back buffer holds inside `area`, row by row.
    std::vector<uint16_t> Capture(const Box& area) const;
    // The pixels of `area` that differ between two captures of it.
    static std::vector<Point> Changed(const Box& area, const std::vector<uint16_t>& before,
                                      const std::vector<uint16_t>& after);
    // The pixels that `picture` puts on the table drawn by `draw`: the table is drawn once as
    // it is and once with the picture swapped for a fully keyed one of its size.
    std::vector<Point> InkOf(SurfaceHandle& picture, const Box& area, void (*draw)());
    // The pixels the score table's writing puts on the score page: the page drawn with its
    // fonts and with them swapped for a fully keyed strip.
    std::vector<Point> TextInk(const Box& area);
    // The first writing pixel that is not on the score sheet's paper, as a message; empty when
    // there is none.
    static std::string InkOffTheSheet(const std::vector<Point>& ink);

    // The whole table, and the score sheet's picture where the game draws it.
    Box Screen() const;
    static Box Sheet();
};

// The score page as the game draws it at the end of a deal.
void DrawScorePageFrame();

std::string TableName(const ::testing::TestParamInfo<TableChoice>& info);
