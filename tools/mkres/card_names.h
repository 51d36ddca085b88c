#pragma once
// Card ids 0..51 run ace, two, ..., king, four suits each in the order clubs, diamonds, hearts,
// spades; the game reads the faces by these file names.

#include <string>

std::string CardFileName(int cardId);  // "AC.BMP", "10C.BMP", "KS.BMP"
std::string CardElementId(int cardId); // "1_club", "10_club", "king_spade": the SVG decks' ids

inline constexpr int CardCount = 52;
