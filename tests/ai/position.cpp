/*
 * Fills the global game state G, or a separate HandView, from short card lists. Every list goes
 * through Cards and Card, which look names up in G's image names, so FreshGame has to run first.
 */
#include "position.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// "QS" is looked up as "QS.BMP". An unknown name fails the test but still returns 0, so the caller
// carries on with card 0.
int Card(std::string_view name) {
    const std::string file = std::string(name) + ".BMP";
    for (int id = 0; id < 52; ++id)
        if (G.CardImageName[id] == file) return id;
    ADD_FAILURE() << "no card named " << name;
    return 0;
}

std::vector<int> Cards(std::string_view list) {
    std::vector<int> ids;
    std::istringstream words{std::string(list)};
    std::string word;
    while (words >> word)
        ids.push_back(Card(word));
    return ids;
}

void FreshGame() {
    G = GameState{};
    // The names are part of G, so they have to be built after the assignment above has wiped them.
    BuildCardImageNames();
    G.StandardGame = true;
}

void LayTable(std::string_view cards) {
    G.TableCount = 0;
    for (int id : Cards(cards)) {
        CardSprite& sprite = G.TableCards[G.TableCount++];
        sprite.Card = id;
        sprite.Visible = true;
        sprite.FaceUp = true;
    }
}

// Adds to what the pile already holds, whereas LayTable starts the trick afresh.
void LayTaken(std::string_view cards, int pile) {
    for (int id : Cards(cards)) {
        CardSprite& sprite = PileOf(pile)[PileCountOf(pile)++];
        sprite.Card = id;
        sprite.Visible = true;
        TakenOf(pile)[TakenCountOf(pile)++] = id;
    }
}

HandView MakeHand(std::string_view cards, int& n) {
    HandView hand{};
    n = 0;
    for (int id : Cards(cards))
        hand[n++].Card = id;
    return hand;
}

void GiveSeat(int seat, std::string_view cards) {
    HandSlots& slots = *HandOfSeat(seat);
    // The list has room for 16 ids, so a seat can be given no more than that.
    std::array<int, 16>& list = *HandCardsOfSeat(seat);
    int& count = *HandCountOfSeat(seat);
    count = 0;
    for (int id : Cards(cards)) {
        slots[count].Card = id;
        slots[count].Visible = true;
        list[count] = id;
        ++count;
    }
}
