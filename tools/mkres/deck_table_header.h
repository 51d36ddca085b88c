#pragma once
// The deck table as a C++ header for the game and its tests: every fact of a deck that the
// options dialog, the image loading and the layout use, in the table's order.

#include "tools/mkres/deck_config.h"

#include <string>
#include <vector>

std::string DeckTableHeader(const std::vector<DeckRow>& decks);
