#pragma once
// A deal played on a state alone, without flights, as the phase machine plays it: a card leaves
// its seat's list, joins the trick and breaks hearts; the fourth card sends the trick to its
// winner's pile and taken list (the team's in the partnership game). Only what the rules and the
// players read is kept: card ids, counts, the broken hearts and who played what.

#include "rules/game_state.h"

#include <array>

// Plays the card from the seat's list. CurrentSeat becomes the seat to play next: the next seat
// in turn order, or the winner once the trick is complete.
void PlayCardWithoutFlight(GameState& g, int seat, int card);
// The seat holding the two of clubs, who leads the deal's first trick (0 when none does).
int SeatHoldingTwoOfClubs(const GameState& g);
// The deal's points per list as the scoring counts them from the taken lists: per seat in the
// standard game, per team (lists 0 and 1) in the partnership game; taking every point scored as
// the rules score it.
std::array<int, 4> DealPointsOnState(const GameState& g);
