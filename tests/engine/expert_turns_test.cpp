#include "engine/expert_turns.h"

#include "engine/frame_logic.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "motion/card_movement.h"
#include "platform/tick_count.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The expert's own search with a few deals per decision and no deadline, so that an answer
// does not depend on how busy the machine is.
ExpertAnswer QuickSearch(const GameState& g, ExpertQuestion question, int seat,
                         const ExpertLimits& limits) {
    ExpertLimits quick;
    quick.Quick = true;
    quick.Cancel = limits.Cancel;
    return SearchAsTheExpert(g, question, seat, quick);
}

class ExpertTurns : public testing::Test {
  protected:
    void TearDown() override {
        ForgetExpertQuestion();
        UseExpertSearch(nullptr);
    }
};

// A search that takes as long as the test wants: it is held until released, and gives up after
// a long while, so that a frame loop waiting for it would end the wait with the search done.
struct HeldSearch {
    std::atomic<bool> Release{false};
    std::atomic<int> Started{0};
    std::atomic<bool> Finished{false};

    ExpertSearch Search() {
        return [this](const GameState& g, ExpertQuestion q, int seat, const ExpertLimits& l) {
            ++Started;
            for (int i = 0; i < 2000 && !Release.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ExpertAnswer answer = QuickSearch(g, q, seat, l);
            Finished = true;
            return answer;
        };
    }
};

TEST_F(ExpertTurns, FramesGoOnWhileTheExpertThinksAndTheDealIsPlayedOut) {
    for (const GameOptions& options : {GameOptions{}, GameOptions{.Koupes = true}}) {
        HeldSearch held;
        UseExpertSearch(held.Search());
        MatchDriver driver(21, options, PlayedBy::Keyboard);
        G.ExpertPlayers = true;
        int frames = 0;
        while (!G.ExpertThinking && frames++ < 20000)
            driver.Frame();
        ASSERT_TRUE(G.ExpertThinking);
        const int seat = G.CurrentSeat;
        const std::string phase = G.GamePhase;
        // A hundred frames while the search is held: none of them waits for it.
        for (int i = 0; i < 100; ++i)
            driver.Frame();
        EXPECT_FALSE(held.Finished);
        EXPECT_TRUE(G.ExpertThinking);
        EXPECT_EQ(G.CurrentSeat, seat);
        EXPECT_EQ(G.GamePhase, phase);

        held.Release = true;
        while (G.ExpertThinking && frames++ < 20000) {
            driver.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(G.ExpertThinking);
        // The rest of the deal, every computer seat asking the expert.
        while (G.GamePhase != PhaseEndOfMatch && frames++ < 60000) {
            driver.Frame();
            if (G.ExpertThinking) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_EQ(G.GamePhase, PhaseEndOfMatch);
        EXPECT_EQ(G.PlayedCount, 52);
        EXPECT_GT(held.Started.load(), 13 * 3 - 1);
    }
}

// Runs the driver until the person is to choose in the phase, then stops before it acts.
void UntilThePersonChooses(MatchDriver& driver, const char* phase) {
    for (int frames = 0; frames < 20000; ++frames) {
        if (InPhase(phase) && G.WaitingForHuman && HumanMayAct() && !AnyCardMoving()) return;
        driver.Frame();
    }
}

TEST_F(ExpertTurns, HFramesTheCardTheExpertWouldPlayOrPass) {
    UseExpertSearch(QuickSearch);
    const struct {
        const char* phase;
        ExpertQuestion question;
    } cases[] = {{PhaseSelectDiscard, ExpertQuestion::Pass},
                 {PhaseNormalPlay, ExpertQuestion::Play}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        MatchDriver driver(8, {}, PlayedBy::Keyboard);
        UntilThePersonChooses(driver, c.phase);
        ASSERT_TRUE(InPhase(c.phase));
        const ExpertAnswer expected = QuickSearch(G, c.question, 0, {});
        const int expectedSlot = c.question == ExpertQuestion::Pass ? expected.Pass[0] : [&] {
            for (int slot = 0; slot < 13; ++slot)
                if (G.Hand0[slot].Visible && G.Hand0[slot].Card == expected.Card) return slot;
            return -1;
        }();
        ASSERT_GE(expectedSlot, 0);
        const int handBefore = G.HandCount0;

        int32_t now = driver.Now();
        FrameInput input;
        input.HintKey = true;
        for (int frames = 0; frames < 2000 && (frames == 0 || G.HintAsked); ++frames) {
            DriveTickCount(now += MatchDriver::FrameMs);
            RunFrameLogic(input);
            input.HintKey = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(G.HintAsked);
        EXPECT_TRUE(G.FocusShown);
        EXPECT_EQ(G.FocusSlot, expectedSlot);
        EXPECT_EQ(ShownFocusSlot(), expectedSlot);
        // A hint plays and marks nothing.
        EXPECT_EQ(G.HandCount0, handBefore);
        EXPECT_FALSE(G.Hand0[expectedSlot].Selected);
        EXPECT_TRUE(HumanMayAct());
    }
}

} // namespace
