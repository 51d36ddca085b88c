#pragma once
// Builds table positions for the computer players' tests from short card lists such as
// "QS AD 2H": rank as on the card face (A, 2..10, J, Q, K) followed by the suit letter.

#include "ai/hand_queries.h"

#include <string_view>
#include <vector>

int Card(std::string_view name);
std::vector<int> Cards(std::string_view list);

// A fresh game with the card tables built; every option off.
void FreshGame();

// The trick on the table, in the order played.
void LayTable(std::string_view cards);
// Completed tricks gathered into the pile with number `pile`.
void LayTaken(std::string_view cards, int pile = 0);

// A HandView of the listed cards; n receives the count.
HandView MakeHand(std::string_view cards, int& n);

// Gives a seat its card list and visible hand slots, as after a deal.
void GiveSeat(int seat, std::string_view cards);
