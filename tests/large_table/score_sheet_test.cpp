// The score page on both tables, with the game's own sheet, pen lines and handwriting: after ten
// deals every line of writing sits on the sheet's paper, on its printed rules, with the pen lines
// between the heading, the deals and the totals and, for partners, between the two columns.

#include "support/real_table.h"

#include "platform/surfaces.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "scene/score_page.h"

#include <algorithm>

namespace {

constexpr int GlyphAdvance = 17, CellWidth = 19, CellHeight = 27;

// Ten deals with numbers of every width the page shows: one digit to "-26" and "-10".
void RecordTenDeals() {
    const int deals[10][4] = {{3, 13, 0, 10}, {-9, 0, 26, 9},  {26, 0, 0, 0}, {0, 4, 9, 13},
                              {1, 1, 12, 12}, {-10, 5, 8, 13}, {0, 26, 0, 0}, {7, 6, 6, 7},
                              {13, 0, 0, 13}, {2, -10, 20, 14}};
    G.HistoryCount = 10;
    for (int r = 0; r < 10; ++r)
        for (int n = 0; n < 4; ++n) {
            ScoreHistoryOf(n)[r] = deals[r][n];
            MatchScoreOf(n) += deals[r][n];
        }
}

// The pixels of `ink` inside the cells of each written line, line by line.
std::vector<Box> InkByLine(const ScoreSheet& sheet, const std::vector<Point>& ink) {
    std::vector<Box> boxes(static_cast<size_t>(sheet.Count));
    for (int i = 0; i < sheet.Count; ++i) {
        const ScoreLine& line = sheet.Lines[static_cast<size_t>(i)];
        const int length = static_cast<int>(line.Text.size());
        const Box cells{line.X, line.Y, line.X + GlyphAdvance * (length - 1) + CellWidth,
                        line.Y + CellHeight};
        for (const Point& p : ink)
            if (cells.Contains(p.X, p.Y)) boxes[static_cast<size_t>(i)].Add(p.X, p.Y);
    }
    return boxes;
}

// The rows where the sheet's picture has a printed rule, as table y: light blue on the paper,
// looked for near the right edge, where nothing is written.
std::vector<int> PrintedRules() {
    std::vector<int> rules;
    const int x = SurfaceWidth(Images.ScorePage) - 24;
    for (int y = 0; y < SurfaceHeight(Images.ScorePage); ++y) {
        const uint16_t p = ReadPixel(Images.ScorePage, x, y);
        const int r = (p >> 11) << 3, b = (p & 0x1F) << 3;
        if (p != Magenta565 && b > r + 25) rules.push_back(G.ScorePageY + y);
    }
    return rules;
}

struct Game {
    const char* Name;
    bool Standard;
};

class ScoreSheetOnTheTable : public RealTable {
  protected:
    void ShowTenDeals(const Game& game) {
        G.StandardGame = game.Standard;
        G.PlayerName1 = "Anna";
        G.PlayerName2 = "Bert";
        G.PlayerName3 = "Carl";
        for (int n = 0; n < 4; ++n)
            MatchScoreOf(n) = 0;
        RecordTenDeals();
        G.MatchResultText = game.Standard ? "We lost!" : "";
        BuildScoreSheet(Lines);
        Ink = TextInk(Screen());
        InkLines = InkByLine(Lines, Ink);
    }
    const Box& Heading() const { return InkLines.front(); }
    const Box& DealRow(int r) const { return InkLines[static_cast<size_t>(r)]; }
    const Box& Totals() const { return InkLines[11]; }

