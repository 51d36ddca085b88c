/*
 * Checks pauses, card flights, the end of a deal and the reorder key by setting up the global G,
 * running single steps or whole frames, and reading G back. The pause and last-trick tests set the
 * tick count themselves through DriveTickCount, so waits end at chosen ticks, and give it back
 * with ReleaseTickCount. Loops that wait for a phase have a frame limit, so a game that gets stuck
 * fails a check instead of hanging the run. G is shared, so each test begins from StartFreshGame.
 */
#include "engine/frame_logic.h"
#include "engine/human_turn.h"
#include "engine/phase_machine.h"
#include "motion/trick_flights.h"
#include "platform/tick_count.h"
#include "rules/random.h"
#include "support/game_setup.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(Pause, LastsUntilMoreThanItsLengthHasPassed) {
    const struct {
        int32_t start;
        const char* resumes;
    } cases[] = {
        {1000, PhaseNormalPlay},
        {INT32_MAX - 100, PhaseWeGathering}, // the tick count turns over during the pause
    };
    for (const auto& c : cases) {
        StartFreshGame();
        G.GamePhase = c.resumes;
        DriveTickCount(c.start);
        StartPause(700);
        EXPECT_EQ(G.GamePhase, PhasePaused);
        const int32_t waits[] = {1, 350, 700};
        for (int32_t wait : waits) {
            // The sum is unsigned because signed overflow is undefined. From INT32_MAX - 100, a
            // wait of 350 wraps round to INT32_MIN + 249, and the pause must still see 350 ticks
            // gone by.
            DriveTickCount(static_cast<int32_t>(static_cast<uint32_t>(c.start) + wait));
            PhaseStep();
            EXPECT_EQ(G.GamePhase, PhasePaused) << c.start << " + " << wait;
            EXPECT_FALSE(G.PauseTaken);
        }
        // At exactly 700 ticks the pause still holds; 701 is the first count that ends it.
        DriveTickCount(static_cast<int32_t>(static_cast<uint32_t>(c.start) + 701));
        PhaseStep();
        EXPECT_EQ(G.GamePhase, c.resumes);
        EXPECT_TRUE(G.PauseTaken);
    }
    ReleaseTickCount();
}

TEST(Flights, DealtAndPlayedCardsTakeHalfAGroupFlight) {
    for (bool slower : {false, true}) {
        StartFreshGame({.SlowerCardSpeed = slower});
        const char* phases[] = {PhaseDealing, PhaseNormalPlay};
        for (const char* phase : phases) {
            G.GamePhase = phase;
            CardSprite card;
            SetFlight(card, 100, 0);
            // The slower setting halves the step, so the same distance takes twice as many steps.
            EXPECT_EQ(card.StepX, slower ? 5.0f : 10.0f) << phase;
        }
    }
}

TEST(Flights, OnlyCardsInUseCountAsMoving) {
    StartFreshGame();
    EXPECT_FALSE(AnyCardMoving());
    G.TableCards[2].Moving = true; // beyond the trick on the table
    G.Hand1[13].Moving = true;     // beyond the thirteen slots
    EXPECT_FALSE(AnyCardMoving());
    // With three cards on the table, index 2 belongs to the trick and the flag set above starts to
    // count.
    G.TableCount = 3;
    EXPECT_TRUE(AnyCardMoving());
    G.TableCount = 0;
    // The deck has no such count: its last card is seen even with the table empty.
    G.Deck[51].Moving = true;
    EXPECT_TRUE(AnyCardMoving());
}

// Every card of the deal but four lies in seat 1's pile; the last trick is played out.
class LastTrick : public testing::Test {
  protected:
    void SetUp() override {
        StartFreshGame();
        Randomize(9);
        DriveTickCount(now_);
        GiveSeat(0, "2H");
        GiveSeat(1, "KS");
        GiveSeat(2, "3D");
        GiveSeat(3, "AS");
        const std::vector<int> last = Cards("2H KS 3D AS");
        // Seat 1 gets the other 48 cards, twelve hearts and the queen of spades among them. A
        // card's name is its image name up to the dot.
        for (int id = 0; id < 52; ++id)
            if (std::find(last.begin(), last.end(), id) == last.end())
                LayTaken(G.CardImageName[id].substr(0, G.CardImageName[id].find('.')), 1);
        G.PlayedCount = 48;
        G.MatchLimit = 99;
        G.HeartsBroken = true;
        G.GamePhase = PhaseNormalPlay;
        G.CurrentSeat = 2; // seat 1 leads: the next step moves one seat on
        for (int s = 0; s < 4; ++s)
            G.TrickSpot[s] = {300 + 10 * s, 200, false};
    }
    // One frame of the game's logic, with no buttons.
    void Frame() {
        now_ += 17;
        DriveTickCount(now_);
        RunFrameLogic({});
        // Only a change of phase is added, so the list shows the order of phases and not how many
        // frames each lasted.
        if (phases_.empty() || phases_.back() != G.GamePhase) phases_.push_back(G.GamePhase);
    }
    void TearDown() override { ReleaseTickCount(); }
    int32_t now_ = 5000;
    std::vector<std::string> phases_;
};

