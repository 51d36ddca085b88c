#include "ai/pass_choice.h"

#include "support/state_setup.h"

#include <gtest/gtest.h>

namespace {

class PassChoice : public ::testing::Test {
  protected:
    void SetUp() override { StartFreshState(); }
};

struct PassCase {
    const char* hand; // thirteen cards in slot order
    std::array<int, 13> ratings;
    std::array<int, 3> positions; // first, second, third place
};

const PassCase PassCases[] = {
    // The queen of spades takes the first place when met, is pushed back by the ace of diamonds,
    // and the king and queen of diamonds push the king of hearts and then the queen out.
    {"AC 7C 3C KH 10H 4H QS 5S AD KD QD 9D 2D",
     {102, 0, 0, 2000, 256, 2, 16, 0, 96, 77, 61, 8, 0},
     {8, 9, 10}},
    // Met last, the queen stays in front.
    {"AC 7C 3C KH 10H 4H 5S AD KD QD 9D 2D QS",
     {102, 0, 0, 2000, 256, 2, 0, 96, 77, 61, 8, 0, 16},
     {12, 3, 4}},
    // The lone ace of hearts rates 5000 and is still pushed out by the queen and two aces.
    {"AH QS AC AD 2H 3H 4C 5C 6D 7D 8S 9S 10C",
     {5000, 16, 102, 96, 0, 0, 0, 0, 0, 0, 2, 2, 5},
     {2, 3, 1}},
    // Equal ratings go to the later position.
    {"2H 3H 4H 2C 3C 4C 2D 3D 4D 2S 3S 4S 5S",
     {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {2, 12, 11}},
    // Aces and kings: a held ace keeps the king at base x 0.8, a missing one leaves base x 0.4.
    {"AH KH AD KD AC AS 2C 3C 4C 5S 6S 7D 8D",
     {5000, 4000, 96, 77, 102, 100, 0, 0, 0, 0, 0, 1, 2},
     {0, 1, 4}},
    {"KH KD 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC",
     {2000, 38, 2, 2, 3, 3, 4, 5, 7, 8, 10, 13, 16},
     {0, 1, 12}},
    // A lone two of hearts: 5000 x 0.4^12 is below one half.
    {"2H AC KC QC JC 10C 9C 8C 7C 6C 5C 4C 3C",
     {0, 102, 82, 65, 52, 42, 33, 27, 21, 17, 14, 11, 9},
     {1, 2, 3}},
};

TEST_F(PassChoice, RatingsOfWholeHands) {
    for (const PassCase& c : PassCases) {
        SCOPED_TRACE(c.hand);
        int n = 0;
        const HandView hand = MakeHand(c.hand, n);
        ASSERT_EQ(n, 13);
        const std::array<int, 16> ratings = RatePassCards(hand);
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(ratings[i], c.ratings[i]) << "position " << i;
        for (int i = 13; i < 16; ++i)
            EXPECT_EQ(ratings[i], 0);
    }
}

TEST_F(PassChoice, ChosenPositionsAndCardsGoIntoTheSeatsRow) {
    for (int seat = 0; seat < 4; ++seat) {
        for (const PassCase& c : PassCases) {
            SCOPED_TRACE(std::string(c.hand) + " seat " + std::to_string(seat));
            StartFreshState();
            GiveSeat(seat, c.hand);
            const std::vector<int> cards = Cards(c.hand);
            int asked = seat;
            ChoosePassCards(G, asked);
            const std::array<int, 14>& row = G.SeatInfo[seat];
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(row[9 + k], c.positions[k]);
                EXPECT_EQ(row[5 + k], cards[c.positions[k]]);
            }
            for (int other = 0; other < 5; ++other) {
                if (other != seat) {
                    EXPECT_EQ(G.SeatInfo[other], (std::array<int, 14>{}));
                }
            }
            EXPECT_EQ(row[8], 0);
            EXPECT_EQ(row[4], 0);
            EXPECT_EQ(row[12], 0);
        }
    }
}

TEST_F(PassChoice, FindHandCardLooksAtPositionsZeroToTwelveOnly) {
    int n = 0;
    HandView hand = MakeHand("5D 7H 5D", n);
    hand[12].Card = Card("QS");
    hand[13].Card = Card("KS");
    struct Case {
        int strength;
        Suit suit;
        int position;
    };
    const Case cases[] = {
        {3, Suit::Diamonds, 0}, // five of diamonds: the first of two
        {5, Suit::Hearts, 1},   // seven of hearts
        {10, Suit::Spades, 12}, // queen of spades in the last position looked at
        {11, Suit::Spades, -1}, // king of spades lies beyond it
        {3, Suit::Hearts, -1},  // five of hearts: right strength, wrong suit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strength << "/" << SuitNumber(c.suit));
        EXPECT_EQ(FindHandCard(c.strength, c.suit, hand), c.position);
    }
}

} // namespace
