#pragma once
// The points of a card, tricks into piles, the points of a deal, the match totals, the history
// and the match end.

#include "rules/game_state.h"

#include <array>

// Under the options in play: a heart one, the queen of spades 13, the jack of diamonds minus 10
// where that option is on (never in the Koupes game), every other card none.
int CardPoints(const GameState& g, int card);
// The points of taken list n as the cards count them: 26 is a moon, whatever the scoring then
// makes of it.
int TakenPoints(const GameState& g, int n);

void MoveTrickToPile();
void MoveTrickToTheirPile();
void CompactTable();
void CountTeamPoints();
void CountDealPoints();
// A seat's points of a standard deal from the points it took: all 26 are rewarded with minus 26.
int StandardDealPoints(int taken);
// The two teams' points from what each took: a team that takes every point gives all 26 to the
// other.
std::array<int, 2> TeamDealPoints(int we, int they);
// What the end of a deal sounds like: the intro again before the next deal, or the match's
// end. The rules only say which; the phase machine plays it.
enum class DealEndTune { None, NextDeal, MatchWon, MatchLost };

// Once all 52 cards are played: the score page, and the deal scored. None before that.
DealEndTune CheckDealOver();
DealEndTune ScoreDeal();
void ResetMatchLimit();