TEST_F(LastTrick, PlaysWaitsForThePersonAndScoresTheDeal) {
    for (int frame = 0; frame < 200 && !G.WaitingForHuman; ++frame)
        Frame();
    ASSERT_TRUE(G.WaitingForHuman);
    EXPECT_EQ(G.TableCount, 1); // seat 1 led
    EXPECT_EQ(G.CurrentSeat, 0);

    // Nothing moves on while the person thinks.
    for (int frame = 0; frame < 100; ++frame)
        Frame();
    EXPECT_EQ(G.TableCount, 1);
    EXPECT_TRUE(G.WaitingForHuman);

    // The person's one card is in slot 0, so a point 10 in from the hand's corner hits it. This
    // frame goes past Frame(), so the clock stands still and the phase is not recorded; the next
    // Frame() lets the button go.
    FrameInput click{.LeftButton = true, .MouseX = G.SouthHandX + 10, .MouseY = G.SouthHandY + 10};
    RunFrameLogic(click);
    EXPECT_TRUE(G.Hand0[0].Moving);
    for (int frame = 0; frame < 2000 && G.GamePhase != PhaseEndOfMatch; ++frame)
        Frame();
    ASSERT_EQ(G.GamePhase, PhaseEndOfMatch);

    EXPECT_FALSE(G.WaitingForHuman);
    // The turn goes from seat 1 to 0, 3 and 2, so the trick is KS, 2H, AS, 3D. The ace is the
    // highest spade on a spade lead.
    EXPECT_EQ(G.TrickWinner, 3);
    EXPECT_EQ(G.PileCount3, 4);
    EXPECT_EQ(G.TableCount, 0);
    // Twelve hearts at one point each and 13 for the queen of spades; the two of hearts in the
    // last trick is seat 3's single point.
    EXPECT_EQ(G.DealPoints1, 25);
    EXPECT_EQ(G.DealPoints3, 1);
    EXPECT_EQ(G.HistoryCount, 1);
    // Each card paused the game; the fourth one's pause came back to the gathering.
    const std::vector<std::string> expected = {
        PhasePaused,     PhaseNormalPlay, PhasePaused,      PhaseNormalPlay, PhasePaused,
        PhaseNormalPlay, PhasePaused,     PhaseWeGathering, PhaseWeGetting,  PhaseEndOfMatch};
    // Only the last ten phases are compared, so one recorded before the first card's pause does no
    // harm.
    EXPECT_EQ(
        std::vector<std::string>(phases_.begin() + phases_.size() - expected.size(), phases_.end()),
        expected);
    // The pile lies where seat 3's tricks go, face down.
    EXPECT_GE(G.Pile3[0].X, G.TrickPileX3 - 8.0f);
    EXPECT_LE(G.Pile3[0].X, G.TrickPileX3 + 16.0f);
    EXPECT_FALSE(G.Pile3[3].FaceUp);
}

struct ReorderCase {
    const char* what;
    const char* phase;
    int handSize;
    int currentSeat;
    bool moving;
    bool reorders;
};

