/*
 * Pins down the rules of a trick: which cards a hand may play and why one is refused, who opens a
 * deal, who takes a finished trick, and how a played card gets from hand to table. The tests lay
 * out hands, table and flags in the global G and call one step at a time. Asking IsLegalPlay can
 * itself break hearts, while RefusalOf answers the same question and leaves that flag alone.
 */
#include "rules/play_refusal.h"
#include "rules/trick_rules.h"
#include "support/state_setup.h"

#include <gtest/gtest.h>

namespace {

struct LegalityCase {
    // More than a label: the refusal test looks up the expected reason by this text, so a changed
    // wording must be changed there too.
    const char* what;
    const char* hand;
    const char* table;
    bool heartsBroken;
    // Says whether the first trick is over, which frees the lead from the two of clubs.
    bool trickTaken;
    bool koupes;
    const char* card;
    bool legal;
};

const LegalityCase LegalityCases[] = {
    {"first lead must be the two of clubs", "5D 2C KH", "", false, false, false, "2C", true},
    {"first lead must be the two of clubs", "5D 2C KH", "", false, false, false, "5D", false},
    {"suit must be followed", "KC 3D 2H", "5C", true, true, false, "KC", true},
    {"suit must be followed", "KC 3D 2H", "5C", true, true, false, "3D", false},
    {"suit must be followed", "KC 3D 2H", "5C", true, true, false, "2H", false},
    {"void in the first trick may discard the queen", "QS 5H 9D", "2C", false, false, false, "QS",
     true},
    {"void in the first trick may discard a heart", "QS 5H 9D", "2C", false, false, false, "5H",
     true},
    {"hearts unbroken, only hearts held", "3H 9H", "", false, true, false, "3H", true},
    {"hearts unbroken, a spade besides", "3H 4S", "", false, true, false, "3H", false},
    {"hearts unbroken, a spade besides", "3H 4S", "", false, true, false, "4S", true},
    {"hearts broken", "3H 4S", "", true, true, false, "3H", true},
    {"the queen may be led after the first trick", "QS 3H 4D", "", false, true, false, "QS", true},
    {"Koupes: hearts not led while a club is held", "3H QS 5C", "", true, true, true, "3H", false},
    {"Koupes: the queen not led while a club is held", "3H QS 5C", "", true, true, true, "QS",
     false},
    {"Koupes: the club may be led", "3H QS 5C", "", true, true, true, "5C", true},
    {"Koupes: only penalty cards left", "3H QS", "", false, true, true, "QS", true},
    {"Koupes: only penalty cards left", "3H QS", "", false, true, true, "3H", true},
    {"Koupes: a void player may discard the queen", "QS 4D", "7C", false, true, true, "QS", true},
};

// The case's table and hand on a fresh game; the slot of the human's hand holding its card.
int LayOut(const LegalityCase& c) {
    StartFreshState({.Koupes = c.koupes});
    GiveSeat(0, c.hand);
    LayTable(c.table);
    G.HeartsBroken = c.heartsBroken;
    if (c.trickTaken) LayTaken("2C 3C 4C 6C", 1);
    const std::vector<int> hand = Cards(c.hand);
    // A card missing from the hand would give the slot after its last card, so a row's card must
    // be in its hand.
    return static_cast<int>(std::find(hand.begin(), hand.end(), Card(c.card)) - hand.begin());
}

TEST(TrickRules, WhichCardsTheHumanMayPlay) {
    for (const LegalityCase& c : LegalityCases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.card);
        const int slot = LayOut(c);
        EXPECT_EQ(IsLegalPlay(G.Hand0[slot]), c.legal);
    }
}

