/*
 * Checks how card sprites fly, how passed cards change seats and how the human's hand is sorted,
 * all on the shared game state G. AimFlight gives a sprite its target, directions and step sizes,
 * the step functions move it, and OnSpriteArrived ends the flight once the sprite is close enough.
 * The pass tests cover the flight out to a pile, the exchange between seats, the flight home and
 * the final settling. A pass flight is refused while cards are still moving, so a test must finish
 * or stop one flight before it starts the next.
 */
#include "engine/phase_machine.h"
#include "motion/card_movement.h"
#include "rules/random.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Flight, StepsAndDirectionsTowardsTheTarget) {
    StartFreshGame();
    CardSprite card;
    card.X = 100;
    card.Y = 100;
    AimFlight(card, 200, 50, 10);
    EXPECT_TRUE(card.Moving);
    // Steps are magnitudes and the sign lives in DirX and DirY. From (100, 100) to (200, 50) in 10
    // frames gives 100 / 10 = 10 and 50 / 10 = 5, so StepY stays positive although the card moves
    // up.
    EXPECT_EQ(card.DirX, 1);
    EXPECT_EQ(card.DirY, -1);
    EXPECT_EQ(card.StepX, 10.0f);
    EXPECT_EQ(card.StepY, 5.0f);

    // A flight onto its own start point has no direction and arrives at once.
    CardSprite still;
    still.X = 40;
    still.Y = 70;
    AimFlight(still, 40, 70, 10);
    EXPECT_EQ(still.DirX, 0);
    EXPECT_EQ(still.DirY, 0);
    EXPECT_EQ(still.StepX, 0.0f);
    EXPECT_TRUE(HasArrived(still));
}

TEST(Flight, ArrivesWithinEightPixelsOnBothAxes) {
    StartFreshGame();
    CardSprite card;
    AimFlight(card, 100, 25, 25); // 4 px and 1 px per step
    int steps = 0;
    while (!HasArrived(card) && steps < 100) {
        AdvanceSprite(card);
        ++steps;
    }
    // X decides here: after 22 steps it is 88, still 12 short, and after 23 it is 92, exactly 8
    // short, which already counts as arrived. Y is then only 2 short.
    EXPECT_EQ(steps, 23);
    EXPECT_EQ(card.X, 92.0f);
    // On one axis only is not enough.
    CardSprite skew;
    skew.X = 95;
    skew.Y = 0;
    skew.TargetX = 100;
    skew.TargetY = 9;
    EXPECT_FALSE(HasArrived(skew));
}

// Four seats, each passing from its own three slots.
class Pass : public testing::Test {
  protected:
    void SetUp() override {
        StartFreshGame();
        Randomize(4);
        GiveSeat(0, "2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC");
        GiveSeat(1, "2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD AD");
        GiveSeat(2, "2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS");
        GiveSeat(3, "2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH");
        // Entries 9 to 11 of a seat's SeatInfo row name the hand slots it passes, so they must be
        // filled before any pass function runs.
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 3; ++i)
                G.SeatInfo[s][9 + i] = Slots[s][i];
    }
    // Seats 2 and 3 list their slots out of ascending order, so pairing cards by slot number
    // instead of by place in the list would show up.
    static constexpr int Slots[4][3] = {{0, 5, 12}, {1, 2, 3}, {10, 4, 7}, {12, 11, 0}};
    static CardSprite& P(int seat, int i) { return (*HandOfSeat(seat))[Slots[seat][i]]; }
};

TEST_F(Pass, TheThreeCardsFlyFaceDownOntoOnePointOfTheNextSeatsPile) {
    G.CurrentSeat = 2;
    StartPassOut(2);
    const float tx = P(2, 0).TargetX;
    const float ty = P(2, 0).TargetY;
    // The target is the pile's corner plus a random offset, from 0 up to but not including the
    // jitter. The offset is drawn once per pass, which is why all three cards share tx and ty.
    EXPECT_GE(tx, static_cast<float>(G.PassPileX[1]));
    EXPECT_LT(tx, static_cast<float>(G.PassPileX[1] + G.TrickJitterX));
    EXPECT_GE(ty, static_cast<float>(G.PassPileY[1]));
    EXPECT_LT(ty, static_cast<float>(G.PassPileY[1] + G.TrickJitterY));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(P(2, i).Moving);
        EXPECT_FALSE(P(2, i).FaceUp);
        EXPECT_EQ(P(2, i).TargetX, tx);
        EXPECT_EQ(P(2, i).TargetY, ty);
        // Each card keeps its own start point, so the step sizes differ, yet all three need the
        // same 40 steps.
        EXPECT_FLOAT_EQ(P(2, i).StepX, std::fabs(tx - P(2, i).X) / 40.0f);
    }
    // While anything moves, another seat's pass does not start.
    StartPassOut(1);
    EXPECT_FALSE(P(1, 0).Moving);
}

TEST_F(Pass, TheFirstCardsArrivalStopsAllThree) {
    G.GamePhase = PhaseSelectDiscard;
    G.CurrentSeat = 3;
    StartPassOut(3);
    int steps = 0;
    while (AnyCardMoving() && steps < 100) {
        // The outgoing three share one flight: the first card stands for all of them.
        CardSprite* watched = StepPassFlights(3, true);
        ASSERT_EQ(watched, &P(3, 0));
        // Called after every step, not just the last: it checks for itself whether the card is
        // close enough and leaves the flight running until then.
        OnSpriteArrived(*watched);
        ++steps;
    }
    EXPECT_LE(steps, 40);
    // One arrival is counted for the whole group; counting each card would give 3.
    EXPECT_EQ(G.PassMarkArrivals, 1);
    EXPECT_TRUE(HasArrived(P(3, 0)));
}

