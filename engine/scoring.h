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
void CheckDealOver();
void ScoreDeal();
void ResetMatchLimit();
