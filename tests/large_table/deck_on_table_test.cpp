// Each table with the deck made for it, from the real archive: the pictures have the sizes the
// layout counts on, and a whole match played by a scripted person keeps every card on the screen
// and every score page on its sheet.

#include "support/real_table.h"

#include "platform/display.h"
#include "platform/surfaces.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "support/match_checks.h"
#include "support/match_driver.h"

#include <string>

namespace {

using DeckOnTheTable = RealTable;

// The checks for cards off the table reckon with G.CardWidth and G.CardHeight, not with the
// pictures, so a picture of another size would slip past them. This test ties the two together.
TEST_P(DeckOnTheTable, PicturesHaveTheSizesTheLayoutCountsOn) {
    StartUp();
    const TableChoice& table = GetParam();
    EXPECT_EQ(SurfaceWidth(BackBuffer()), table.Width);
    EXPECT_EQ(SurfaceHeight(BackBuffer()), table.Height);
    EXPECT_EQ(SurfaceWidth(Images.Background), table.Width);
    EXPECT_EQ(SurfaceHeight(Images.Background), table.Height);
    for (int id = 0; id < 52; ++id) {
        EXPECT_EQ(SurfaceWidth(Images.CardFaces[id]), G.CardWidth) << id;
        EXPECT_EQ(SurfaceHeight(Images.CardFaces[id]), G.CardHeight) << id;
    }
    for (SurfaceHandle card : {Images.CardBack, Images.PassMarkFrame}) {
        EXPECT_EQ(SurfaceWidth(card), G.CardWidth);
        EXPECT_EQ(SurfaceHeight(card), G.CardHeight);
    }
    // Right and Bottom lie one past the last pixel, so a sheet that ends exactly at the table's
    // edge still fits.
    const Box sheet = Sheet();
    EXPECT_GE(sheet.Left, 0);
    EXPECT_GE(sheet.Top, 0);
    EXPECT_LE(sheet.Right, table.Width);
    EXPECT_LE(sheet.Bottom, table.Height);
}

// A card shown on the table, wholly inside it, or a message saying where it is not.
std::string OffTheTable(const char* where, int index, const CardSprite& card, int width,
                        int height) {
    // A hidden card counts as in place wherever it is. The far edges may touch: a card 100 wide on
    // a table 800 wide passes at X 700 and fails at 701.
    if (!card.Visible) return "";
    const bool inside = card.X >= 0 && card.Y >= 0 && card.X + G.CardWidth <= width &&
                        card.Y + G.CardHeight <= height;
    if (inside) return "";
    return std::string(where) + " " + std::to_string(index) + " at " + std::to_string(card.X) +
           "," + std::to_string(card.Y);
}

// Returns the first stray card only, or an empty string. Hands and deck are searched whole and
// rely on Visible to skip cards not shown, while the trick and the piles are searched up to their
// counts, beyond which entries are not part of them.
std::string CardsOffTheTable(int width, int height) {
    for (int seat = 0; seat < 4; ++seat)
        for (int slot = 0; slot < 13; ++slot)
            if (std::string off =
                    OffTheTable("hand slot", slot, (*HandOfSeat(seat))[slot], width, height);
                !off.empty())
                return "seat " + std::to_string(seat) + ": " + off;
    for (int i = 0; i < G.TableCount; ++i)
        if (std::string off = OffTheTable("trick card", i, G.TableCards[i], width, height);
            !off.empty())
            return off;
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < PileCountOf(n); ++i)
            if (std::string off = OffTheTable("pile card", i, PileOf(n)[i], width, height);
                !off.empty())
                return "pile " + std::to_string(n) + ": " + off;
    for (int i = 0; i < 52; ++i)
        if (std::string off = OffTheTable("deck card", i, G.Deck[i], width, height); !off.empty())
            return off;
    return "";
}

TEST_P(DeckOnTheTable, AWholeMatchKeepsEveryCardOnTheTableAndEveryScoreOnTheSheet) {
    StartUp();
    const TableChoice& table = GetParam();
    for (const bool partnership : {false, true}) {
        SCOPED_TRACE(partnership ? "partnership" : "standard");
        const GameOptions options{.Partnership = partnership,
                                  .JackOfDiamonds = true,
                                  .ScreenModeName = table.ScreenModeName};
        MatchDriver driver(7, options);
        MatchWatch watch(options);
        int problems = 0, pagesChecked = 0;
        std::string phaseBefore = G.GamePhase;
        const long maxFrames = 400000;
        long frame = 0;
        // Five problems end the run, so a fault that repeats on every frame does not flood the
        // output.
        for (; frame < maxFrames && problems < 5; ++frame) {
            driver.Frame();
            // Each later check runs only if the earlier ones found nothing, so a frame reports at
            // most one problem.
            std::string problem = watch.AfterFrame(driver.Last());
            if (problem.empty()) problem = CardsOffTheTable(table.Width, table.Height);
            // Each score page as it comes up, with the history it has then.
            if (problem.empty() && G.GamePhase == PhaseEndOfMatch && phaseBefore != G.GamePhase) {
                // TextInk draws the page itself and sets the phase to PhaseEndOfMatch. The game is
                // already in that phase here, so the match goes on undisturbed.
                problem = InkOffTheSheet(TextInk(Screen()));
                ++pagesChecked;
            }
            if (!problem.empty() && problems++ < 5)
                ADD_FAILURE() << "frame " << frame << " (" << G.GamePhase << "): " << problem;
            phaseBefore = G.GamePhase;
            // Going on until normal play begins again after the match's end lets its last score
            // page come up and be checked too.
            if (watch.MatchesEnded() == 1 && G.GamePhase == PhaseNormalPlay) break;
        }
        // Only a loop that ran out reaches maxFrames; the break and the stop after five problems
        // both leave frame below it.
        ASSERT_LT(frame, maxFrames) << "the match did not end";
        EXPECT_EQ(pagesChecked, watch.DealsScored());
        // More than one page is asked for, so that a match of a single deal cannot pass as a whole
        // one.
        EXPECT_GT(pagesChecked, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, DeckOnTheTable, ::testing::Values(SmallTable, LargeTable),
                         TableName);

} // namespace
