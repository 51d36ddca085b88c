/*
 * Pins down where cards, piles and score lines lie on the small and the large table, and how many
 * frames a flight takes. StartFreshGame fills the layout fields of the shared state G from the
 * chosen options, while the spots for the current trick are set by SetTableSpots, which has to run
 * before they are read. Many small-table positions equal the large-table ones times 0.78125,
 * rounded with halves going to the even neighbour. The large-table test also checks that cards
 * stay on the screen wherever they come to rest.
 */
#include "engine/dealing.h"
#include "motion/table_layout.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

namespace {

// Carries the field's name along with both numbers, because a bare mismatch of two integers would
// not tell which position is wrong.
struct Value {
    const char* name;
    int actual;
    int expected;
};

// Uses EXPECT rather than ASSERT, so one run reports each wrong position instead of stopping at
// the first.
void ExpectValues(std::initializer_list<Value> values) {
    for (const Value& v : values)
        EXPECT_EQ(v.actual, v.expected) << v.name;
}

TEST(TableLayout, SmallTablePositions) {
    StartFreshGame();
    // Some of these numbers depend on each other. The first pass pile at 672, plus a jitter of 20
    // and a card width of 108, ends exactly at 800, so raising any of the three pushes cards off
    // the right edge.
    ExpectValues({
        {"CardWidth", G.CardWidth, 108},
        {"SouthHandX", G.SouthHandX, 155},
        {"SouthHandY", G.SouthHandY, 420},
        {"SouthHandStep", G.SouthHandStep, 33},
        {"EastHandX", G.EastHandX, 620},
        {"EastHandY", G.EastHandY, 220},
        {"EastHandStep", G.EastHandStep, 5},
        {"NorthHandX", G.NorthHandX, 300},
        {"NorthHandY", G.NorthHandY, 5},
        {"NorthHandStep", G.NorthHandStep, 5},
        {"WestHandX", G.WestHandX, 5},
        {"WestHandY", G.WestHandY, 220},
        {"WestHandStep", G.WestHandStep, 5},
        {"SouthDealX", G.SouthDealX, 155},
        {"SouthDealY", G.SouthDealY, 420},
        {"SouthDealStep", G.SouthDealStep, 33},
        {"PassPileX0", G.PassPileX[0], 672},
        {"PassPileY0", G.PassPileY[0], 410},
        {"PassPileX1", G.PassPileX[1], 482},
        {"PassPileY1", G.PassPileY[1], 220},
        {"PassPileX2", G.PassPileX[2], 162},
        {"PassPileY2", G.PassPileY[2], 5},
        {"PassPileX3", G.PassPileX[3], 208},
        {"PassPileY3", G.PassPileY[3], 220},
        {"DeckX", G.DeckX, 5},
        {"DeckY", G.DeckY, 4},
        {"DeckStackOffset", G.DeckStackOffset, 8},
        {"DeckStackStep", G.DeckStackStep, 1},
        {"TrickPileX0", G.TrickPileX0, 20},
        {"TrickPileY0", G.TrickPileY0, 400},
        {"TrickPileX1", G.TrickPileX1, 672},
        {"TrickPileY1", G.TrickPileY1, 400},
        {"TrickPileX2", G.TrickPileX2, 592},
        {"TrickPileY2", G.TrickPileY2, 5},
        {"TrickPileX3", G.TrickPileX3, 20},
        {"TrickPileY3", G.TrickPileY3, 20},
        {"GatherJitterX", G.GatherJitterX, 8},
        {"GatherJitterY", G.GatherJitterY, 8},
        {"TrickJitterX", G.TrickJitterX, 20},
        {"TrickJitterY", G.TrickJitterY, 16},
        {"ScorePageX", G.ScorePageX, 156},
        {"ScorePageY", G.ScorePageY, 4},
        {"ScoreColumnX", G.ScoreColumnX, 273},
        {"ScoreTopY", G.ScoreTopY, 94},
        {"ScoreRowStep", G.ScoreRowStep, 31},
        {"ScoreTotalX", G.ScoreTotalX, 273},
        {"ScoreTotalY", G.ScoreTotalY, 438},
        {"ScoreResultX", G.ScoreResultX, 273},
        {"ScoreResultY", G.ScoreResultY, 469},
        {"ClockX", G.ClockX, 700},
        {"ClockY", G.ClockY, 572},
        {"ArriveToleranceX", G.ArriveToleranceX, 8},
        {"ArriveToleranceY", G.ArriveToleranceY, 8},
        {"DealFlightDivisor", G.DealFlightDivisor, 1},
    });
    EXPECT_EQ(G.ScoreHeadingGap, "      ");
    // The human's last slot ends at 659, left of the pass pile.
    EXPECT_EQ(G.SouthHandX + 12 * G.SouthHandStep + G.CardWidth, 659);
}

TEST(TableLayout, FlightFramesFollowTheCardSpeed) {
    const struct {
        bool slower;
        int flight, play;
    } cases[] = {{false, 20, 10}, {true, 40, 20}};
    // Speed is counted in frames per flight, so the table size must not change it; cards on the
    // larger table just take longer steps.
    for (const auto& c : cases)
        for (const char* mode : {"800x600", ""}) {
            StartFreshGame({.SlowerCardSpeed = c.slower, .ScreenModeName = mode});
            EXPECT_EQ(G.FlightFrames, c.flight) << c.slower << mode;
            EXPECT_EQ(G.PlayFlightFrames, c.play) << c.slower << mode;
        }
}

TEST(TableLayout, TableSpotsAreScaledOnceAtEveryDeal) {
    StartFreshGame();
    const int expected[4][2] = {{355, 242}, {426, 203}, {363, 164}, {309, 203}};
    // The second round catches scaling that is applied to its own result. The large table's 455
    // becomes 355.47 and rounds to 355; scaling that again would give 277.
    for (int deal = 0; deal < 2; ++deal) {
        SetTableSpots();
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(G.TrickSpot[s].X, expected[s][0]) << s;
            EXPECT_EQ(G.TrickSpot[s].Y, expected[s][1]) << s;
        }
    }
}