TEST(ReorderKey, OnlyAtThePersonsTurnWithAFullHand) {
    // Each refused row differs from "first card to play" in one thing only, so a failure points to
    // the condition that was missed.
    const ReorderCase cases[] = {
        {"marking pass cards", PhaseSelectDiscard, 13, 0, false, true},
        {"first card to play", PhaseNormalPlay, 13, 0, false, true},
        {"a card was played", PhaseNormalPlay, 12, 0, false, false},
        {"a card is moving", PhaseNormalPlay, 13, 0, true, false},
        {"another seat is to act", PhaseNormalPlay, 13, 2, false, false},
        {"cards are being dealt", PhaseDealing, 13, 0, false, false},
    };
    const char* const thirteen = "9D 2C KH QS AC 10H 3S JD 4C AH 9S 7D 2H";
    for (const ReorderCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartFreshGame();
        GiveSeat(0, thirteen);
        if (c.handSize < 13) {
            G.Hand0[4].Visible = false;
            G.HandCount0 = 12;
        }
        G.GamePhase = c.phase;
        G.CurrentSeat = c.currentSeat;
        // The moving card is seat 1's: a card in flight blocks the key even when it is not in the
        // person's hand.
        G.Hand1[0].Moving = c.moving;
        ReactToInput({.ReorderKey = true});
        EXPECT_EQ(G.GamePhase, c.reorders ? PhaseGatherHand : c.phase);
    }
}

// The person marking pass cards with all thirteen in hand, the hand in no order.
void StartThePass() {
    StartFreshGame();
    Randomize(2);
    GiveSeat(0, "9D 2C KH QS AC 10H 3S JD 4C AH 9S 7D 2H");
    G.GamePhase = PhaseSelectDiscard;
    G.CurrentSeat = 0;
    G.WaitingForHuman = true;
}

TEST(ReorderKey, TheHandIsSortedAndThePhaseComesBack) {
    StartThePass();
    RunFrameLogic({.ReorderKey = true});
    // The key's own frame already changes the phase, so the list starts with the gathering.
    std::vector<std::string> phases = {G.GamePhase};
    for (int frame = 0; frame < 200 && G.GamePhase != PhaseSelectDiscard; ++frame) {
        RunFrameLogic({});
        if (phases.back() != G.GamePhase) phases.push_back(G.GamePhase);
    }
    const std::vector<std::string> expected = {PhaseGatherHand, PhaseSpreadHand,
                                               PhaseSelectDiscard};
    EXPECT_EQ(phases, expected);
    // Clubs, hearts, spades, diamonds, and from high to low within each suit.
    const std::vector<int> sorted = Cards("AC 4C 2C AH KH 10H 2H QS 9S 3S JD 9D 7D");
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(G.Hand0[k].Card, sorted[k]) << k;
        // The sprites and the list of card numbers must be put in the same order, or a slot would
        // show one card and stand for another.
        EXPECT_EQ(G.HandCards0[k], sorted[k]) << k;
        EXPECT_FALSE(G.Hand0[k].Moving);
        // Slots are 33 apart, so a tolerance of 8 cannot take a card for its neighbour.
        EXPECT_NEAR(G.Hand0[k].X, static_cast<float>(G.SouthHandX + 33 * k), 8.0f) << k;
    }
    EXPECT_TRUE(G.WaitingForHuman);
}

TEST(ReorderKey, TakesEveryPassMarkBackAndThePassStartsAgain) {
    StartThePass();
    G.Hand0[0].Selected = G.Hand0[5].Selected = true; // 9D and 10H
    RunFrameLogic({.ReorderKey = true});
    for (int frame = 0; frame < 200 && G.GamePhase != PhaseSelectDiscard; ++frame)
        RunFrameLogic({});
    ASSERT_EQ(G.GamePhase, PhaseSelectDiscard);
    EXPECT_EQ(CountPassMarks(), 0);
    // The next three marks make the pass.
    for (int slot : {2, 6, 11}) {
        // Checked with zero, one and two new marks made. Had the two old marks survived, the first
        // new one would already complete the pass.
        EXPECT_FALSE(G.HumanDone);
        G.ClickedSlot = PickCard(slot);
        StartHumanChoice();
    }
    EXPECT_TRUE(G.HumanDone);
    // These entries hold the slots of the marked cards, not the cards themselves.
    EXPECT_EQ(G.SeatInfo[0][9], 2);
    EXPECT_EQ(G.SeatInfo[0][10], 6);
    EXPECT_EQ(G.SeatInfo[0][11], 11);
}

TEST(PhaseStep, FindSlotOfCardLooksThroughTheSeatsSlots) {
    StartFreshGame();
    GiveSeat(3, "5C 9H KS");
    // GiveSeat fills the slots in the order written, so the third card is in slot 2.
    EXPECT_EQ(FindSlotOfCard(Card("KS"), 3), 2);
    EXPECT_EQ(FindSlotOfCard(Card("5C"), 3), 0);
}

} // namespace
