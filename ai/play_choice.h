#pragma once
// The card a computer seat plays: one rating per card, the first highest wins.

#include "ai/card_ratings.h"
#include "ai/hand_queries.h"

// The seed player's card for computer seats 1..3 of the state; 0 for any other seat.
int ChooseComputerCard(const GameState& g, int seat);
// The same choice for any seat, the human's included (a search plays every seat with it).
int ChooseCardForSeat(const GameState& g, int seat);
int ChoosePlayStandard(const GameState& g, int n, const HandView& hand);
int ChoosePlayPartnership(const GameState& g, int n, const HandView& hand);

// The ratings the two choices above pick from, forbidden cards already pushed down.
CardRatings RatePlayStandard(const GameState& g, int n, const HandView& hand);
CardRatings RatePlayPartnership(const GameState& g, int n, const HandView& hand);
