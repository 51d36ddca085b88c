#pragma once
// How the player has been doing, per variant: what every finished match adds, and the small
// versioned text the statistics are kept in, read back field by field.

#include "rules/game_state.h"

#include <map>
#include <string>

struct VariantRecord {
    int Played = 0;
    int Won = 0;
    int Deals = 0;
    int Points = 0; // summed over the deals, for the mean per deal
    int MoonsBy = 0;
    int MoonsAgainst = 0;
    int Best = 0;  // the lowest match total, once a match was played
    int Worst = 0; // the highest

    bool operator==(const VariantRecord&) const = default;
};

struct Statistics {
    std::string LastCounted; // the id of the last match counted, so that none counts twice
    std::map<std::string, VariantRecord> Variants; // by VariantKey

    bool operator==(const Statistics&) const = default;
};

inline constexpr const char* StatisticsFormatLine = "hearts-statistics 1";

// Adds the match that just ended in G (its variant, result, total and tally) unless it was the
// last one counted; false when it was.
bool CountFinishedMatch(Statistics& statistics);
// The mean points per deal, 0 before any deal.
float MeanPointsPerDeal(const VariantRecord& record);

std::string FormatStatistics(const Statistics& statistics);
// False with `why` in a few words for anything FormatStatistics would not write.
bool ParseStatistics(const std::string& text, Statistics& statistics, std::string& why);
