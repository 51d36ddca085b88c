#pragma once
// A fresh game state with chosen options, and positions built on it from short card lists such
// as "QS AD 2H 10C" (see card_names.h): the hands, the trick on the table and the piles of
// completed tricks. Nothing here lays out the table, so the rules and the computer players are
// tested on it without the floors that move and draw the cards.

#include "rules/game_state.h"
#include "support/card_names.h"

#include <cstdint>
#include <string>
#include <string_view>

struct GameOptions {
    bool Partnership = false;
    bool Koupes = false;
    bool JackOfDiamonds = false;
    bool SlowerCardSpeed = false;
    bool RotatePass = false;
    std::string ScreenModeName = "800x600";
    // The height of the deck's cards; 0 for the one the table's size suggests (151 or 196).
    int CardHeight = 0;
    // The match saved in the state folder as it is played, and the statistics counted.
    bool KeepMatch = false;
    // A saved match's text to go on with at the first deal, as after "Continue the match".
    std::string ContinueMatch = "";
};

// G from scratch with the options stored, the card height of the deck (the one given, or
// "Royal" at 800x600 and the fourth deck otherwise) and the card tables built; the table's
// layout values are left at zero.
void StartFreshState(const GameOptions& options = {});
// A deal shuffled by the seed (not by the game's generator) on the state as it is: every seat
// holding thirteen cards in its slots and card list.
void DealSeed(uint32_t seed);
inline void DealShuffledState(const GameOptions& options, uint32_t seed) {
    StartFreshState(options);
    DealSeed(seed);
}

// The seat's hand as after the deal: visible slots 0..n-1 at their home positions (face up for
// the human), the card list, the count; every later slot empty. At most thirteen cards.
void GiveSeat(int seat, std::string_view cards);
// The trick so far, in the order played, as if the seats before CurrentSeat had played it.
void LayTable(std::string_view cards);
// Completed tricks in a pile and a taken list: the same number in the standard game; the
// partnership game keeps "They" in pile 2 and taken list 1.
void LayTaken(std::string_view cards, int pile, int taken);
inline void LayTaken(std::string_view cards, int n = 0) {
    LayTaken(cards, n, n);
}
// The listed cards in the first slots of a hand that is nobody's, as the computer players'
// queries take one; n receives the count. The slots hold the card alone, neither visible nor
// placed.
HandSlots MakeHand(std::string_view cards, int& n);
