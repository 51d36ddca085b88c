#pragma once
// The points of a card, tricks into piles, the points of a deal, the match totals, the history
// and the match end.

// Under the options in play: a heart one, the queen of spades 13, the jack of diamonds minus 10
// where that option is on (never in the Koupes game), every other card none.
int CardPoints(int card);

void MoveTrickToPile();
void MoveTrickToTheirPile();
void CompactTable();
void CountTeamPoints();
void CountDealPoints();
// What the end of a deal sounds like: the intro again before the next deal, or the match's
// end. The rules only say which; the phase machine plays it.
enum class DealEndTune { None, NextDeal, MatchWon, MatchLost };

// Once all 52 cards are played: the score page, and the deal scored. None before that.
DealEndTune CheckDealOver();
DealEndTune ScoreDeal();
void ResetMatchLimit();
