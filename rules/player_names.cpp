/*
 * Draws three different names from the fixed list and stores them in G for the computer players.
 */
#include "rules/player_names.h"

#include "rules/game_state.h"
#include "rules/random.h"

#include <cmath>

// Every name takes exactly four characters on the score sheet; short ones are padded.
const std::array<std::string, 30> PlayerNames = {
    "Mia ", "Ian ", "Bob ", "Jim ", "Jack", "John", "Rick", "Tom ", "Eve ", "Liz ",
    "Mary", "Mike", "Sean", "Elsa", "Anne", "Nick", "Ted ", "Bill", "Cary", "Kate",
    "Pete", "Tim ", "Lena", "Greg", "Jill", "Dan ", "Stef", "Ed  ", "Jess", "Gas ",
};

namespace {
int DrawNameIndex() {
    // Rnd stays below 1, so with 30 names the index runs from 0 to 29; a draw of 0.5 gives 15.
    return static_cast<int>(std::floor(static_cast<float>(PlayerNames.size()) * Rnd()));
}
} // namespace

void PickPlayerNames() {
    const int r1 = DrawNameIndex();
    int r2 = DrawNameIndex();
    // Redraws until the index is new, which needs at least three entries in the list to end.
    while (r2 == r1)
        r2 = DrawNameIndex();
    int r3 = DrawNameIndex();
    while (r3 == r1 || r3 == r2)
        r3 = DrawNameIndex();
    G.PlayerName1 = PlayerNames[r1];
    G.PlayerName2 = PlayerNames[r2];
    G.PlayerName3 = PlayerNames[r3];
}
