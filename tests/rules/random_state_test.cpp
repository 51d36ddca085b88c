// The random generator's state taken out and put back: the draws go on exactly as they would
// have, and no text the generator could not have written is taken.

#include "rules/random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::array<float, 2000> Draws() {
    std::array<float, 2000> draws{};
    for (float& d : draws)
        d = Rnd();
    return draws;
}

TEST(RandomState, PutBackItDrawsExactlyWhatItWouldHaveDrawn) {
    Randomize(1234);
    // Part way through the generator's block of words, and across the next block.
    for (int i = 0; i < 700; ++i)
        Rnd();
    const std::string state = RandomState();
    const auto expected = Draws();
    Randomize(99);
    ASSERT_TRUE(SetRandomState(state));
    EXPECT_EQ(Draws(), expected);
    EXPECT_TRUE(IsRandomState(state));
}

TEST(RandomState, RefusesWhatTheGeneratorCouldNotHaveWritten) {
    Randomize(7);
    const std::string good = RandomState();
    // Every word of the state zero, the position in it (the last word) as it was.
    std::string zeros;
    for (std::size_t i = 0; i < good.size(); ++i)
        if (good[i] == ' ') zeros += "0 ";
    zeros += good.substr(good.rfind(' ') + 1);
    const std::string cases[] = {
        "",
        good.substr(0, good.rfind(' ')),            // one word short
        good + " 5",                                // one word more
        "x" + good.substr(1),                       // not a number
        "4294967296" + good.substr(good.find(' ')), // more than 32 bits
        " " + good,                                 // not as the generator writes blanks
        zeros,                                      // would draw zeros for ever
    };
    for (const std::string& bad : cases) {
        EXPECT_FALSE(IsRandomState(bad)) << bad.substr(0, 40);
        EXPECT_FALSE(SetRandomState(bad)) << bad.substr(0, 40);
    }
    // A refused state leaves the generator alone.
    Randomize(7);
    const auto expected = Draws();
    Randomize(7);
    SetRandomState(zeros);
    EXPECT_EQ(Draws(), expected);
}

} // namespace
