#pragma once
// The four card decks of the options dialog, top to bottom as the dialog lists them.

#include <array>

struct DeckChoice {
    const char* Button;      // the option button's name
    const char* Caption;     // "&&" shows as one "&"
    const char* Description; // the line under the button
    const char* Folder;      // DeckFolder: where the deck's cards are unpacked
    const char* ScreenMode;  // ScreenModeName: "800x600", or "" for the 1024x768 table
    const char* Picture;     // the sample card shown while the deck is chosen
    int PictureWidth;
    int PictureHeight;
};

inline constexpr std::array<DeckChoice, 4> DeckChoices{{
    {"Option4", "Graphica Cavalier (Made in Canada) [800x600 resolution]",
     "French suited deck (standard pattern).", "Royal", "800x600", "deck_Royal.png", 121, 150},
    {"Option2", "A.Camoin && Cie cards (Made in EU) [800x600 resolution]",
     "French suited deck (Paris pattern).", "Roya2", "800x600", "deck_Roya2.png", 109, 159},
    {"Option3", "L.Biermans S.A. Casino 230 (Made in EU) [800x600 resolution]",
     "French suited deck.", "Roya3", "800x600", "deck_Roya3.png", 111, 157},
    {"Option1", "Altenburg Stralsunder (Used) [1024x768 resolution]",
     "Old German-made French deck of early 1900's.", "Alten", "", "deck_Alten.png", 121, 150},
}};