    ScoreSheet Lines;
    std::vector<Point> Ink;
    std::vector<Box> InkLines;
};

const Game Games[] = {{"standard", true}, {"partnership", false}};

TEST_P(ScoreSheetOnTheTable, EveryLineIsWrittenOnTheSheetsPaper) {
    StartUp();
    for (const Game& game : Games) {
        SCOPED_TRACE(game.Name);
        ShowTenDeals(game);
        ASSERT_EQ(Lines.Count, game.Standard ? 13 : 12);
        for (int i = 0; i < Lines.Count; ++i) {
            const ScoreLine& line = Lines.Lines[static_cast<size_t>(i)];
            if (line.Text.find_first_not_of(' ') == std::string::npos) continue;
            EXPECT_FALSE(InkLines[static_cast<size_t>(i)].Empty()) << "line " << i;
        }
        EXPECT_EQ(InkOffTheSheet(Ink), "");
    }
}

TEST_P(ScoreSheetOnTheTable, TheWritingStandsOnThePrintedRulesWithoutCrossingThem) {
    StartUp();
    const std::vector<int> rules = PrintedRules();
    ASSERT_GE(rules.size(), 9u);
    for (const Game& game : Games) {
        SCOPED_TRACE(game.Name);
        ShowTenDeals(game);
        // The tenth row stands on the pen line above the totals instead (below).
        std::vector<Box> written{Totals()};
        for (int r = 1; r <= 9; ++r)
            written.push_back(DealRow(r));
        for (const Box& line : written) {
            SCOPED_TRACE("writing at y " + std::to_string(line.Top));
            for (int y : rules)
                EXPECT_FALSE(y >= line.Top && y < line.Bottom) << "a rule crosses it at " << y;
            EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [&](int y) {
                return y >= line.Bottom && y < line.Bottom + 10;
            })) << "no rule under it";
        }
    }
}

TEST_P(ScoreSheetOnTheTable, PenLinesSeparateTheHeadingTheDealsAndTheTotals) {
    StartUp();
    for (const Game& game : Games) {
        SCOPED_TRACE(game.Name);
        ShowTenDeals(game);
        const Box upper = [&] {
            Box b;
            for (const Point& p : InkOf(Images.LineHorz1, Screen(), DrawScorePageFrame))
                b.Add(p.X, p.Y);
            return b;
        }();
        const Box lower = [&] {
            Box b;
            for (const Point& p : InkOf(Images.LineHorz2, Screen(), DrawScorePageFrame))
                b.Add(p.X, p.Y);
            return b;
        }();
        ASSERT_FALSE(upper.Empty());
        ASSERT_FALSE(lower.Empty());
        // Under the heading's letters (their tails may cross it), above the first deal.
        EXPECT_GT(upper.Top, Heading().Top + CellHeight / 2);
        EXPECT_LE(upper.Bottom, DealRow(1).Top);
        // Between the last deal and the totals, under every number of the totals.
        EXPECT_GE(lower.Top, DealRow(10).Bottom);
        EXPECT_LE(lower.Bottom, Totals().Top);
        EXPECT_LE(lower.Left, Totals().Left);
        EXPECT_GE(lower.Right, Totals().Right);
    }
}

TEST_P(ScoreSheetOnTheTable, ThePartnersColumnsAreDividedByTheUprightLine) {
    StartUp();
    ShowTenDeals({"partnership", false});
    Box upright;
    for (const Point& p : InkOf(Images.LineVert, Screen(), DrawScorePageFrame))
        upright.Add(p.X, p.Y);
    ASSERT_FALSE(upright.Empty());
    EXPECT_LT(upright.Top, Heading().Top);
    EXPECT_GE(upright.Bottom, Totals().Bottom);
    // No writing touches it, and every deal and the totals have a number on either side.
    for (const Point& p : Ink)
        ASSERT_FALSE(p.X >= upright.Left - 1 && p.X <= upright.Right && p.Y >= upright.Top &&
                     p.Y < upright.Bottom)
            << "writing on the line at " << p.X << "," << p.Y;
    for (int i = 1; i < Lines.Count; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_LT(InkLines[static_cast<size_t>(i)].Left, upright.Left);
        EXPECT_GT(InkLines[static_cast<size_t>(i)].Right, upright.Right);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ScoreSheetOnTheTable, ::testing::Values(SmallTable, LargeTable),
                         TableName);

} // namespace