// The reason the table gives for a refused card: exactly the cards IsLegalPlay refuses, each
// for the rule that keeps it in the hand.
TEST(TrickRules, ARefusedCardIsRefusedForItsRule) {
    const std::pair<const char*, PlayRefusal> reasons[] = {
        {"first lead must be the two of clubs", PlayRefusal::TwoOfClubsLeads},
        {"suit must be followed", PlayRefusal::FollowSuit},
        {"hearts unbroken, a spade besides", PlayRefusal::HeartsNotBroken},
        {"Koupes: hearts not led while a club is held", PlayRefusal::PenaltyLedLast},
        {"Koupes: the queen not led while a club is held", PlayRefusal::PenaltyLedLast},
    };
    for (const LegalityCase& c : LegalityCases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.card);
        const int slot = LayOut(c);
        const bool broken = G.HeartsBroken;
        const PlayRefusal refusal = RefusalOf(G, G.Hand0[slot]);
        EXPECT_EQ(G.HeartsBroken, broken) << "asking breaks nothing";
        // A refused row whose text isn't among the reasons keeps None and fails, so a new rule
        // needs an entry there.
        PlayRefusal expected = PlayRefusal::None;
        for (const auto& [what, reason] : reasons)
            if (!c.legal && std::string(what) == c.what) expected = reason;
        EXPECT_EQ(refusal, expected);
        // The two conditions must be opposite: the text is empty exactly when nothing is refused.
        EXPECT_NE(*RefusalText(refusal) == '\0', refusal != PlayRefusal::None);
    }
}

TEST(TrickRules, ADiscardedHeartBreaksHearts) {
    StartFreshState();
    GiveSeat(0, "QS 5H 9D");
    LayTable("2C");
    // The hand has no club, so the heart may go. The flag is set by the question itself, before a
    // card has moved, so code that only wants an answer has to put it back.
    ASSERT_TRUE(IsLegalPlay(G.Hand0[1]));
    EXPECT_TRUE(G.HeartsBroken);
}

TEST(TrickRules, HoldsNonPenaltyCardDependsOnTheGame) {
    StartFreshState();
    // The count limits the search: with 2 the queen of spades is seen and passes as a non-penalty
    // card in the standard game, with 1 only the heart is. Koupes makes the queen a penalty card
    // too.
    const std::array<int, 16> cards{Card("3H"), Card("QS")};
    EXPECT_TRUE(HoldsNonPenaltyCard(G, cards, 2));
    EXPECT_FALSE(HoldsNonPenaltyCard(G, cards, 1));
    G.KoupesGame = true;
    EXPECT_FALSE(HoldsNonPenaltyCard(G, cards, 2));
}

TEST(TrickRules, CardBeatsOnlyWithinOneSuitAndNeverOnAnEmptyTable) {
    StartFreshState();
    EXPECT_FALSE(CardBeats(G, Card("AC"), Card("2C")));
    LayTable("5D");
    struct Case {
        const char* a;
        const char* b;
        bool beats;
    };
    // The clubs rows show that the suit compared need not be the led one, here diamonds. Aces are
    // high, and a card doesn't beat itself.
    const Case cases[] = {
        {"AC", "2C", true},  {"2C", "AC", false}, {"KC", "QC", true},  {"AH", "2C", false},
        {"QS", "QS", false}, {"10D", "9D", true}, {"2D", "AC", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " over " + c.b);
        EXPECT_EQ(CardBeats(G, Card(c.a), Card(c.b)), c.beats);
    }
}

TEST(TrickRules, TheTwoOfClubsLeads) {
    StartFreshState();
    GiveSeat(0, "3C 4C");
    GiveSeat(1, "5C");
    GiveSeat(2, "9H 2C");
    GiveSeat(3, "KD");
    EXPECT_EQ(FindTwoOfClubs(), 2);
    // Play goes round in falling seat numbers, so the current seat is set one above the leader.
    SetLeaderFromTwoOfClubs();
    EXPECT_EQ(G.StartSeat, 2);
    EXPECT_EQ(G.CurrentSeat, 3); // the next step moves one seat on, onto seat 2
    GiveSeat(2, "9H");
    // With the card in no hand 0 comes back, the same answer as for seat 0 holding it.
    EXPECT_EQ(FindTwoOfClubs(), 0);
}

struct TrickCase {
    const char* table;
    int fourthSeat;
    bool partnership;
    int winner;
    int gatherIndex;
    const char* phase;
};

