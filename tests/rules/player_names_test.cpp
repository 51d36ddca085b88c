/*
 * Checks the fixed name list and the draw of three players' names from it. A draw is steered by
 * Randomize and leaves its result in the global G, so the seed decides the names.
 */
#include "rules/player_names.h"

#include "rules/game_state.h"
#include "rules/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(PlayerNames, ThirtyDifferentNamesOfFourCharacters) {
    const std::set<std::string> different(PlayerNames.begin(), PlayerNames.end());
    EXPECT_EQ(different.size(), PlayerNames.size());
    for (const std::string& name : PlayerNames)
        EXPECT_EQ(name.size(), 4u) << '"' << name << '"';
    struct Case {
        int index;
        const char* name;
    };
    // Shorter names are filled up with blanks at the end to four characters, so Ed takes two.
    const Case cases[] = {{0, "Mia "}, {4, "Jack"}, {18, "Cary"}, {27, "Ed  "}, {29, "Gas "}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerNames[c.index], c.name);
}

TEST(PickPlayerNames, ThreeDifferentNamesFromTheListEveryNameInEveryPlace) {
    std::array<std::set<std::string>, 3> seenInPlace;
    // With thirty names, 2000 seeds give a name about 67 chances per place. The seeds are fixed,
    // so the outcome is the same on every run.
    for (uint32_t seed = 0; seed < 2000; ++seed) {
        G = GameState{};
        Randomize(seed);
        PickPlayerNames();
        const std::string names[3] = {G.PlayerName1, G.PlayerName2, G.PlayerName3};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NE(std::find(PlayerNames.begin(), PlayerNames.end(), names[k]),
                      PlayerNames.end())
                << seed;
            seenInPlace[k].insert(names[k]);
        }
        ASSERT_NE(names[0], names[1]) << seed;
        ASSERT_NE(names[0], names[2]) << seed;
        ASSERT_NE(names[1], names[2]) << seed;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(seenInPlace[k].size(), PlayerNames.size()) << k;
}

TEST(PickPlayerNames, TheSameSeedGivesTheSameNames) {
    G = GameState{};
    Randomize(42);
    PickPlayerNames();
    const std::string first[3] = {G.PlayerName1, G.PlayerName2, G.PlayerName3};
    // G isn't reset here: the names already in it must not influence the second draw.
    Randomize(42);
    PickPlayerNames();
    EXPECT_EQ(G.PlayerName1, first[0]);
    EXPECT_EQ(G.PlayerName2, first[1]);
    EXPECT_EQ(G.PlayerName3, first[2]);
}

} // namespace
