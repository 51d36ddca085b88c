/*
 * Checks how a computer seat rates its cards and which one it plays, in hand-built positions for
 * the standard and the partnership game. A table row goes through Check, which lays the position
 * out in the global G, compares the ratings, then the card chosen from the same hand, and last the
 * card ChooseComputerCard finds from the seat's own cards. The remaining tests cover that last
 * function alone: which seat and game it goes by, and that it leaves the state as it was.
 */
#include "ai/play_choice.h"

#include "support/state_setup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One position per row: the hand in slot order, the trick so far, earlier tricks in one pile,
// the options, then the ratings after the rules have forbidden cards, and the card played.
struct PlayCase {
    const char* what;
    const char* hand;
    const char* table = "";
    // Empty means the first trick is still open, and a lead must then be the two of clubs.
    const char* taken = "";
    bool heartsBroken = true;
    bool jackOfDiamonds = false;
    bool koupes = false;
    // One rating per card of the hand, in the same order; the highest is played, and the earlier
    // card on a tie.
    std::vector<float> ratings;
    const char* played;
};

// Far below the lowest rating of a permitted card in these tables, -3033.6, so a forbidden card
// loses to it.
constexpr float X = -150000; // forbidden

// StartFreshState resets the position, so it has to come before the options and cards.
void LayOut(const PlayCase& c, bool standard, int pile) {
    StartFreshState();
    G.StandardGame = standard;
    G.HeartsBroken = c.heartsBroken;
    G.JackOfDiamonds = c.jackOfDiamonds;
    G.KoupesGame = c.koupes;
    LayTable(c.table);
    LayTaken(c.taken, pile);
}

