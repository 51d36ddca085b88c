/*
 * Checks the score sheet in two stages: first the lines that BuildScoreSheet puts into a
 * ScoreSheet, with their font, place and text, then the same kind of text read back from pixels
 * after DrawTable. The helpers write names, deal histories and totals into the global G, which
 * both stages read. StartFreshGame therefore has to come before the helpers, because RecordDeals
 * adds to totals that must start at zero. The drawing tests run on the TableTest fixture, which
 * supplies the display, the page picture and the readable fonts.
 */
#include "table_fixture.h"

#include "scene/scene.h"
#include "scene/score_page.h"
#include "support/game_setup.h"

#include <string>
#include <vector>

namespace {

// One deal's points, indexed like ScoreHistoryOf(n). In a Partnership game entries 0 and 1 hold
// the two teams and the last two stay 0.
struct Row {
    int deal[4];
};

// The scores as the scoring leaves them after `rows.size()` deals of a match.
void RecordDeals(const std::vector<Row>& rows) {
    G.HistoryCount = static_cast<int>(rows.size());
    for (size_t r = 0; r < rows.size(); ++r)
        for (int n = 0; n < 4; ++n) {
            ScoreHistoryOf(n)[r] = rows[r].deal[n];
            // The totals are added to, while the history is overwritten from row 0, so a second
            // call without a reset would leave totals that no longer match the rows.
            MatchScoreOf(n) += rows[r].deal[n];
        }
}

void NameThePlayers() {
    G.PlayerName1 = "Anna";
    G.PlayerName2 = "Bert";
    G.PlayerName3 = "Carl";
}

struct Expected {
    int font, x, y;
    std::string text;
};

void ExpectLines(const ScoreSheet& sheet, const std::vector<Expected>& lines) {
    // A wrong count leaves this helper at once, so the loop below does not compare lines the sheet
    // never filled. The calling test still goes on.
    ASSERT_EQ(sheet.Count, static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const ScoreLine& got = sheet.Lines[i];
        EXPECT_EQ(got.Font, lines[i].font);
        EXPECT_EQ(got.X, lines[i].x);
        EXPECT_EQ(got.Y, lines[i].y);
        EXPECT_EQ(got.Text, lines[i].text);
    }
}

TEST(AppendNumberField, RightAlignsPlainDecimalsInTheirField) {
    struct Case {
        int value, width;
        const char* text;
    };
    // The edge cases are -100, which fills its four places exactly, and 12345, which is wider than
    // its field and is written whole rather than cut.
    const Case cases[] = {{0, 4, "   0"},    {7, 4, "   7"},     {26, 4, "  26"},
                          {-26, 4, " -26"},  {-10, 5, "  -10"},  {125, 5, "  125"},
                          {-100, 4, "-100"}, {12345, 4, "12345"}};
    for (const Case& c : cases) {
        // The leading x shows that the number is appended to the text and does not replace it.
        std::string text = "x";
        AppendNumberField(text, c.value, c.width);
        EXPECT_EQ(text, std::string("x") + c.text) << c.value << " in " << c.width;
    }
}

TEST(ScoreSheet, StandardGameAfterTheFirstDeal) {
    StartFreshGame();
    NameThePlayers();
    RecordDeals({{{3, 13, 0, 10}}});
    ScoreSheet sheet;
    BuildScoreSheet(sheet);
    // Rows lie 31 pixels apart starting at 125, while the totals stay at 438 and the result at 469
    // however few deals there are. The result line is there even when its text is empty.
    ExpectLines(sheet, {{0, 208, 94, " Me Anna Bert Carl"},
                        {1, 208, 125, "   3  13   0  10"},
                        {9, 208, 438, "   3  13   0  10"},
                        {10, 208, 469, ""}});
}

TEST(ScoreSheet, StandardGameWithTenDealsTheMoonAndTheJack) {
    StartFreshGame({.JackOfDiamonds = true});
    NameThePlayers();
    // Eight rows stay as they are here, so the first column adds up to 8 * 1 - 26 - 10 = -28.
    std::vector<Row> rows(10, Row{{1, 2, 3, 4}});
    rows[2] = {{-26, 0, 0, 0}}; // shot the moon
    rows[9] = {{-10, 13, 9, 14}};
    RecordDeals(rows);
    G.MatchResultText = "We lost!";
    ScoreSheet sheet;
    BuildScoreSheet(sheet);

    // The tenth row and the totals use fonts 10 and 9; the result reuses 10.
    ExpectLines(sheet, {{0, 208, 94, " Me Anna Bert Carl"},
                        {1, 208, 125, "   1   2   3   4"},
                        {2, 208, 156, "   1   2   3   4"},
                        {3, 208, 187, " -26   0   0   0"},
                        {4, 208, 218, "   1   2   3   4"},
                        {5, 208, 249, "   1   2   3   4"},
                        {6, 208, 280, "   1   2   3   4"},
                        {7, 208, 311, "   1   2   3   4"},
                        {8, 208, 342, "   1   2   3   4"},
                        {9, 208, 373, "   1   2   3   4"},
                        {10, 208, 404, " -10  13   9  14"},
                        {9, 208, 438, " -28  29  33  46"},
                        {10, 208, 469, "We lost!"}});
}

TEST(ScoreSheet, PartnershipGameHasTwoWideColumnsAndNoResultLine) {
    StartFreshGame({.Partnership = true, .JackOfDiamonds = true});
    RecordDeals({{{-10, 26, 0, 0}}, {{16, 0, 0, 0}}});
    G.MatchResultText = "We Won!"; // never written in this game
    ScoreSheet sheet;
    BuildScoreSheet(sheet);
    // Each number takes five places instead of four. The totals are -10 + 16 = 6 and 26 + 0 = 26.
    ExpectLines(sheet, {{0, 233, 94, "   We      They "},
                        {1, 233, 125, "  -10   26"},
                        {2, 233, 156, "   16    0"},
                        {9, 233, 438, "    6   26"}});
}

TEST(ScoreSheet, ABuiltSheetReplacesWhatItHeldBefore) {
    StartFreshGame();
    NameThePlayers();
    RecordDeals({{{1, 2, 3, 20}}, {{5, 6, 7, 8}}});
    G.MatchResultText = "We Won!";
    ScoreSheet sheet;
    BuildScoreSheet(sheet);

    // A new match: the history starts again.
    G.HistoryCount = 0;
    // The old history entries stay in place, so the count of 0 alone has to keep them off the
    // sheet. The first build gave five lines and the second must give three.
    for (int n = 0; n < 4; ++n)
        MatchScoreOf(n) = 0;
    G.MatchResultText.clear();
    BuildScoreSheet(sheet);
    ExpectLines(sheet, {{0, 208, 94, " Me Anna Bert Carl"},
                        {9, 208, 438, "   0   0   0   0"},
                        {10, 208, 469, ""}});
}

using ScorePageTest = TableTest;

TEST_F(ScorePageTest, TheTableIsWrittenWhereItsLinesBelong) {
    struct Case {
        const char* name;
        bool standard;
        int left;
        std::vector<std::string> lines; // heading, rows, totals, result
    };
    const Case cases[] = {
        {"standard",
         true,
         208,
         {" Me Anna Bert Carl", "   3  13   0  10", "  -9   0  26   9", "  -6  13  26  19",
          "We Won!"}},
        {"partnership", false, 233, {"   We      They ", "   13   13", "   -9   26", "    4   39"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFreshGame({.Partnership = !c.standard});
        DeriveCardAttributes();
        NameThePlayers();
        if (c.standard)
            RecordDeals({{{3, 13, 0, 10}}, {{-9, 0, 26, 9}}});
        else
            RecordDeals({{{13, 13, 0, 0}}, {{-9, 26, 0, 0}}});
        G.MatchResultText = "We Won!";
        G.GamePhase = PhaseEndOfMatch;
        // Covers the previous case's page, so that the text read below comes from this DrawTable.
        DrawBackground();
        DrawTable();

        EXPECT_EQ(TextAt(c.left, 94), c.lines[0]);
        EXPECT_EQ(TextAt(c.left, 125), c.lines[1]);
        EXPECT_EQ(TextAt(c.left, 156), c.lines[2]);
        EXPECT_EQ(TextAt(c.left, 187), "") << "no third row";
        EXPECT_EQ(TextAt(c.left, 438), c.lines[3]);
        // The Partnership case has no fifth string, and its result text must stay unwritten
        // although it is set.
        EXPECT_EQ(TextAt(c.left, 469), c.standard ? c.lines[4] : "");
        // TextAt probes eight pixels into a glyph and would miss a small shift to the left. This
        // pixel, at half the glyph's height, catches it.
        EXPECT_EQ(At(c.left - 1, 94 + 13), FixtureColour::Page) << "nothing left of the column";
    }
}

TEST_F(ScorePageTest, NoScoresAreWrittenWhileADealIsPlayed) {
    NameThePlayers();
    RecordDeals({{{3, 13, 0, 10}}});
    // Names and scores are all present, so the phase is what keeps the page away.
    G.GamePhase = PhaseNormalPlay;
    DrawTable();
    EXPECT_EQ(TextAt(208, 94), "");
    EXPECT_EQ(TextAt(208, 438), "");
}

} // namespace
