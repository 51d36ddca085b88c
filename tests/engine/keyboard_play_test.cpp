#include "engine/frame_logic.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

namespace {

// The person's turn with a full hand, played by keyboard.
class KeyboardPlay : public testing::Test {
  protected:
    void SetUp() override {
        StartFreshGame();
        GiveSeat(0, "2C 5C 9C KC 3D 7D JD AD 4S 8S QS 6H 10H");
        G.CurrentSeat = 0;
        G.WaitingForHuman = true;
        G.GamePhase = PhaseSelectDiscard;
    }
    // One frame with the game's own order, then one with every key let go again (the mouse
    // where it was).
    static void Tap(FrameInput keys) {
        const FrameInput released{.MouseX = keys.MouseX, .MouseY = keys.MouseY};
        for (const FrameInput& input : {keys, released}) {
            ReactToInput(input);
            StartHumanChoice();
        }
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
