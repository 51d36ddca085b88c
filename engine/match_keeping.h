#pragma once
// The match kept in the player's state folder while it is played, and the statistics counted
// when it ends. Nothing happens unless G.KeepMatch; a file that cannot be written is said once
// on stderr and the game plays on.

#include "rules/match_statistics.h"

#include <string>

// The files, in the state folder of the XDG base directories ("" when there is none).
std::string SavedMatchPath();
std::string StatisticsPath();

// What the state folder holds when the program starts: no saved match, one to go on with, or
// one refused (moved aside to "match.bad", with the reason). Stray temporaries of writers that
// were killed are removed first.
struct SavedMatchLook {
    enum { None, Found, Refused } Kind = None;
    std::string Text; // the saved match as it goes into G.MatchToContinue
    std::string Why;  // what was wrong with a refused one
};
SavedMatchLook LookForSavedMatch();

// The statistics kept so far. A file that cannot be read is moved aside (`why` then says what
// was wrong with it) and the statistics start again; none at all are empty.
Statistics ReadStatistics(std::string& why);
// Writes them; false with `error` set when they could not be written.
bool WriteStatistics(const Statistics& statistics, std::string& error);

// At a deal's start, before its cards are shuffled: goes on with G.MatchToContinue when there is
// one, gives a new match its id, and saves the match.
void KeepMatchAtDealStart();
// Once a deal is scored: adds it to the player's tally; saves the match, or, when it is over,
// counts it in the statistics and removes the saved match.
void KeepMatchAfterDeal();
