#include "motion/hand_regroup.h"

#include "engine/phase_machine.h"
#include "rules/random.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A flip or sign sound is picked with one draw of the random generator: the value drawn after
// `action` tells whether it drew once.
template <typename Action> bool DrawsOnce(Action action) {
    Randomize(11);
    Rnd();
    const float second = Rnd();
    Randomize(11);
    action();
    return Rnd() == second;
}

// The human's hand fanned out along the bottom, slot 4 already played.
class HandRegroup : public ::testing::Test {
  protected:
    void SetUp() override {
        StartFreshGame();
        G.FlightFrames = 20;
        G.ArriveToleranceX = 8;
        G.ArriveToleranceY = 8;
        GiveSeat(0, "KS 2C QH 9D 4S AC 7H 3D JS 10C 5H 8D 6S");
        for (int slot = 0; slot < 13; ++slot) {
            CardSprite& sprite = G.Hand0[slot];
            sprite.X = 100.5f + 36.0f * static_cast<float>(slot);
            sprite.Y = 449.5f;
            sprite.HomeX = 7; // left from the deal; the gather takes the current place
            sprite.HomeY = 7;
            sprite.Selected = slot % 3 == 0;
        }
        G.Hand0[4].Visible = false;
        G.Hand0[4].Selected = true;
    }
};

void ExpectSameSprite(const CardSprite& a, const CardSprite& b) {
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.Card, b.Card);
    EXPECT_EQ(a.Visible, b.Visible);
    EXPECT_EQ(a.FaceUp, b.FaceUp);
    EXPECT_EQ(a.Moving, b.Moving);
    EXPECT_EQ(a.TargetX, b.TargetX);
    EXPECT_EQ(a.TargetY, b.TargetY);
    EXPECT_EQ(a.Selected, b.Selected);
    EXPECT_EQ(a.StepX, b.StepX);
    EXPECT_EQ(a.StepY, b.StepY);
    EXPECT_EQ(a.DirX, b.DirX);
    EXPECT_EQ(a.DirY, b.DirY);
    EXPECT_EQ(a.HomeX, b.HomeX);
    EXPECT_EQ(a.HomeY, b.HomeY);
}

void ExpectSameHand(const HandSlots& a, const HandSlots& b) {
    for (int slot = 0; slot < 16; ++slot) {
        SCOPED_TRACE(slot);
        ExpectSameSprite(a[slot], b[slot]);
    }
}

TEST_F(HandRegroup, GatherSendsTheVisibleSlotsOntoSlotZero) {
    ASSERT_TRUE(G.Hand0[0].Selected);
    // Every mark goes, slot 0's too: the sort moves the cards, and a mark left on a slot would
    // pass another card.
    CardSprite slot0 = G.Hand0[0];
    slot0.Selected = false;
    CardSprite played = G.Hand0[4];
    played.Selected = false;
    EXPECT_TRUE(DrawsOnce([] { StartHandGather(G.Hand0[0].X, G.Hand0[0].Y); }));

    ExpectSameSprite(G.Hand0[0], slot0);
    ExpectSameSprite(G.Hand0[4], played);
    for (int slot = 1; slot <= 12; ++slot) {
        if (slot == 4) continue;
        SCOPED_TRACE(slot);
        const CardSprite& s = G.Hand0[slot];
        EXPECT_TRUE(s.Moving);
        EXPECT_TRUE(s.FaceUp);
        EXPECT_FALSE(s.Selected);
        EXPECT_EQ(s.TargetX, slot0.X);
        EXPECT_EQ(s.TargetY, slot0.Y);
        EXPECT_EQ(s.DirX, -1);
        EXPECT_EQ(s.DirY, 0);
        EXPECT_FLOAT_EQ(s.StepX, 36.0f * static_cast<float>(slot) / 20.0f);
        EXPECT_EQ(s.StepY, 0.0f);
        // Halves go to the even neighbour: 100.5 + 36k rounds down, 449.5 up to 450.
        EXPECT_EQ(s.HomeX, 100 + 36 * slot);
        EXPECT_EQ(s.HomeY, 450);
    }
}

