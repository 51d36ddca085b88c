// U takes back the player's last pass mark or card: the state and the random generator come back
// as they were just before the choice, and the computer players answer the same way again.

#include "engine/dealing.h"
#include "engine/frame_logic.h"
#include "engine/phase_machine.h"
#include "engine/undo.h"
#include "platform/tick_count.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

struct Snapshot {
    GameState State;
    std::mt19937 Random;
    int32_t Now = 0;
};

class Undo : public testing::Test {
  protected:
    void SetUp() override {
        StartFreshGame();
        DriveTickCount(now_);
        Randomize(11);
        ResetMatchLimit();
        MakeRoomForMoments();
        NewDeal();
        RunUntil([] { return PlayersTurn(); });
        ASSERT_EQ(G.GamePhase, PhaseSelectDiscard);
    }
    void TearDown() override { ReleaseTickCount(); }

    static bool PlayersTurn() {
        return G.WaitingForHuman && G.CurrentSeat == 0 && !G.HumanDone && !AnyCardMoving() &&
               (InPhase(PhaseSelectDiscard) || InPhase(PhaseNormalPlay));
    }
    void Frame(const FrameInput& input = {}) {
        now_ += 17;
        DriveTickCount(now_);
        RunFrameLogic(input);
    }
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 3000 && !done(); ++frame)
            Frame();
        ASSERT_TRUE(done()) << "stuck in " << G.GamePhase;
    }
    // A click on the strip of the slot that the next slot leaves uncovered, then the button up.
    void Click(int slot) {
        const CardSprite& card = G.Hand0[slot];
        Frame({.LeftButton = true,
               .MouseX = static_cast<int>(card.X) + 2,
               .MouseY = static_cast<int>(card.Y) + 10});
        Frame();
    }
    static int FirstSlot(bool legalOnly) {
        for (int slot = 0; slot < 13; ++slot) {
            const CardSprite& card = G.Hand0[slot];
            if (card.Visible && !card.Selected && (!legalOnly || IsLegalPlay(card))) return slot;
        }
        return -1;
    }
    // U pressed for one frame, then let go.
    void PressUndo() {
        Frame({.UndoKey = true});
        Frame();
    }
    Snapshot Take() const { return {G, RandomGeneratorCopy(), now_}; }
    void Restore(const Snapshot& s) {
        G = s.State;
        RestoreRandomGenerator(s.Random);
        now_ = s.Now;
    }
    // Passes three cards and plays on, first legal card each time, to the person's turn in a
    // trick that at most `led` cards were led to.
    void PlayToTurnWithTableAtMost(int led) {
        for (int slot : {0, 1, 2})
            Click(slot);
        for (int trick = 0; trick < 13; ++trick) {
            RunUntil([] { return PlayersTurn() && InPhase(PhaseNormalPlay); });
            if (G.TableCount <= led) return;
            Click(FirstSlot(true));
        }
        FAIL() << "the person never led";
    }
    // The state, the generator and the clock as a U frame meets them when the choice is taken
    // back: the one key latch that differs is U's own.
    static void ExpectRestored(const Snapshot& before) {
        GameState expected = before.State;
        EXPECT_EQ(G.GamePhase, expected.GamePhase);
        EXPECT_EQ(G.Hand0, expected.Hand0);
        EXPECT_EQ(G.TableCards, expected.TableCards);
        EXPECT_EQ(G.TableCount, expected.TableCount);
        EXPECT_EQ(G.TrickSpot, expected.TrickSpot);
        EXPECT_EQ(G.CurrentSeat, expected.CurrentSeat);
        EXPECT_EQ(G.PlayedCount, expected.PlayedCount);
        EXPECT_EQ(G.HumanDone, expected.HumanDone);
        EXPECT_TRUE(G == expected) << "some other field differs";
        EXPECT_TRUE(RandomGeneratorCopy() == before.Random);
    }

    int32_t now_ = 40000;
};

// The fourth card lies on the table; the gather begins when the pause after it ends.
bool TrickComplete() {
    return InPhase(PhasePaused) &&
           (G.PhaseBeforePause == PhaseWeGathering || G.PhaseBeforePause == PhaseTheyGathering);
}