// The ratings, and the card that the seat to play actually chooses from its own card list.
void Check(const PlayCase& c, bool standard, int pile) {
    SCOPED_TRACE(c.what);
    LayOut(c, standard, pile);
    int n = 0;
    const HandView hand = MakeHand(c.hand, n);
    // A row with too few or too many ratings ends here, before the loop below could index past the
    // list. This leaves only Check, and the test goes on with the next row.
    ASSERT_EQ(static_cast<size_t>(n), c.ratings.size());
    const CardRatings ratings =
        standard ? RatePlayStandard(G, n, hand) : RatePlayPartnership(G, n, hand);
    for (int i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ(ratings[i].Rating, c.ratings[i]) << "entry " << i;

    const int played = Card(c.played);
    EXPECT_EQ(standard ? ChoosePlayStandard(G, n, hand) : ChoosePlayPartnership(G, n, hand),
              played);
    // Seat 3 now gets the same cards as its own. ChooseComputerCard is given no hand or game type,
    // so it must find both in G and still reach the same card.
    int seat = 3;
    GiveSeat(seat, c.hand);
    EXPECT_EQ(ChooseComputerCard(G, seat), played);
}

// The ratings can be followed by hand when the seat is void. Strength runs from 0 for a two to 12
// for an ace; a heart adds 50 and the queen of spades 650, so QS AD 2H rate 650 + 10 = 660, 12 and
// 50 + 0 = 50. Pairs of rows isolate one rule: the ace of spades rates -214.2 with the queen
// unseen and -14.2 with the queen in hand, so the risk costs 200; the queen of diamonds on the
// jack gains 10000, from -12.2 to 9987.8.
const PlayCase StandardCases[] = {
    {.what = "void in clubs, the queen of spades goes",
     .hand = "QS AD 2H",
     .table = "5C",
     .taken = "2C 3C 4C 6C",
     .ratings = {660, 12, 50},
     .played = "QS"},
    {.what = "the king would win a heart, the three ducks",
     .hand = "KH 3H 4C",
     .table = "10H",
     .taken = "2C 3C 4C 5C 6C 7C 8C 9C",
     .ratings = {-1063.2f, 53.2f, X},
     .played = "3H"},
    {.what = "last to play takes a clean trick with the highest-standing club",
     .hand = "AC KC 5D",
     .table = "2C 3C 4C",
     .taken = "9C 10C JC QC",
     .ratings = {20.8f, 17.8f, X},
     .played = "AC"},
    {.what = "last to play ducks under hearts on the table",
     .hand = "AH 4H",
     .table = "5H 2H 3H",
     .ratings = {-3033.6f, 52.4f},
     .played = "4H"},
    {.what = "the ace of spades risks the unseen queen",
     .hand = "AS KS 2D",
     .table = "5S",
     .ratings = {-214.2f, -11.2f, X},
     .played = "KS"},
    {.what = "no risk with the queen in hand, and the queen itself would win",
     .hand = "AS QS 2D",
     .table = "5S",
     .ratings = {-14.2f, -660.2f, X},
     .played = "AS"},
    {.what = "leading a heart without the ace of spades",
     .hand = "7H 3C 9D",
     .taken = "2C 4C 5C 6C",
     .ratings = {5, -3.4f, -7},
     .played = "7H"},
    {.what = "holding the ace of spades, hearts are not led",
     .hand = "7H 3C AS",
     .taken = "2C 4C 5C 6C",
     .ratings = {-15, -3.4f, -12},
     .played = "3C"},
    {.what = "hearts not broken",
     .hand = "7H 3C 9D",
     .taken = "2C 4C 5C 6C",
     .heartsBroken = false,
     .ratings = {X, -3.4f, -7},
     .played = "3C"},
    {.what = "hearts not broken, but nothing else held",
     .hand = "7H 8H 9H",
     .taken = "2C 4C 5C 6C",
     .heartsBroken = false,
     .ratings = {2.8f, 3.8f, 0.8f},
     .played = "8H"},
    {.what = "the queen of spades may be led after the first trick",
     .hand = "QS 5H",
     .taken = "2C 4C 5C 6C",
     .heartsBroken = false,
     .ratings = {-10, X},
     .played = "QS"},
    {.what = "the first trick is led with the two of clubs",
     .hand = "5D 2C KH QS",
     .ratings = {X, 0, X, X},
     .played = "2C"},
    {.what = "the jack of diamonds wins its own trick",
     .hand = "JD 3D AC",
     .table = "5D 9D",
     .jackOfDiamonds = true,
     .ratings = {487.7f, 4.3f, X},
     .played = "JD"},
    {.what = "the jack of diamonds cannot win and is kept",
     .hand = "JD 3D AC",
     .table = "5D QD 2D",
     .jackOfDiamonds = true,
     .ratings = {-488.6f, 3.4f, X},
     .played = "3D"},
    {.what = "the jack of diamonds on the table draws a winning card",
     .hand = "QD 2D",
     .table = "JD",
     .jackOfDiamonds = true,
     .ratings = {9987.8f, 2.2f},
     .played = "QD"},
    {.what = "the jack of diamonds counts nothing in the Koupes game",
     .hand = "QD 2D",
     .table = "JD",
     .jackOfDiamonds = true,
     .koupes = true,
     .ratings = {-12.2f, 2.2f},
     .played = "2D"},
    {.what = "equal ratings: the earlier card",
     .hand = "3C 3D",
     .taken = "2S 4S 5S 6S",
     .ratings = {-1, -1},
     .played = "3C"},
    {.what = "equal ratings: the earlier card, the other way round",
     .hand = "3D 3C",
     .taken = "2S 4S 5S 6S",
     .ratings = {-1, -1},
     .played = "3D"},
    {.what = "Koupes: hearts and the queen of spades are not led beside a club",
     .hand = "QS 5H 9C",
     .taken = "2C 3C 4C 6C",
     .koupes = true,
     .ratings = {X, X, -11.4f},
     .played = "9C"},
    {.what = "Koupes: with only hearts and the queen of spades, any of them",
     .hand = "QS 5H",
     .taken = "2C 3C 4C 6C",
     .heartsBroken = false,
     .koupes = true,
     .ratings = {-10, 7},
     .played = "5H"},
};

TEST(PlayStandard, WorkedPositions) {
    for (const PlayCase& c : StandardCases)
        Check(c, true, 1);
}

// Step by step the opening-lead rule depends on any trick being taken, not on who took it.
TEST(PlayStandard, SecondTrickIsFreeWhoeverTookTheFirst) {
    // The hand still holds the two of clubs after a taken trick, which real play can't reach. With
    // nothing taken the same hand must lead it, as a row above shows; here the five of diamonds
    // wins by -3 to -4.4 and only the unbroken heart stays forbidden.
    const PlayCase c{.what = "second trick",
                     .hand = "5D 2C KH QS",
                     .taken = "3C 4C 5C 6C",
                     .heartsBroken = false,
                     .ratings = {-3, -4.4f, X, -10},
                     .played = "5D"};
    for (int pile = 0; pile < 4; ++pile) {
        SCOPED_TRACE(pile);
        Check(c, true, pile);
    }
}

// Who is winning the trick decides the sign for a void hand. The partner sat two plays earlier, so
// in 5C 3C the five is the partner's and the queen of spades rates 10 - 650 = -640; in 5C 9C an
// opponent's nine is ahead and the same queen rates 10 + 650 = 660. With three cards down the
// partner's is the second one, as in 5C KC 7C.
const PlayCase PartnershipCases[] = {
    {.what = "the partner's five is winning: no points onto it",
     .hand = "QS 2D KH",
     .table = "5C 3C",
     .taken = "2C 4C 6C 8C",
     .ratings = {-640, 0, -39},
     .played = "2D"},
    {.what = "the opponent's nine is winning: the queen goes onto it",
     .hand = "QS 2D KH",
     .table = "5C 9C",
     .taken = "2C 4C 6C 8C",
     .ratings = {660, 0, 61},
     .played = "QS"},
    {.what = "last to play on the partner's winning king",
     .hand = "QS 2D KH",
     .table = "5C KC 7C",
     .taken = "2C 4C 6C 8C",
     .ratings = {-640, 0, -39},
     .played = "2D"},
    {.what = "last to play on the opponent's winning ace",
     .hand = "QS 2D KH",
     .table = "5C KC AC",
     .taken = "2C 4C 6C 8C",
     .ratings = {660, 0, 61},
     .played = "QS"},
    {.what = "second to play ducks with the three",
     .hand = "KC 3C 2D",
     .table = "5C",
     .taken = "2C 4C 6C 8C",
     .ratings = {-17.6f, 5.6f, X},
     .played = "3C"},
    {.what = "third to play over the partner: both clubs would win",
     .hand = "KC 7C",
     .table = "5C 3C",
     .taken = "2C 4C 6C 8C",
     .ratings = {-18.7f, -8.7f},
     .played = "7C"},
    {.what = "last to play takes a clean trick with the king",
     .hand = "KC 3C 2D",
     .table = "5C 10C QC",
     .taken = "2C 4C 6C 8C",
     .ratings = {19.8f, 7.8f, X},
     .played = "KC"},
    {.what = "last to play would take a heart with the king",
     .hand = "KC 3C",
     .table = "5C 2H QC",
     .taken = "2C 4C 6C 8C",
     .ratings = {-981.3f, 6.7f},
     .played = "3C"},
    {.what = "leading a low spade without the ace",
     .hand = "5S 3C 9D",
     .taken = "2C 4C 6C 8C",
     .ratings = {7, -3.4f, -7},
     .played = "5S"},
    {.what = "holding the ace of spades, spades are not led",
     .hand = "5S 3C AS",
     .taken = "2C 4C 6C 8C",
     .ratings = {-14.1f, -3.4f, -23.1f},
     .played = "3C"},
    {.what = "hearts keep their plain rating when leading",
     .hand = "7H 3C",
     .taken = "2C 4C 6C 8C",
     .ratings = {-5, -3.4f},
     .played = "3C"},
    {.what = "the first trick is led with the two of clubs",
     .hand = "5D 2C KH QS",
     .ratings = {X, 0, X, X},
     .played = "2C"},
    {.what = "suit is followed",
     .hand = "QS 4C",
     .table = "5C 9C",
     .taken = "2C 6C 7C 8C",
     .ratings = {X, 6.6f},
     .played = "4C"},
    {.what = "Koupes: the club is led",
     .hand = "QS 5H 9C",
     .taken = "2C 4C 6C 8C",
     .koupes = true,
     .ratings = {X, X, -11.4f},
     .played = "9C"},
};

TEST(PlayPartnership, WorkedPositions) {
    for (const PlayCase& c : PartnershipCases) {
        // The partnership game gathers tricks in piles 0 and 2, and earlier tricks of either team
        // must give the same ratings.
        Check(c, false, 0);
        Check(c, false, 2);
    }
}

TEST(ChooseComputerCard, AsksTheSeatsOwnCardsAndTheGameInPlay) {
    for (int seat = 1; seat <= 3; ++seat) {
        SCOPED_TRACE(seat);
        for (bool standard : {true, false}) {
            StartFreshState();
            G.StandardGame = standard;
            LayTable("5C 3C");
            LayTaken("2C 4C 6C 8C", 0);
            // Decoy hands: they can follow suit and hold neither QS nor 2D, so an answer taken
            // from the wrong seat shows. The asked seat's own hand must be given afterwards, as it
            // replaces the decoy.
            for (int other = 1; other <= 3; ++other)
                GiveSeat(other, "AC KC 2S");
            GiveSeat(seat, "QS 2D KH");
            int asked = seat;
            // The seat is void in clubs and the partner's five is winning. The standard game
            // throws the queen on it, the partnership game keeps points off and plays the two of
            // diamonds.
            EXPECT_EQ(ChooseComputerCard(G, asked), Card(standard ? "QS" : "2D"));
            EXPECT_EQ(asked, seat);
        }
    }
}

TEST(ChooseComputerCard, ChoosesNothingForTheHumanOrAnUnknownSeat) {
    StartFreshState();
    LayTable("5C");
    LayTaken("2C 3C 4C 6C");
    for (int seat : {0, 4, -1}) {
        // Seat 0 gets a hand from which the standard rules would choose the queen, so the 0 comes
        // from the seat number and not from a lack of cards.
        if (seat == 0) GiveSeat(0, "QS AD 2H");
        int asked = seat;
        EXPECT_EQ(ChooseComputerCard(G, asked), 0) << seat;
    }
}

TEST(ChooseComputerCard, ChangesNoState) {
    StartFreshState();
    LayTable("5C 9C");
    LayTaken("2C 4C 6C 8C", 2);
    GiveSeat(2, "QS 2D KH");
    const GameState before = G;
    int seat = 2;
    ChooseComputerCard(G, seat);
    EXPECT_EQ(G.HandCount2, before.HandCount2);
    EXPECT_EQ(G.HandCards2, before.HandCards2);
    EXPECT_EQ(G.TableCount, before.TableCount);
    EXPECT_EQ(G.PileCount2, before.PileCount2);
    EXPECT_EQ(G.HeartsBroken, before.HeartsBroken);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(G.Hand2[slot].Visible);
        EXPECT_FALSE(G.Hand2[slot].Moving);
    }
}

} // namespace
