#pragma once
// A fresh game with chosen options, and table positions built from short card lists such as
// "QS AD 2H 10C": the rank as on the card face (A, 2..10, J, Q, K), then the suit letter.

#include "engine/game_state.h"

#include <string>
#include <string_view>
#include <vector>

struct GameOptions {
    bool Partnership = false;
    bool Koupes = false;
    bool JackOfDiamonds = false;
    bool SlowerCardSpeed = false;
    std::string ScreenModeName = "800x600";
    // The height of the deck's cards; 0 for the one the table's size suggests (151 or 196).
    int CardHeight = 0;
};

// G from scratch with the options stored, the layout set up, the card height of the deck
// (the one given, or "Royal" at 800x600 and the fourth deck otherwise) and the card tables
// built, as the options dialog and the image loading leave it.
void StartFreshGame(const GameOptions& options = {});

int Card(std::string_view name);
std::vector<int> Cards(std::string_view list);

// The seat's hand as after the deal: visible slots 0..n-1 at their home positions, the card
// list, the count; every later slot empty.
void GiveSeat(int seat, std::string_view cards);
// The trick so far, in the order played, as if the seats before CurrentSeat had played it.
void LayTable(std::string_view cards);
// Completed tricks in a pile and a taken list: the same number in the standard game; the
// partnership game keeps "They" in pile 2 and taken list 1.
void LayTaken(std::string_view cards, int pile, int taken);
inline void LayTaken(std::string_view cards, int n) {
    LayTaken(cards, n, n);
}