struct MomentCase {
    const char* what;
    // From the person's turn in the trick: how far the game goes after the card is chosen.
    std::function<bool()> reached;
};

TEST_F(Undo, TakesBackThePlayersCardUntilTheTrickIsGathered) {
    const MomentCase cases[] = {
        {"the card in flight", [] { return G.Hand0[0].Moving || AnyCardMoving(); }},
        {"the card landed", [] { return InPhase(PhasePaused) && !AnyCardMoving(); }},
        {"the computer cards that followed landed", TrickComplete},
    };
    PlayToTurnWithTableAtMost(0);
    const Snapshot turn = Take();
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(turn);
        Click(FirstSlot(true));
        RunUntil(c.reached);
        EXPECT_EQ(KeptMomentCount(), 1);
        PressUndo();
        ExpectRestored(turn);
        EXPECT_EQ(KeptMomentCount(), 0);
        // Nothing moves on while the person thinks again.
        for (int frame = 0; frame < 60; ++frame)
            Frame();
        EXPECT_TRUE(PlayersTurn());
        EXPECT_EQ(G.TableCount, 0);
    }
}

TEST_F(Undo, RefusedOnceTheGatherBeganOrThePassWasSent) {
    const struct {
        MomentCase moment;
        bool inThePass;
    } cases[] = {
        {{"the third mark sent the cards", [] { return AnyCardMoving(); }}, true},
        {{"the trick is being gathered",
          [] { return InPhase(PhaseWeGathering) || InPhase(PhaseTheyGathering); }},
         false},
        {{"the next trick began", [] { return G.TableCount == 0 && InPhase(PhaseNormalPlay); }},
         false},
    };
    for (const auto& [c, inThePass] : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (inThePass) {
            for (int slot : {0, 1, 2})
                Click(slot);
        } else {
            PlayToTurnWithTableAtMost(3);
            Click(FirstSlot(true));
        }
        RunUntil(c.reached);
        // The frame with U runs as a frame without it would.
        const Snapshot at = Take();
        Frame();
        GameState without = G;
        const std::mt19937 randomWithout = RandomGeneratorCopy();
        Restore(at);
        Frame({.UndoKey = true});
        without.UndoKeyHeld = true;
        EXPECT_TRUE(G == without);
        EXPECT_TRUE(RandomGeneratorCopy() == randomWithout);
        EXPECT_EQ(KeptMomentCount(), 0);
    }
}

TEST_F(Undo, EachPressTakesBackOnePassMark) {
    const Snapshot none = Take();
    Click(4);
    const Snapshot one = Take();
    Click(7);
    EXPECT_EQ(KeptMomentCount(), 2);

    // Held for several frames, the key acts once.
    for (int frame = 0; frame < 5; ++frame)
        Frame({.UndoKey = true});
    GameState expected = one.State;
    expected.UndoKeyHeld = true;
    EXPECT_TRUE(G == expected);
    Frame();
    ExpectRestored(one);

    PressUndo();
    ExpectRestored(none);
    PressUndo(); // nothing left to take back
    ExpectRestored(none);

    // Another choice after it is kept and sent as usual.
    for (int slot : {2, 5, 9})
        Click(slot);
    EXPECT_TRUE(AnyCardMoving());
}

TEST_F(Undo, TheSameCardAgainGivesTheSameTrick) {
    PlayToTurnWithTableAtMost(1);
    const int slot = FirstSlot(true);
    const auto playOutTrick = [&] {
        Click(slot);
        RunUntil(TrickComplete);
        return Take();
    };
    const Snapshot first = playOutTrick();
    PressUndo();
    const Snapshot again = playOutTrick();
    EXPECT_EQ(again.State.TableCards, first.State.TableCards);
    EXPECT_EQ(again.State.TableCount, 4);
    EXPECT_EQ(again.State.TrickWinner, first.State.TrickWinner);
    EXPECT_EQ(again.State.Hand1, first.State.Hand1);
    EXPECT_TRUE(again.Random == first.Random);
}

} // namespace
