/*
 * Covers the way points travel from a collected trick to the end of a match: cards move to a pile,
 * piles are counted into deal points, and deal points go into match totals that decide the result
 * text and the tune. The steps hand their results on through the global G, so a test first builds
 * the state a step needs and afterwards looks at the fields it changed.
 */
#include "rules/random.h"
#include "rules/scoring.h"
#include "support/state_setup.h"

#include <gtest/gtest.h>

namespace {

const std::string AllHearts = "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH";

struct DealCase {
    const char* what;
    bool jack;
    bool koupes;
    std::string taken[4];
    int points[4];
};

TEST(Scoring, CardPointsFollowTheOptions) {
    struct Case {
        const char* card;
        bool jackOfDiamonds;
        bool koupes;
        int points;
    };
    // The jack of diamonds is worth -10 only with its option on and Koupes off; the queen of
    // spades and the hearts count the same in both games.
    const Case cases[] = {
        {"JD", true, false, -10}, {"JD", false, false, 0}, {"JD", true, true, 0},
        {"KS", true, false, 0},   {"AS", false, false, 0}, {"QS", false, false, 13},
        {"QS", true, true, 13},   {"2H", false, false, 1}, {"AH", false, true, 1},
        {"QD", true, false, 0},   {"JH", true, false, 1},  {"10D", true, false, 0},
    };
    StartFreshState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        G.JackOfDiamonds = c.jackOfDiamonds;
        G.KoupesGame = c.koupes;
        EXPECT_EQ(CardPoints(G, Card(c.card)), c.points);
    }
}

TEST(Scoring, StandardDealPointsWithTheMoonAndTheJack) {
    // Taking 13 + 13 = 26 turns into -26 for that seat, and the others stay as they were. A jack
    // in the same pile makes 26 - 10 = 16, which is scored as it is; in another pile it leaves the
    // moon intact. In the Koupes row seat 2 lacks the two of hearts, so 13 + 12 = 25 stays
    // positive.
    const DealCase cases[] = {
        {"plain deal",
         false,
         false,
         {"2H 3H 4H 5H 6H", "QS 7H 8H", "2C", "9H 10H JH QH KH AH"},
         {5, 15, 0, 6}},
        {"moon", false, false, {"", "", "QS " + AllHearts, ""}, {0, 0, -26, 0}},
        {"moon, the jack elsewhere",
         true,
         false,
         {"JD", "", "QS " + AllHearts, ""},
         {-10, 0, -26, 0}},
        {"the jack spoils the moon",
         true,
         false,
         {"", "", "QS JD " + AllHearts, ""},
         {0, 0, 16, 0}},
        {"the jack is nothing in Koupes",
         true,
         true,
         {"JD 2H", "", "QS AH 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH", ""},
         {1, 0, 25, 0}},
    };
    for (const DealCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartFreshState({.Koupes = c.koupes, .JackOfDiamonds = c.jack});
        for (int n = 0; n < 4; ++n)
            LayTaken(c.taken[n], n);
        CountDealPoints();
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(DealPointsOf(n), c.points[n]) << "seat " << n;
    }
}

TEST(Scoring, PartnershipMoonGivesTheOtherTeam26) {
    // Here a moon gives the takers 0 and the other team 26, unlike the standard game's -26. An
    // ordinary split adds up to 26: 13 + 2 = 15 against 11.
    const struct {
        const char* we;
        const char* they;
        int wePoints, theyPoints;
    } cases[] = {
        {"QS 2H 3H", "4H 5H 6H 7H 8H 9H 10H JH QH KH AH", 15, 11},
        {"2C", "QS 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH", 26, 0},
        {"QS 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH", "2C", 0, 26},
    };
    for (const auto& c : cases) {
        StartFreshState({.Partnership = true});
        LayTaken(c.we, 0);
        LayTaken(c.they, 1);
        CountTeamPoints();
        EXPECT_EQ(G.DealPoints0, c.wePoints) << c.we;
        EXPECT_EQ(G.DealPoints1, c.theyPoints) << c.we;
    }
}

TEST(Scoring, StandardGameLeavesTeamPointsAlone) {
    StartFreshState();
    LayTaken("QS", 0);
    // A count would give 13 for the queen, so the 3 shows that the function did nothing.
    G.DealPoints0 = 3;
    CountTeamPoints();
    EXPECT_EQ(G.DealPoints0, 3);
}

