#pragma once
// Everything of one frame that lies on the table: the won tricks, the trick, the four hands with
// the pass marks, the deck, the score page after a deal, the clock and the corner caption.

#include <array>

// The corner caption, bottom left.
inline constexpr const char* TableCaption = "HEARTS 0.4.4";

// Draws the scene into the back buffer over the background the frame has drawn. Reads the game
// state; changes nothing but the back buffer and the positions of the fonts it writes with.
void DrawTable();

// The clock's text for a local time: "hh:mm AM" or "hh:mm PM" on the 12-hour clock (the hour 0
// shows as 12), ended by a NUL.
using ClockText = std::array<char, 9>;
void FormatClock(int hour, int minute, ClockText& text);
