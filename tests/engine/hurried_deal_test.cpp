#include "engine/dealing.h"
#include "engine/frame_logic.h"
#include "engine/phase_machine.h"
#include "platform/tick_count.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fields of two states that differ, by name: every field of the game and the deal's own
// layout values (the deck's place), apart from those that only remember the devices' levels.
std::vector<std::string> DifferingFields(const GameState& a, const GameState& b) {
    std::vector<std::string> differ;
#define SAME(field)                                                                                \
    if (!(a.field == b.field)) differ.push_back(#field)
    SAME(DeckX);
    SAME(DeckY);
    SAME(CardImageName);
    SAME(CardRank);
    SAME(CardSuit);
    SAME(RankStrength);
    SAME(SeatOfHand0);
    SAME(SeatOfHand1);
    SAME(SeatOfHand2);
    SAME(SeatOfHand3);
    SAME(SeatTeam);
    SAME(SeatOrder);
    SAME(Hand0);
    SAME(Hand1);
    SAME(Hand2);
    SAME(Hand3);
    SAME(HandCards0);
    SAME(HandCards1);
    SAME(HandCards2);
    SAME(HandCards3);
    SAME(HandCount0);
    SAME(HandCount1);
    SAME(HandCount2);
    SAME(HandCount3);
    SAME(Deck);
    SAME(DeckTop);
    SAME(ShuffleDrawn);
    SAME(TableCards);
    SAME(TableCount);
    SAME(TableCardIds);
    SAME(TableIdCount);
    SAME(TrickSpot);
    SAME(Pile0);
    SAME(Pile1);
    SAME(Pile2);
    SAME(Pile3);
    SAME(PileCount0);
    SAME(PileCount1);
    SAME(PileCount2);
    SAME(PileCount3);
    SAME(Taken0);
    SAME(Taken1);
    SAME(Taken2);
    SAME(Taken3);
    SAME(TakenCount0);
    SAME(TakenCount1);
    SAME(TakenCount2);
    SAME(TakenCount3);
    SAME(SeatInfo);
    SAME(GamePhase);
    SAME(PhaseBeforePause);
    SAME(PhaseBeforeReorder);
    SAME(KoupesGame);
    SAME(StandardGame);
    SAME(JackOfDiamonds);
    SAME(SlowerCardSpeed);
    SAME(DeckFolder);
    SAME(CurrentSeat);
    SAME(StartSeat);
    SAME(FirstDealDone);
    SAME(TrickWinner);
    SAME(GatherIndex);
    SAME(AiPlaySlot);
    SAME(ClickedSlot);
    SAME(HumanDone);
    SAME(WaitingForHuman);
    SAME(HumanCommitted);
    SAME(HeartsBroken);
    SAME(Running);
    SAME(FocusSlot);
    SAME(FocusShown);
    SAME(PauseTaken);
    SAME(PauseStartTick);
    SAME(PauseLength);
    SAME(DealtCount);
    SAME(SeatDealCount);
    SAME(DealOrderIndex);
    SAME(FlightOrderIndex);
    SAME(PlayedCount);
    SAME(TrickArrivals);
    SAME(PassMarkArrivals);
    SAME(PassArrivals);
    SAME(DealPoints0);
    SAME(DealPoints1);
    SAME(DealPoints2);
    SAME(DealPoints3);
    SAME(MatchScore0);
    SAME(MatchScore1);
    SAME(MatchScore2);
    SAME(MatchScore3);
    SAME(ScoreHistory0);
    SAME(ScoreHistory1);
    SAME(ScoreHistory2);
    SAME(ScoreHistory3);
    SAME(HistoryCount);
    SAME(HistoryFull);
    SAME(MatchLimit);
    SAME(NewMatchPending);
    SAME(MatchResultText);
    SAME(PlayerName1);
    SAME(PlayerName2);
    SAME(PlayerName3);
    SAME(RotatePass);
    SAME(DealOfMatch);
    SAME(DealMayBeHurried);
#undef SAME
    return differ;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += name + " ";
    return text;
}

struct Table {
    const char* Name;
    GameOptions Options;
};

const Table Tables[] = {
    {"800x600", {}},
    {"1024x768", {.ScreenModeName = ""}},
    {"1024x768, slower, partnership",
     {.Partnership = true, .SlowerCardSpeed = true, .ScreenModeName = ""}},
};

// The game as the program starts it, with a click allowed to hurry the deal; the clock stands
// still, as nothing in the deal and the pass reads it.
void StartDeal(const GameOptions& options, uint32_t seed) {
    StartFreshGame(options);
    G.DealMayBeHurried = true;
    DriveTickCount(100000);
    Randomize(seed);
    ResetMatchLimit();
    NewDeal();
}

// Frames until the deal is over; the number of frames it took.
int FlyTheDeal() {
    int frames = 0;
    while (InPhase(PhaseDealing) && frames < 100000) {
        RunFrameLogic({});
        ++frames;
    }
    return frames;
}

// Frames without input: the computer seats before the person pass, then the game waits.
void RunQuietFrames(int n) {
    for (int i = 0; i < n; ++i)
        RunFrameLogic({});
}

class HurriedDeal : public testing::Test {
  protected:
    void TearDown() override { ReleaseTickCount(); }
};

// A deal hurried at any point ends exactly as the watched deal ends, and the game goes on from
// it as from the watched one: the same passes, the same random draws after.
TEST_F(HurriedDeal, EndsAsTheWatchedDealAndGoesOnTheSame) {
    for (const Table& table : Tables)
        for (uint32_t seed : {1u, 7u, 12345u}) {
            SCOPED_TRACE(std::string(table.Name) + ", seed " + std::to_string(seed));
            StartDeal(table.Options, seed);
            const int dealFrames = FlyTheDeal();
            ASSERT_EQ(G.DealtCount, 52);
            const GameState flown = G;
            RunQuietFrames(300);
            const GameState flownOn = G;
            const float flownNextDraw = Rnd();

            for (int hurryAt : {0, 1, dealFrames / 3, dealFrames - 1}) {
                SCOPED_TRACE("hurried in frame " + std::to_string(hurryAt));
                StartDeal(table.Options, seed);
                RunQuietFrames(hurryAt);
                ASSERT_TRUE(InPhase(PhaseDealing));
                // The click: the phase step of its frame is the first one after the deal.
                ReactToInput({.LeftButton = true, .MouseX = 400, .MouseY = 500});
                EXPECT_EQ(Joined(DifferingFields(G, flown)), "");
                PhaseStep();
                StartHumanChoice();
                RunQuietFrames(299);
                EXPECT_EQ(Joined(DifferingFields(G, flownOn)), "");
                EXPECT_EQ(Rnd(), flownNextDraw);
            }
        }
}

// The deal as a click or key on the score page starts it; the clock stands still.
void LeaveTheScorePage(uint32_t seed, const FrameInput& leave) {
    StartFreshGame();
    G.DealMayBeHurried = true;
    DriveTickCount(100000);
    Randomize(seed);
    ResetMatchLimit();
    G.GamePhase = PhaseEndOfMatch;
    RunFrameLogic(leave);
}

uint32_t SeedWhereThePersonPassesFirst() {
    for (uint32_t seed = 1;; ++seed) {
        LeaveTheScorePage(seed, {.LeftButton = true});
        FlyTheDeal();
        RunQuietFrames(1);
        if (G.WaitingForHuman) return seed;
    }
}

// The press that hurried acts on nothing else while it is held, even when the pass starts at
// the person's seat with the pointer on a card; the press that left the score page, held on,
// hurries nothing; off, nothing hurries.
TEST_F(HurriedDeal, OnlyANewPressHurriesAndItMarksNoCard) {
    const FrameInput click{.LeftButton = true};
    const FrameInput enter{.ChooseKey = true};
    const struct {
        const char* Name;
        bool Allowed;
        FrameInput Leave, Between, Press;
        bool Hurries;
    } cases[] = {
        {"a click", true, click, {}, click, true},
        {"Space or Enter", true, enter, {}, enter, true},
        {"a click after Enter", true, enter, enter, click, true},
        {"the button still held", true, click, click, click, false},
        {"the key still held", true, enter, enter, enter, false},
        {"the right button", true, click, {}, {.RightButton = true}, false},
        {"not allowed", false, click, {}, click, false},
    };
    const uint32_t seed = SeedWhereThePersonPassesFirst();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        LeaveTheScorePage(seed, c.Leave);
        G.DealMayBeHurried = c.Allowed;
        ASSERT_TRUE(InPhase(PhaseDealing));
        RunFrameLogic(c.Between);
        RunFrameLogic(c.Press);
        if (!c.Hurries) {
            EXPECT_TRUE(InPhase(PhaseDealing));
            continue;
        }
        // Within the frame of the press the pass has begun, at the person's seat.
        ASSERT_TRUE(InPhase(PhaseSelectDiscard));
        ASSERT_TRUE(G.WaitingForHuman);
        // Held over a card for a few frames, then let go: no mark.
        FrameInput held = c.Press;
        held.MouseX = static_cast<int>(G.Hand0[5].X) + 3;
        held.MouseY = static_cast<int>(G.Hand0[5].Y) + 20;
        for (int i = 0; i < 5; ++i)
            RunFrameLogic(held);
        RunFrameLogic({.MouseX = held.MouseX, .MouseY = held.MouseY});
        for (int k = 0; k < 13; ++k)
            EXPECT_FALSE(G.Hand0[k].Selected) << "slot " << k;
        // The next click marks the card as ever.
        RunFrameLogic({.LeftButton = true, .MouseX = held.MouseX, .MouseY = held.MouseY});
        EXPECT_TRUE(G.Hand0[5].Selected);
    }
}

} // namespace
