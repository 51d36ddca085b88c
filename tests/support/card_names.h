#pragma once
// Cards named as on their faces, the way the tests write positions: "QS AD 2H 10C", the rank
// (A, 2..10, J, Q, K) followed by the suit letter. The names are read from the game's own card
// tables, so BuildCardImageNames must have run.

#include <string_view>
#include <vector>

// The card with this name. A name no card has throws std::invalid_argument naming it, so a
// typo stops the test where it is written rather than playing some other card.
int Card(std::string_view name);
// The cards of a list of names separated by blanks, in order.
std::vector<int> Cards(std::string_view list);
