#include "engine/frame_logic.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

namespace {

// The person's turn with a full hand: slot k lies at x = 155 + 33 k, y = 420, 108 x 151.
class HumanTurn : public testing::Test {
  protected:
    void SetUp() override {
        StartFreshGame();
        GiveSeat(0, "2C 5C 9C KC 3D 7D JD AD 4S 8S QS 6H 10H");
        G.CurrentSeat = 0;
        G.WaitingForHuman = true;
    }
    static int LeftOf(int slot) { return 155 + 33 * slot; }
    static constexpr int MidY = 500;

    // One frame of the person's input with the game's own order: buttons, then the choice.
    static void Frame(FrameInput input) {
        ReactToInput(input);
        StartHumanChoice();
    }
    static FrameInput Left(int x, int y = MidY) {
        return {.LeftButton = true, .MouseX = x, .MouseY = y};
    }
    static FrameInput Right(int x, int y = MidY) {
        return {.RightButton = true, .MouseX = x, .MouseY = y};
    }
};

TEST_F(HumanTurn, TheTopmostCardStrictlyUnderThePointerIsMarked) {
    G.GamePhase = PhaseSelectDiscard;
    const struct {
        int x, y, slot;
    } cases[] = {
        {LeftOf(5), MidY, 4},     // on slot 5's left edge: slot 4 beneath
        {LeftOf(5) + 1, MidY, 5}, // just inside slot 5
        {LeftOf(12) + 107, MidY, 12},
        {LeftOf(12) + 108, MidY, -1}, // the right edge of the last card
        {LeftOf(0), MidY, -1},
        {LeftOf(3) + 5, 420, -1}, // the top edge
        {LeftOf(3) + 5, 421, 3},
        {LeftOf(3) + 5, 570, 3},
        {LeftOf(3) + 5, 571, -1}, // the bottom edge
    };
    for (const auto& c : cases) {
        for (CardSprite& slot : G.Hand0)
            slot.Selected = false;
        EXPECT_EQ(PickAtMouse(c.x, c.y), c.slot) << c.x << "," << c.y;
        EXPECT_EQ(CountPassMarks(), c.slot < 0 ? 0 : 1);
    }
}

TEST_F(HumanTurn, MovingEmptyAndFinishedSlotsAreNotHit) {
    G.GamePhase = PhaseSelectDiscard;
    G.Hand0[12].Moving = true;
    EXPECT_EQ(PickAtMouse(LeftOf(12) + 10, MidY), 11);
    G.Hand0[6].Visible = false;
    EXPECT_EQ(PickAtMouse(LeftOf(6) + 10, MidY), 5);
    G.GamePhase = PhaseDealing;
    EXPECT_EQ(PickAtMouse(LeftOf(3) + 10, MidY), -1);
    G.GamePhase = PhaseSelectDiscard;
    G.HumanDone = true;
    EXPECT_EQ(PickAtMouse(LeftOf(3) + 10, MidY), -1);
}

TEST_F(HumanTurn, ARefusedCardLetsTheLegalCardBeneathBePlayed) {
    G.GamePhase = PhaseNormalPlay;
    LayTable("4C");
    LayTaken("2C 3C 6C 8C", 1);
    // Slot 4 (3D) may not be played on a club lead; slot 3 (KC) lies under the pointer too.
    EXPECT_EQ(PickAtMouse(LeftOf(4) + 10, MidY), 3);
    EXPECT_TRUE(G.HumanDone);
    EXPECT_TRUE(G.HumanCommitted);

    // Where only the refused card lies, nothing is played.
    G.HumanDone = G.HumanCommitted = false;
    EXPECT_EQ(PickAtMouse(LeftOf(4) + 100, MidY), -1);
    EXPECT_FALSE(G.HumanDone);
}

TEST_F(HumanTurn, AHeldButtonPlaysOneCard) {
    G.GamePhase = PhaseNormalPlay;
    G.TrickSpot[0] = {355, 242, false};
    LayTaken("2C 3C 6C 8C", 1);
    Frame(Left(LeftOf(1) + 10));
    EXPECT_TRUE(G.Hand0[1].Moving);
    EXPECT_EQ(G.ClickedSlot, -1); // taken by the start of the flight
    for (int frame = 0; frame < 3; ++frame)
        Frame(Left(LeftOf(9) + 10));
    EXPECT_FALSE(G.Hand0[9].Moving);
    EXPECT_TRUE(G.TrickSpot[0].Used);
}

TEST_F(HumanTurn, ThePassHoldsTheMarkedCardsInSlotOrder) {
    G.GamePhase = PhaseSelectDiscard;
    Frame(Left(LeftOf(9) + 10));
    Frame(Left(LeftOf(2) + 10));
    Frame(Right(LeftOf(9) + 10)); // takes slot 9's mark back
    EXPECT_FALSE(G.Hand0[9].Selected);
    Frame(Left(LeftOf(7) + 10));
    EXPECT_FALSE(G.HumanDone);
    Frame(Left(LeftOf(4) + 10));
    EXPECT_TRUE(G.HumanDone);
    EXPECT_TRUE(G.HumanCommitted);
    EXPECT_EQ(G.SeatInfo[0][9], 2);
    EXPECT_EQ(G.SeatInfo[0][10], 4);
    EXPECT_EQ(G.SeatInfo[0][11], 7);
    EXPECT_EQ(CountPassMarks(), 0);
    for (int slot : {2, 4, 7}) {
        EXPECT_TRUE(G.Hand0[slot].Moving) << slot;
        EXPECT_FALSE(G.Hand0[slot].FaceUp) << slot;
    }
}

TEST_F(HumanTurn, UnmarkingTakesTheTopmostHomeSlotOnly) {
    G.GamePhase = PhaseSelectDiscard;
    G.Hand0[4].Selected = true;
    G.Hand0[5].Selected = true;
    G.Hand0[5].X += 6; // a card that came to rest off its slot is found at its slot
    UnmarkAtMouse(LeftOf(5) + 2, MidY);
    EXPECT_FALSE(G.Hand0[5].Selected);
    EXPECT_TRUE(G.Hand0[4].Selected);
    // The topmost card under the pointer is unmarked already: slot 4 beneath keeps its mark.
    UnmarkAtMouse(LeftOf(5) + 2, MidY);
    EXPECT_TRUE(G.Hand0[4].Selected);
    // In play the right button changes nothing.
    G.GamePhase = PhaseNormalPlay;
    Frame(Right(LeftOf(4) + 2));
    EXPECT_TRUE(G.Hand0[4].Selected);
}

TEST_F(HumanTurn, TwoMarksMakeNoPass) {
    G.GamePhase = PhaseSelectDiscard;
    G.Hand0[1].Selected = G.Hand0[8].Selected = true;
    ConfirmPass();
    EXPECT_FALSE(G.HumanDone);
    EXPECT_TRUE(G.Hand0[1].Selected);
    EXPECT_FALSE(G.Hand0[1].Moving);
}

TEST_F(HumanTurn, ButtonsAreIgnoredWhileAnotherSeatIsToAct) {
    const char* phases[] = {PhaseSelectDiscard, PhaseNormalPlay};
    for (const char* phase : phases) {
        G.GamePhase = phase;
        G.CurrentSeat = 2;
        Frame(Left(LeftOf(0) + 10));
        Frame(Right(LeftOf(0) + 10));
        EXPECT_EQ(CountPassMarks(), 0) << phase;
        EXPECT_FALSE(G.HumanDone) << phase;
        EXPECT_FALSE(G.Hand0[0].Moving) << phase;
    }
}

// The same turn, played by keyboard.
class KeyboardPlay : public HumanTurn {
  protected:
    void SetUp() override {
        HumanTurn::SetUp();
        G.GamePhase = PhaseSelectDiscard;
    }
    // A frame with the keys down, then one with every key let go again (the mouse where it
    // was).
    static void Tap(FrameInput keys) {
        Frame(keys);
        Frame({.MouseX = keys.MouseX, .MouseY = keys.MouseY});
    }
    static constexpr FrameInput LeftKey{.FocusLeftKey = true};
    static constexpr FrameInput RightKey{.FocusRightKey = true};
    static constexpr FrameInput Enter{.ChooseKey = true};
    static constexpr FrameInput Backspace{.UnmarkKey = true};
};

TEST_F(KeyboardPlay, TheFirstKeyShowsTheFocusAndTheArrowsWalkTheVisibleCards) {
    G.Hand0[1].Visible = false;
    EXPECT_EQ(ShownFocusSlot(), -1);
    Tap(Enter); // shows where the focus is, and marks nothing
    EXPECT_EQ(ShownFocusSlot(), 0);
    EXPECT_EQ(CountPassMarks(), 0);
    Tap(RightKey);
    EXPECT_EQ(ShownFocusSlot(), 2) << "slot 1 is empty";
    Tap(LeftKey);
    Tap(LeftKey);
    EXPECT_EQ(ShownFocusSlot(), 0) << "the focus stops at the first card";
    for (int press = 0; press < 15; ++press)
        Tap(RightKey);
    EXPECT_EQ(ShownFocusSlot(), 12) << "and at the last";
    // A held key acts once.
    for (int frame = 0; frame < 5; ++frame)
        ReactToInput(LeftKey);
    EXPECT_EQ(ShownFocusSlot(), 11);
    // Moving the mouse hides the frame; the focus stays where it was for the next key.
    ReactToInput({.MouseX = 3});
    EXPECT_EQ(ShownFocusSlot(), -1);
    Tap({.MouseX = 3, .FocusRightKey = true});
    EXPECT_EQ(ShownFocusSlot(), 11);
}

TEST_F(KeyboardPlay, EnterMarksBackspaceUnmarksAndTheThirdMarkPasses) {
    Tap(RightKey);
    Tap(RightKey); // slot 1
    Tap(Enter);
    EXPECT_TRUE(G.Hand0[1].Selected);
    Tap(RightKey);
    Tap(Enter);
    Tap(Backspace);
    EXPECT_FALSE(G.Hand0[2].Selected);
    Tap(RightKey);
    Tap(Enter);
    EXPECT_FALSE(G.HumanDone);
    Tap(RightKey);
    Tap(Enter);
    EXPECT_TRUE(G.HumanDone);
    EXPECT_EQ(G.SeatInfo[0][9], 1);
    EXPECT_EQ(G.SeatInfo[0][10], 3);
    EXPECT_EQ(G.SeatInfo[0][11], 4);
}

TEST_F(KeyboardPlay, EnterPlaysALegalCardAndARefusedOneStays) {
    G.GamePhase = PhaseNormalPlay;
    G.TrickSpot[0] = {355, 242, false};
    LayTable("4C");
    LayTaken("2C 3C 6C 8C", 1);
    Tap(RightKey);
    for (int press = 0; press < 4; ++press)
        Tap(RightKey); // slot 4, the three of diamonds, on a club lead
    Tap(Enter);
    EXPECT_FALSE(G.HumanDone) << "neither it nor the club beneath is played";
    EXPECT_FALSE(G.Hand0[3].Moving);
    Tap(LeftKey);
    Tap(Enter);
    EXPECT_TRUE(G.HumanDone);
    EXPECT_TRUE(G.Hand0[3].Moving);
}

TEST_F(KeyboardPlay, KeysOutOfTurnOnlyMoveTheFocusAndEnterLeavesTheScorePage) {
    for (const char* phase : {PhaseSelectDiscard, PhaseNormalPlay}) {
        G.GamePhase = phase;
        G.CurrentSeat = 2;
        Tap(RightKey);
        Tap(Enter);
        Tap(Backspace);
        EXPECT_EQ(CountPassMarks(), 0) << phase;
        EXPECT_FALSE(G.HumanDone) << phase;
    }
    G.GamePhase = PhaseEndOfMatch;
    Tap(Enter);
    EXPECT_EQ(G.GamePhase, PhaseDealing);
}

} // namespace
