// Cards hidden under the next card of their hand, pile, trick or deck are drawn only where they
// still show. The picture must be the one that drawing every card whole in turn gives: here the
// same table is drawn both ways and compared pixel for pixel, over every kind of moment a match
// has, on the game's own pictures.

#include "support/real_table.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/surfaces.h"
#include "scene/image_assets.h"
#include "scene/scene.h"

#include <random>

namespace {

using CoveredCards = LoadedTable;

// Every sprite of the table, in the order the scene draws them.
std::vector<CardSprite*> SpritesInDrawingOrder() {
    std::vector<CardSprite*> order;
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < PileCountOf(n); ++i)
            order.push_back(&PileOf(n)[i]);
    for (int i = 0; i < G.TableCount; ++i)
        order.push_back(&G.TableCards[i]);
    for (int seat : {2, 1, 3, 0})
        if (HandSlots* hand = HandOfSeat(seat))
            for (int slot = 0; slot <= 12; ++slot)
                order.push_back(&(*hand)[slot]);
    for (int i = 52; i >= 0; --i)
        order.push_back(&G.Deck[i]);
    return order;
}

// The table drawn the plain way: each card alone in its turn (the scene then has no card above
// it to leave out), so every card is drawn whole.
std::vector<uint16_t> DrawnCardByCard() {
    const std::vector<CardSprite*> order = SpritesInDrawingOrder();
    std::vector<bool> visible;
    for (CardSprite* s : order)
        visible.push_back(s->Visible);
    for (CardSprite* s : order)
        s->Visible = false;
    DrawBackdrop();
    DrawTable(); // the clock and the caption, even on an empty table
    for (size_t i = 0; i < order.size(); ++i) {
        if (!visible[i]) continue;
        order[i]->Visible = true;
        DrawTable();
        order[i]->Visible = false;
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->Visible = visible[i];
    return Screen();
}

std::vector<uint16_t> DrawnAsTheGameDoes() {
    DrawBackdrop();
    DrawTable();
    return Screen();
}

// Where the two ways differ, "" when they agree. The clock may turn to the next minute between
// the two drawings: a difference is looked at once more.
std::string DifferenceOfTheTwoWays() {
    std::string difference = FirstDifference(DrawnAsTheGameDoes(), DrawnCardByCard());
    if (!difference.empty()) difference = FirstDifference(DrawnAsTheGameDoes(), DrawnCardByCard());
    return difference;
}

TEST_F(CoveredCards, MatchesDrawTheSamePictureAsCardByCard) {
    for (const TableVariant& variant : TableVariants) {
        SCOPED_TRACE(variant.Name);
        MatchDriver driver(3, variant.Options);
        int compared = 0;
        for (long frame = 0; frame < 200000 && G.HistoryCount < 1; ++frame) {
            driver.Frame();
            // One frame in three of the dealing and the passing, where the deck and the hands
            // change all the time; one in eleven of the play.
            if (frame % (G.PlayedCount == 0 ? 3 : 11) != 0) continue;
            ++compared;
            ASSERT_EQ(DifferenceOfTheTwoWays(), "") << "frame " << frame << " in " << G.GamePhase;
        }
        EXPECT_GT(compared, 300);
    }
}

// Cards that are not drawn at all (past an edge of the table), hidden slots between, pass
// marks, and a card face with a hole: what lies under them must show.
TEST_F(CoveredCards, CardsThatCannotCoverLeaveWhatIsUnderThemVisible) {
    MatchDriver driver(5, {});
    while (!(G.GamePhase == PhaseSelectDiscard && G.WaitingForHuman))
        driver.Frame();
    std::mt19937 random(17);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        for (int seat = 0; seat < 4; ++seat) {
            HandSlots& hand = *HandOfSeat(seat);
            for (int slot = 0; slot <= 12; ++slot) {
                CardSprite& card = hand[slot];
                card.X = static_cast<float>(card.HomeX);
                card.Y = static_cast<float>(card.HomeY);
                card.Visible = random() % 6 != 0;
                card.Selected = seat == 0 && random() % 3 == 0;
                if (random() % 9 == 0) card.X += static_cast<float>(random() % 40) - 20;
                if (random() % 9 == 0) card.Y += static_cast<float>(random() % 40) - 20;
            }
        }
        // Some cards past the edges: a whole picture reaching out is not drawn at all.
        G.Hand0[0].X = -3;
        G.Hand2[12].Y = -1;
        G.Hand1[12].X = 800 - 100;
        ASSERT_EQ(DifferenceOfTheTwoWays(), "");
    }
    // A face with a hole in the middle hides nothing for certain.
    const int queen = G.Hand0[5].Card;
    const uint16_t kept = ReadPixel(Images.CardFaces[queen], 54, 75);
    WritePixel(Images.CardFaces[queen], 54, 75, Magenta565);
    for (int slot = 0; slot <= 12; ++slot)
        G.Hand0[slot].Visible = true;
    EXPECT_EQ(DifferenceOfTheTwoWays(), "");
    WritePixel(Images.CardFaces[queen], 54, 75, kept);
}

// The score sheet draws the whole background again: the table under it is left out.
TEST_F(CoveredCards, TheScoreSheetHidesTheWholeTable) {
    MatchDriver driver(9, {});
    while (G.GamePhase != PhaseEndOfMatch)
        driver.Frame();
    const std::vector<uint16_t> game = DrawnAsTheGameDoes();
    // The plain way: the table of the finished deal drawn card by card, then the sheet over it.
    G.GamePhase = PhaseNormalPlay;
    DrawnCardByCard();
    G.GamePhase = PhaseEndOfMatch;
    DrawTable();
    EXPECT_EQ(FirstDifference(game, Screen()), "");
}

} // namespace
