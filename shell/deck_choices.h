#pragma once
// The card decks of the options dialog, top to bottom as the dialog lists them: the deck table
// that the build writes from tools/mkres/decks.conf.

#include "generated/deck_table.h"

using DeckChoice = DeckFacts;
inline constexpr const auto& DeckChoices = DeckTable;