TEST(TableLayout, GridRoundsHalvesToEven) {
    StartFreshGame();
    // 560 x 0.78125 = 437.5 and 16 x 0.78125 = 12.5.
    EXPECT_EQ(GridValue(560), 438);
    EXPECT_EQ(GridValue(16), 12);
    // FixedValue leaves its argument alone; scaled, 437 would become 341.
    EXPECT_EQ(FixedValue(437), 437);
}

// Every resting place of a card on the large table: hands, pass piles, trick piles, spots.
TEST(TableLayout, LargeTableKeepsEveryCardOnTheScreen) {
    StartFreshGame({.ScreenModeName = ""});
    SetTableSpots();
    // ScoreRowStep is 31 here as on the small table, so not every distance follows the scale.
    // CardWidth does: 138 * 0.78125 = 107.8, which is the small table's 108.
    ExpectValues({
        {"CardWidth", G.CardWidth, 138},
        {"SouthHandStep", G.SouthHandStep, 42},
        {"SouthHandX", G.SouthHandX, 198},
        {"SouthHandY", G.SouthHandY, 538},
        {"TrickJitterX", G.TrickJitterX, 26},
        {"ScoreTotalY", G.ScoreTotalY, 544},
        {"ScoreRowStep", G.ScoreRowStep, 31},
        {"ArriveToleranceX", G.ArriveToleranceX, 10},
        {"ClockX", G.ClockX, 896},
        {"SpotX0", G.TrickSpot[0].X, 455},
        {"SpotY0", G.TrickSpot[0].Y, 310},
    });
    EXPECT_EQ(G.ScoreHeadingGap, "   ");
    // Each place with the random spread that cards landing there get.
    struct Place {
        const char* name;
        // The corner x, y is where a card lands without any random offset; spread is added on both
        // axes.
        int x, y, spread;
    };
    // For the hands only the last slot is listed, since the steps are positive and it reaches
    // furthest right. The south hand ends at 198 + 12 * 42 + 138 = 840.
    std::vector<Place> places = {
        {"south hand", G.SouthHandX + 12 * G.SouthHandStep, G.SouthHandY, 0},
        {"east hand", G.EastHandX + 12 * G.EastHandStep, G.EastHandY, 0},
        {"north hand", G.NorthHandX + 12 * G.NorthHandStep, G.NorthHandY, 0},
        {"west hand", G.WestHandX + 12 * G.WestHandStep, G.WestHandY, 0},
        {"trick pile 0", G.TrickPileX0, G.TrickPileY0, G.GatherJitterX},
        {"trick pile 1", G.TrickPileX1, G.TrickPileY1, G.GatherJitterX},
        {"trick pile 2", G.TrickPileX2, G.TrickPileY2, G.GatherJitterX},
        {"trick pile 3", G.TrickPileX3, G.TrickPileY3, G.GatherJitterX},
    };
    for (int s = 0; s < 4; ++s) {
        places.push_back({"pass pile", G.PassPileX[s], G.PassPileY[s], G.TrickJitterX});
        places.push_back({"table spot", G.TrickSpot[s].X, G.TrickSpot[s].Y, G.TrickJitterX});
    }
    for (const Place& p : places) {
        EXPECT_GE(p.x, 0) << p.name;
        EXPECT_GE(p.y, 0) << p.name;
        // Adds the full spread, although a random offset stays below it, so the check is one pixel
        // stricter than the furthest landing place.
        EXPECT_LE(p.x + p.spread + G.CardWidth, 1024) << p.name;
        EXPECT_LE(p.y + p.spread + G.CardHeight, 768) << p.name;
    }
    // The trick lies above the human's hand, which it must not cover.
    EXPECT_LT(G.TrickSpot[0].Y + G.TrickJitterY, G.SouthHandY);
}

} // namespace