TEST_F(Pass, CardsMoveOneSeatBackWithTheirPositions) {
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i) {
            P(s, i).X = static_cast<float>(100 * s + i);
            P(s, i).Y = static_cast<float>(10 * s + i);
            P(s, i).FaceUp = false;
        }
    // The exchange overwrites the slots in place, so the old cards have to be noted first.
    int before[4][3];
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i)
            before[s][i] = P(s, i).Card;

    ExchangePassedCards();
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i) {
            // Seat s receives from the seat after it, and seat 3 wraps round to seat 0. That puts
            // seat 0's first passed card, the 2C, into seat 3's first listed slot, 12.
            const int from = (s + 1) % 4;
            EXPECT_EQ(P(s, i).Card, before[from][i]) << s << " " << i;
            EXPECT_EQ(P(s, i).X, static_cast<float>(100 * from + i));
            EXPECT_EQ(P(s, i).Y, static_cast<float>(10 * from + i));
            EXPECT_FALSE(P(s, i).FaceUp);
            EXPECT_EQ(P(s, i).HomeX, (*HandOfSeat(s))[Slots[s][i]].HomeX);
        }
    // The human now holds seat 1's diamonds in slots 0, 5 and 12, and the card list says so.
    EXPECT_EQ(G.HandCards0[0], Card("3D"));
    EXPECT_EQ(G.HandCards0[5], Card("4D"));
    EXPECT_EQ(G.HandCards0[12], Card("5D"));
    EXPECT_EQ(G.HandCount0, 13);
    EXPECT_EQ(G.HandCards3[12], Card("2C"));
}

TEST_F(Pass, ReceivedCardsFlyHomeAndAreAllWaitedFor) {
    G.GamePhase = PhaseDiscard;
    ExchangePassedCards();
    G.CurrentSeat = 2;
    StartPassIn(2);
    EXPECT_TRUE(P(2, 0).Moving);
    EXPECT_FALSE(P(2, 0).FaceUp);
    StartPassIn(3); // refused while seat 2's cards are on their way
    EXPECT_FALSE(P(3, 0).Moving);
    // Clears the moving flags of seat 2's cards; without this the start for seat 0 below would be
    // refused too.
    StopPassedSlots();

    G.CurrentSeat = 0;
    StartPassIn(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(P(0, i).FaceUp); // the person sees what arrives
        EXPECT_EQ(P(0, i).TargetX, static_cast<float>(P(0, i).HomeX));
        EXPECT_FLOAT_EQ(P(0, i).StepY, std::fabs(P(0, i).TargetY - P(0, i).Y) / 20.0f);
    }
    // Slot P(0, 0) is home already; the other two are not, so nothing arrives yet.
    P(0, 0).X = static_cast<float>(P(0, 0).HomeX);
    P(0, 0).Y = static_cast<float>(P(0, 0).HomeY);
    EXPECT_EQ(CheckPassInArrival(0), nullptr);
    EXPECT_EQ(G.PassArrivals, 0);
    EXPECT_TRUE(P(0, 0).Moving);
    P(0, 1).X = P(0, 1).TargetX;
    P(0, 1).Y = P(0, 1).TargetY;
    // Seven pixels off is still within the tolerance of 8, so this card counts as home.
    P(0, 2).X = P(0, 2).TargetX + 7;
    P(0, 2).Y = P(0, 2).TargetY;
    CardSprite* last = CheckPassInArrival(0);
    ASSERT_EQ(last, &P(0, 0));
    OnSpriteArrived(*last);
    EXPECT_EQ(G.PassArrivals, 1);
    EXPECT_FALSE(P(0, 2).Moving);

    SettlePassedCards();
    // Settling removes the 7 pixels left over by the tolerance. It also covers seat 3, whose
    // flight home never started.
    EXPECT_EQ(P(0, 2).X, static_cast<float>(P(0, 2).HomeX));
    EXPECT_EQ(P(3, 0).Y, static_cast<float>(P(3, 0).HomeY));
}

// The gaps are slots hidden after the deal, like cards already played; sorted lists the cards that
// remain visible, in slot order.
struct SortCase {
    const char* hand;
    std::vector<int> gaps;
    const char* sorted;
};

TEST(SortHand, ClubsHeartsSpadesDiamondsEachFromTheAceDown) {
    const SortCase cases[] = {
        {"5D 2C KH QS AC 10H 3S JD 4C AH 9S 7D 2H", {}, "AC 4C 2C AH KH 10H 2H QS 9S 3S JD 7D 5D"},
        {"9D 2C KH QS AC 10H 3S JD 4C AH 9S 7D 2H", {1, 6, 12}, "AC 4C AH KH 10H QS 9S JD 9D 7D"},
        {"3S 2S", {}, "3S 2S"},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.hand);
        StartFreshGame();
        GiveSeat(0, c.hand);
        for (int gap : c.gaps)
            G.Hand0[gap].Visible = false;
        SortHand();
        const std::vector<int> expected = Cards(c.sorted);
        std::vector<int> slots;
        for (int k = 0; k < 13; ++k)
            if (G.Hand0[k].Visible) slots.push_back(G.Hand0[k].Card);
        EXPECT_EQ(slots, expected);
        // Gaps stay in their slots and the sorted cards flow around them. With slots 1, 6 and 12
        // hidden, ten cards fill the other ten slots.
        for (int gap : c.gaps)
            EXPECT_FALSE(G.Hand0[gap].Visible);
        ASSERT_EQ(G.HandCount0, static_cast<int>(expected.size()));
        // Unlike the slots, the card list is packed: its first HandCount0 entries are the sorted
        // cards with no holes.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), G.HandCards0.begin()));
    }
}

} // namespace
