#pragma once
// Names and scores on the table: each seat's name with its match total and the points it took
// in this deal, the seat whose turn it is in the turn's colour, the pass prompt with the number
// of marks, and one line under the player's hand for what the player must know now (paused,
// who shot the moon, why a card was refused, where the pass goes). Placed from the table's
// layout values in the gaps between the places where cards rest, never over one.

#include "platform/dx_types.h"

#include <array>
#include <cstdint>
#include <string>

// The cells of the table's fonts: a glyph every 17 pixels, 19 wide and 27 high.
inline constexpr int LabelGlyphWidth = 19;
inline constexpr int LabelGlyphHeight = 27;
inline constexpr int LabelAdvance = LabelGlyphWidth - 2;

// How long the taker of a trick and the reason for a refused card stay on the table.
inline constexpr int32_t TrickNoteMs = 2000;
inline constexpr int32_t RefusalNoteMs = 2500;

struct TableLabel {
    int X = 0;
    int Y = 0;
    bool Turn = false; // written in the turn's colour
    std::string Text;
};

// Every label of one frame. The texts keep their buffers from frame to frame.
struct TableLabels {
    std::array<TableLabel, 8> Labels;
    int Count = 0;

    TableLabels() {
        for (TableLabel& label : Labels)
            label.Text.reserve(32);
    }
};

// The labels for the game state at tick `now`, with the game paused by the player or not.
// Reads G and its layout values; needs no window. On the score page only the line under the
// hand is written.
void BuildTableLabels(TableLabels& labels, int32_t now, bool paused);

// Where a label's glyphs are drawn.
DxRect LabelBox(const TableLabel& label);

// The seat whose card or pass the table waits for, or that leads next; -1 while nobody is to act
// (the deal, the exchange of the passed cards, the score page).
int SeatToAct();

// The slots of the player's hand holding the cards received in this deal's pass, marked until
// the player's first card; their number. None while the hand is being sorted.
int ReceivedSlots(std::array<int, 3>& slots);

// Draws the labels and the received cards' marks onto the back buffer (nothing while the option
// is off). `paused`: the player has paused the game.
void DrawTableInfo(bool paused);

// A number that changes with anything DrawTableInfo would draw differently; 0 while the option
// is off.
uint64_t TableInfoSignature(bool paused);