TEST(Scoring, ACollectedTrickGoesToTheWinnersPile) {
    const struct {
        bool partnership;
        bool theirs;
        int winner;
        // The partnership teams gather in card piles 0 and 2, but their lists of taken cards are 0
        // and 1, so the two indexes differ for the other team.
        int pile;
        int taken;
    } cases[] = {{false, false, 3, 3, 3},
                 {false, false, 1, 1, 1},
                 {true, false, 2, 0, 0},
                 {true, true, 1, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pile);
        StartFreshState({.Partnership = c.partnership});
        LayTaken("2C 3C 4C 5C", c.pile, c.taken); // an earlier trick stays underneath
        LayTable("9H QS 2D KH");
        for (int i = 0; i < 4; ++i) {
            G.TableCards[i].FaceUp = false;
            G.TableCards[i].Collected = true;
            G.TableCards[i].SpotIndex = i;
            G.TrickSpot[i].Used = true;
        }
        G.TrickWinner = c.winner;
        if (c.theirs)
            MoveTrickToTheirPile();
        else
            MoveTrickToPile();
        // Compacting comes after the move, which needs the trick still on the table.
        CompactTable();

        ASSERT_EQ(PileCountOf(c.pile), 8);
        ASSERT_EQ(TakenCountOf(c.taken), 8);
        const std::vector<int> trick = Cards("9H QS 2D KH");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(PileOf(c.pile)[4 + i].Card, trick[i]);
            EXPECT_TRUE(PileOf(c.pile)[4 + i].Visible);
            EXPECT_FALSE(PileOf(c.pile)[4 + i].FaceUp);
            EXPECT_EQ(TakenOf(c.taken)[4 + i], trick[i]);
            EXPECT_FALSE(G.TrickSpot[i].Used);
            EXPECT_FALSE(G.TableCards[i].Collected);
        }
        EXPECT_EQ(G.TableCount, 0);
        EXPECT_EQ(G.TableIdCount, 0);
        // The partnership points are counted after every trick.
        if (c.partnership) {
            // 1 for 9H, 13 for QS, 0 for 2D and 1 for KH make 15; the clubs beneath add nothing.
            // The test itself asks for no count, so collecting the trick does it.
            EXPECT_EQ(DealPointsOf(c.taken), 15);
        }
    }
}

struct MatchEndCase {
    bool partnership;
    int totals[4];
    const char* result;
};

TEST(Scoring, TheMatchEndsWhenATotalPasses99) {
    // The limit must be passed, so four totals of 99 play on. A tie for the highest total with
    // seat 0 in it is lost, a tie for the lowest is won, and in the partnership game, where the
    // first two totals are the teams', 104 against 104 goes on.
    const MatchEndCase cases[] = {
        {false, {102, 40, 60, 70}, "We lost!"},
        {false, {30, 101, 50, 60}, "We Won!"},
        {false, {99, 99, 99, 99}, ""},
        {false, {50, 50, 101, 60}, "We Won!"},
        {false, {100, 100, 40, 50}, "We lost!"},
        {true, {104, 80, 0, 0}, "We lost!"},
        {true, {80, 104, 0, 0}, "We Won!"},
        {true, {104, 104, 0, 0}, ""},
        {true, {99, 40, 0, 0}, ""},
    };
    for (const MatchEndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totals[0] << " " << c.totals[1] << " " << c.totals[2]
                                        << " " << c.totals[3]);
        StartFreshState({.Partnership = c.partnership});
        G.MatchLimit = 99;
        for (int n = 0; n < 4; ++n)
            MatchScoreOf(n) = c.totals[n];
        // Old text, so an empty result proves that ScoreDeal cleared it.
        G.MatchResultText = "stale";
        const DealEndTune tune = ScoreDeal(); // nothing taken: the deal adds 0
        EXPECT_EQ(G.MatchResultText, c.result);
        EXPECT_EQ(G.NewMatchPending, std::string(c.result) != "");
        // The tune that goes with it: the intro before the next deal, or the match's end.
        const DealEndTune expected = std::string(c.result) == "We Won!"    ? DealEndTune::MatchWon
                                     : std::string(c.result) == "We lost!" ? DealEndTune::MatchLost
                                                                           : DealEndTune::NextDeal;
        EXPECT_EQ(tune, expected);
    }
}

TEST(Scoring, TheDealEndsWithTheFiftySecondCard) {
    StartFreshState();
    G.MatchLimit = 99;
    G.GamePhase = PhaseNormalPlay;
    G.PlayedCount = 51;
    EXPECT_EQ(CheckDealOver(), DealEndTune::None);
    EXPECT_EQ(G.GamePhase, PhaseNormalPlay);
    EXPECT_EQ(G.HistoryCount, 0);
    G.PlayedCount = 52;
    // PhaseEndOfMatch is entered at the end of a deal, even though no total has passed the limit
    // here.
    CheckDealOver();
    EXPECT_EQ(G.GamePhase, PhaseEndOfMatch);
    EXPECT_EQ(G.HistoryCount, 1);
}

} // namespace
