#pragma once
// The game started from the real archive built beside the program, on the headless display, with
// the deck and table the options dialog would choose: the small table with the first deck, or
// the large 1024 x 768 table with the fourth. Pictures are the game's own, so what the tests read
// from the back buffer is what a player sees.

#include "platform/dx_types.h"

#include "support/private_tmpdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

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

class RealTable : public ::testing::TestWithParam<TableChoice> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Unpacks the archive and runs the game's start up to its main loop.
    void StartUp();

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

    PrivateTmpDir Tmp;
    std::vector<std::string> ShutdownMessages;
};

// The score page as the game draws it at the end of a deal.
void DrawScorePageFrame();

std::string TableName(const ::testing::TestParamInfo<TableChoice>& info);
