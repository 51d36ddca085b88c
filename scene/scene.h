#pragma once
// Everything of one frame that lies on the table: the won tricks, the trick, the four hands with
// the pass marks and the keyboard's focus, the deck, the score page after a deal, the clock and the
// corner caption.

#include "scene/table_caption.h"

#include <array>
#include <cstdint>

// Draws the scene into the back buffer over the background the frame has drawn. Reads the game
// state; changes nothing but the back buffer and the positions of the fonts it writes with.
// Parts of a card that the next card of its hand or pile hides are not drawn at all; the
// picture is the same as drawing every card whole in turn.
void DrawTable();
// The background the frame starts with. The score sheet draws its own, over everything: then
// there is nothing to draw first.
void DrawBackdrop();

// The clock's text for a local time: "hh:mm AM" or "hh:mm PM" on the 12-hour clock (the hour 0
// shows as 12), ended by a NUL.
using ClockText = std::array<char, 9>;
void FormatClock(int hour, int minute, ClockText& text);

// How one sprite looks on the table: where it is drawn and with which picture.
struct SpriteLook {
    int X = 0;
    int Y = 0;
    int Card = 0;
    bool Visible = false;
    bool FaceUp = false;
    bool Selected = false;

    bool operator==(const SpriteLook&) const = default;
};

// Everything DrawTable's picture depends on, so that a frame that would look exactly like the
// last one drawn can be left undrawn. It holds every sprite the scene may draw, by seat as the
// scene draws the hands (more than the scene draws: a change to a card out of sight costs one
// frame drawn in vain, never a frame missed), the counts that choose them, the score sheet's
// numbers and the clock's minute.
struct SceneSignature {
    std::array<std::array<SpriteLook, 13>, 4> Hands{};
    std::array<SpriteLook, 36> Table{};
    std::array<SpriteLook, 53> Deck{};
    std::array<std::array<SpriteLook, 53>, 4> Piles{};
    std::array<int, 4> PileCounts{};
    int TableCount = 0;
    int DeckTop = 0;
    int FocusSlot = -1;
    bool StandardGame = false;
    bool ScorePage = false;
    int HistoryCount = 0;
    std::array<int, 4> MatchScores{};
    int64_t ClockMinute = 0;
    uint64_t TableInfo = 0; // the names, scores and notes on the table; 0 while they are off

    bool operator==(const SceneSignature&) const = default;
};

// Fills `signature` from the game state and the clock; allocates nothing.
void TakeSceneSignature(SceneSignature& signature);
