/*
 * Splits a card id into rank (id / 4 + 1) and suit (id % 4) and spells the two in either naming
 * scheme.
 */
#include "tools/mkres/card_names.h"

namespace {
constexpr const char* SuitLetters[4] = {"C", "D", "H", "S"};
constexpr const char* SuitIds[4] = {"club", "diamond", "heart", "spade"};
} // namespace

// Id 38 has rank 10 and suit 2, hence "10H.BMP".
std::string CardFileName(int cardId) {
    const int rank = cardId / 4 + 1;
    std::string r = rank == 1    ? "A"
                    : rank == 11 ? "J"
                    : rank == 12 ? "Q"
                    : rank == 13 ? "K"
                                 : std::to_string(rank);
    return r + SuitLetters[cardId % 4] + ".BMP";
}

// The ace has no word here and stays "1".
std::string CardElementId(int cardId) {
    const int rank = cardId / 4 + 1;
    std::string r = rank == 11   ? "jack"
                    : rank == 12 ? "queen"
                    : rank == 13 ? "king"
                                 : std::to_string(rank);
    return r + "_" + SuitIds[cardId % 4];
}