TEST(TrickRules, TheHighestCardOfTheLedSuitTakesTheTrick) {
    // The table is in playing order and seats go down by one per card. With seat 2 playing last,
    // 5C KC AH 2C came from seats 1, 0, 3 and 2; the king at index 1 wins, since the ace is of
    // another suit, so seat 0 takes it: (2 + 3 - 1) mod 4 = 0. The standard game uses
    // PhaseWeGathering even for seat 3; in the partnership game seats 1 and 3 give
    // PhaseTheyGathering.
    const TrickCase cases[] = {
        {"5C KC AH 2C", 2, false, 0, 1, PhaseWeGathering},
        {"5C KC AH 2C", 3, true, 1, 1, PhaseTheyGathering},
        {"9D 2D QD AS", 1, true, 2, 2, PhaseWeGathering},
        {"2H 3H 4H AH", 3, true, 3, 3, PhaseTheyGathering},
        {"KS 2C 3D 4H", 0, false, 3, 0, PhaseWeGathering},
    };
    for (const TrickCase& c : cases) {
        SCOPED_TRACE(c.table);
        StartFreshState({.Partnership = c.partnership});
        LayTable(c.table);
        G.CurrentSeat = c.fourthSeat;
        // ResolveTrick acts on the fourth arrival and sets the count back to 0 for the next trick.
        G.TrickArrivals = 4;
        ResolveTrick();
        EXPECT_EQ(G.TrickWinner, c.winner);
        EXPECT_EQ(G.GatherIndex, c.gatherIndex);
        EXPECT_EQ(G.CurrentSeat, c.winner);
        EXPECT_EQ(G.GamePhase, c.phase);
        EXPECT_EQ(G.TrickArrivals, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(G.TableCards[i].Collected);
    }
}

TEST(TrickRules, NoWinnerBeforeTheFourthCard) {
    StartFreshState();
    LayTable("5C KC AH");
    G.GamePhase = PhaseNormalPlay;
    G.CurrentSeat = 1;
    G.TrickArrivals = 3;
    ResolveTrick();
    EXPECT_EQ(G.GamePhase, PhaseNormalPlay);
    EXPECT_EQ(G.CurrentSeat, 1);
    EXPECT_FALSE(G.TableCards[0].Collected);
}

TEST(TrickRules, APlayedCardMovesFromTheHandToTheTable) {
    StartFreshState();
    GiveSeat(2, "4C 9H KS");
    G.CurrentSeat = 2;
    CardSprite& played = G.Hand2[1];
    played.X = 370.5f;
    played.Y = 170.25f;
    played.SpotIndex = 2;
    // Copy first, remove second: removing hides the sprite and sends it back to its home place, so
    // the 370.5 would be lost.
    AddToTable(played);
    RemoveFromHand(played);

    ASSERT_EQ(G.TableCount, 1);
    EXPECT_EQ(G.TableCards[0].Card, Card("9H"));
    EXPECT_EQ(G.TableCards[0].X, 370.5f);
    EXPECT_TRUE(G.TableCards[0].Visible);
    EXPECT_TRUE(G.TableCards[0].FaceUp);
    EXPECT_TRUE(G.TrickSpot[2].Used);
    EXPECT_EQ(G.TableIdCount, 1);
    EXPECT_EQ(G.TableCardIds[0], Card("9H"));
    EXPECT_TRUE(G.HeartsBroken);
    // The hand keeps a gap; its card list closes up.
    EXPECT_FALSE(played.Visible);
    EXPECT_EQ(played.X, static_cast<float>(played.HomeX));
    EXPECT_EQ(G.HandCount2, 2);
    EXPECT_EQ(G.HandCards2[0], Card("4C"));
    // From now on slot and list positions differ: KS stays in slot 2 but is list entry 1.
    EXPECT_EQ(G.HandCards2[1], Card("KS"));
    EXPECT_TRUE(G.Hand2[2].Visible);
}

} // namespace