TEST_F(HandRegroup, HomeTakesTheRoundedPositionHalvesToEven) {
    struct Case {
        float x;
        int home;
    };
    const Case cases[] = {{100.5f, 100}, {101.5f, 102}, {102.49f, 102}, {102.51f, 103}, {-0.5f, 0}};
    for (const Case& c : cases) {
        G.Hand0[5].X = c.x;
        for (CardSprite& s : G.Hand0)
            s.Moving = false;
        StartHandGather(G.Hand0[0].X, G.Hand0[0].Y);
        EXPECT_EQ(G.Hand0[5].HomeX, c.home) << c.x;
    }
}

TEST_F(HandRegroup, NothingStartsWhileACardIsMoving) {
    // A card anywhere on the table is enough: a deck card, another seat's card, the trick.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        SetUp();
        if (which == 0) G.Deck[30].Moving = true;
        if (which == 1) G.Hand2[3].Moving = true;
        if (which == 2) {
            LayTable("5C");
            G.TableCards[0].Moving = true;
        }
        const HandSlots before = G.Hand0;
        Randomize(7);
        const float firstDraw = Rnd();
        Randomize(7);
        StartHandGather(G.Hand0[0].X, G.Hand0[0].Y);
        StartHandSpread();
        ExpectSameHand(G.Hand0, before);
        // No sound was picked either: the random generator was not touched.
        EXPECT_EQ(Rnd(), firstDraw);
    }
}

TEST_F(HandRegroup, SpreadSendsTheCardsBackHome) {
    for (int slot = 1; slot <= 12; ++slot) {
        G.Hand0[slot].X = 300;
        G.Hand0[slot].Y = 400;
        G.Hand0[slot].HomeX = 100 + 36 * slot;
        G.Hand0[slot].HomeY = 450;
    }
    G.Hand0[7].HomeX = 300; // already home along x
    const CardSprite slot0 = G.Hand0[0];
    const CardSprite played = G.Hand0[4];
    EXPECT_TRUE(DrawsOnce(StartHandSpread));
    ExpectSameSprite(G.Hand0[0], slot0);
    ExpectSameSprite(G.Hand0[4], played);
    for (int slot = 1; slot <= 12; ++slot) {
        if (slot == 4) continue;
        SCOPED_TRACE(slot);
        const CardSprite& s = G.Hand0[slot];
        EXPECT_TRUE(s.Moving);
        EXPECT_TRUE(s.FaceUp);
        EXPECT_EQ(s.TargetX, static_cast<float>(s.HomeX));
        EXPECT_EQ(s.TargetY, 450.0f);
        EXPECT_EQ(s.DirX, s.HomeX > 300 ? 1 : (s.HomeX < 300 ? -1 : 0));
        EXPECT_EQ(s.DirY, 1);
        EXPECT_FLOAT_EQ(s.StepX, std::fabs(static_cast<float>(s.HomeX) - 300.0f) / 20.0f);
        EXPECT_FLOAT_EQ(s.StepY, 50.0f / 20.0f);
        EXPECT_EQ(s.Selected, slot % 3 == 0); // only the gather clears the marks
    }
    EXPECT_EQ(G.Hand0[7].DirX, 0);
    EXPECT_EQ(G.Hand0[7].StepX, 0.0f);
}

