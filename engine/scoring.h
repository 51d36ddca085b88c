#pragma once
// Tricks into piles, the points of a deal, the match totals, the history and the match end.

void MoveTrickToPile();
void MoveTrickToTheirPile();
void CompactTable();
void CountTeamPoints();
void CountDealPoints();
void CheckDealOver();
void ScoreDeal();
void ResetMatchLimit();