// With no phase to hand over to, the arrival only stops the card that is watched: the highest
// moving slot. Everything arrives after FlightFrames steps; slot 0 and the gap never move.
TEST_F(HandRegroup, StepsMoveTheGroupAndWatchTheHighestMovingSlot) {
    G.GamePhase = "";
    G.Hand0[12].Visible = false;
    StartHandGather(G.Hand0[0].X, G.Hand0[0].Y);
    G.Hand0[0].Moving = true; // even a moving slot 0 is not stepped here
    G.Hand0[0].StepX = 5;
    G.Hand0[0].DirX = 1;
    const float x0 = G.Hand0[0].X;
    const float x4 = G.Hand0[4].X;

    // The step names the card it waits for, and the phase machine takes its arrival.
    for (int frame = 0; frame < 19; ++frame) {
        CardSprite* watched = StepHandRegroup();
        ASSERT_EQ(watched, &G.Hand0[11]);
        OnSpriteArrived(*watched);
    }
    EXPECT_TRUE(G.Hand0[11].Moving);
    OnSpriteArrived(*StepHandRegroup());
    EXPECT_FALSE(G.Hand0[11].Moving);
    for (int slot : {1, 2, 3, 5, 10})
        EXPECT_TRUE(G.Hand0[slot].Moving) << slot;
    for (int slot : {1, 5, 11}) {
        EXPECT_NEAR(G.Hand0[slot].X, x0, 0.01f) << slot;
        EXPECT_FLOAT_EQ(G.Hand0[slot].Y, 449.5f) << slot;
    }
    EXPECT_EQ(G.Hand0[0].X, x0);
    EXPECT_EQ(G.Hand0[4].X, x4);
    EXPECT_FALSE(G.Hand0[12].Moving);

    StopHandRegroup();
    for (int slot = 1; slot <= 12; ++slot)
        EXPECT_FALSE(G.Hand0[slot].Moving) << slot;
    EXPECT_TRUE(G.Hand0[0].Moving);
}

TEST_F(HandRegroup, StopTouchesOnlyTheHumansSlotsOneToTwelve) {
    G.Hand1[5].Moving = true;
    G.Hand0[13].Moving = true;
    for (int slot = 0; slot <= 12; ++slot)
        G.Hand0[slot].Moving = true;
    StopHandRegroup();
    EXPECT_TRUE(G.Hand0[0].Moving);
    EXPECT_TRUE(G.Hand0[13].Moving);
    EXPECT_TRUE(G.Hand1[5].Moving);
    for (int slot = 1; slot <= 12; ++slot)
        EXPECT_FALSE(G.Hand0[slot].Moving) << slot;
}

// The R key's whole round trip as the phase machine runs it: the hand comes back sorted, each
// card within reach of the place it started from, and the phase returns to where it was.
TEST_F(HandRegroup, WholeRegroupThroughThePhaseMachine) {
    std::array<float, 13> startX{};
    for (int slot = 0; slot < 13; ++slot)
        startX[slot] = G.Hand0[slot].X;
    G.PhaseBeforeReorder = PhaseSelectDiscard;
    G.GamePhase = PhaseGatherHand;
    int frames = 0;
    while (G.GamePhase != PhaseSelectDiscard && frames < 200) {
        PhaseStep();
        ++frames;
    }
    ASSERT_EQ(G.GamePhase, PhaseSelectDiscard);
    EXPECT_FALSE(AnyCardMoving());
    EXPECT_EQ(G.Hand0[0].X, startX[0]);
    for (int slot = 1; slot < 13; ++slot) {
        if (slot == 4) continue;
        SCOPED_TRACE(slot);
        EXPECT_NEAR(G.Hand0[slot].X, startX[slot], 8.0f);
        EXPECT_NEAR(G.Hand0[slot].Y, 449.5f, 8.0f);
    }
    EXPECT_FALSE(G.Hand0[4].Visible);
    int previous = -1;
    for (int slot = 0; slot < 13; ++slot) {
        if (!G.Hand0[slot].Visible) continue;
        const int card = G.Hand0[slot].Card;
        const int key = G.CardSuit[card] * 16 + (12 - G.RankStrength[G.CardRank[card]]);
        EXPECT_GT(key, previous) << slot;
        previous = key;
    }
}

} // namespace
