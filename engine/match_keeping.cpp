/*
 * Keeps a running match on disk so that a later start can go on with it, and counts finished
 * matches into the statistics. LookForSavedMatch checks the file and hands its text on;
 * KeepMatchAtDealStart takes that text from G.MatchToContinue, parses it again and restores it.
 * From then on the start and the scoring of each deal write the whole match anew, until its end
 * counts it and removes the file.
 */
#include "engine/match_keeping.h"

#include "resources/player_files.h"
#include "rules/card_queries.h"
#include "rules/game_state.h"
#include "rules/match_statistics.h"
#include "rules/random.h"
#include "rules/saved_match.h"
#include "rules/scoring.h"

#include <cstdio>
#include <random>

namespace {

// Thirteen hearts at 1 and the queen of spades at 13 make 26.
constexpr int MoonPoints = 26;

std::string NewMatchId() {
    // Not from the game's generator: keeping the match must not change the cards.
    std::random_device device;
    // Two 32-bit numbers of eight hex digits each fill 16 characters; the 17th holds the closing
    // zero.
    char id[17];
    std::snprintf(id, sizeof id, "%08x%08x", device(), device());
    return id;
}

void SayCannotSave(const std::string& why) {
    if (G.MatchSaveFailed) return;
    G.MatchSaveFailed = true;
    std::fprintf(stderr, "hearts: the match cannot be saved (%s); the game plays on.\n",
                 why.c_str());
}

void SaveMatch() {
    std::string error;
    if (!MakePrivateFolder(StateFolder(), error) ||
        !WriteFileAtomically(SavedMatchPath(), FormatMatch(CaptureMatch()), error))
        SayCannotSave(error);
}

void TallyDeal() {
    G.Tally.Deals += 1;
    // The row just written: the player's (or the player's team's) points of the deal.
    const int row = G.HistoryCount - 1;
    // With no history yet the row is -1, and the points stay as they are.
    if (row >= 0) G.Tally.Points += G.ScoreHistory0[row];
    // In both games list 0 is the player's side, so a moon in any other list counts against it.
    const int lists = G.StandardGame ? 4 : 2;
    for (int n = 0; n < lists; ++n)
        if (TakenPoints(G, n) == MoonPoints) (n == 0 ? G.Tally.MoonsBy : G.Tally.MoonsAgainst) += 1;
}

void CountInStatistics() {
    std::string why, error;
    Statistics statistics = ReadStatistics(why);
    if (!why.empty())
        std::fprintf(stderr, "hearts: the statistics could not be read (%s); they start again.\n",
                     why.c_str());
    if (CountFinishedMatch(statistics) && !WriteStatistics(statistics, error)) SayCannotSave(error);
}

} // namespace

std::string SavedMatchPath() {
    const std::string folder = StateFolder();
    // An empty folder must give an empty path: with the name added it would become "/match" at the
    // root.
    return folder.empty() ? "" : folder + "/match";
}

std::string StatisticsPath() {
    const std::string folder = StateFolder();
    return folder.empty() ? "" : folder + "/statistics";
}

Statistics ReadStatistics(std::string& why) {
    // Callers take a non-empty reason as the sign of a refused file, so an old one must not
    // remain.
    why.clear();
    Statistics statistics;
    std::string text;
    const std::string path = StatisticsPath();
    if (path.empty()) return statistics;
    switch (ReadPlayerFile(path, text, why)) {
    case ReadOutcome::Missing:
        return statistics;
    case ReadOutcome::Read:
        if (ParseStatistics(text, statistics, why)) return statistics;
        break;
    case ReadOutcome::Refused:
        break;
    }
    // Reached by a refused file and by one that was read but did not parse.
    MoveAside(path);
    return Statistics{};
}

bool WriteStatistics(const Statistics& statistics, std::string& error) {
    return MakePrivateFolder(StateFolder(), error) &&
           WriteFileAtomically(StatisticsPath(), FormatStatistics(statistics), error);
}

SavedMatchLook LookForSavedMatch() {
    SavedMatchLook look;
    const std::string path = SavedMatchPath();
    if (path.empty()) return look;
    RemoveStrayTemporaries(StateFolder());
    SavedMatch match;
    switch (ReadPlayerFile(path, look.Text, look.Why)) {
    case ReadOutcome::Missing:
        return look;
    case ReadOutcome::Read:
        // The parsed match serves only as a check here and is dropped.
        if (ParseMatch(look.Text, match, look.Why)) {
            look.Kind = SavedMatchLook::Found;
            return look;
        }
        break;
    case ReadOutcome::Refused:
        break;
    }
    look.Kind = SavedMatchLook::Refused;
    // The text of a refused match must not go on to G.MatchToContinue.
    look.Text.clear();
    const bool moved = MoveAside(path);
    std::fprintf(stderr, "hearts: the saved match could not be read (%s); %s %s.bad.\n",
                 look.Why.c_str(), moved ? "moved to" : "it could not be moved to", path.c_str());
    return look;
}

void KeepMatchAtDealStart() {
    if (!G.KeepMatch) return;
    if (!G.MatchToContinue.empty()) {
        SavedMatch match;
        std::string why;
        // The generator comes first: if its state is not accepted, RestoreMatch is not called and
        // a new match can begin.
        if (ParseMatch(G.MatchToContinue, match, why) && SetRandomState(match.Random))
            RestoreMatch(match);
        // Cleared even when nothing was restored, or the next deal would go back to the same text.
        G.MatchToContinue.clear();
    }
    if (G.MatchId.empty()) {
        G.MatchId = NewMatchId();
        G.Tally = PlayerTally{};
    }
    SaveMatch();
}

void KeepMatchAfterDeal() {
    if (!G.KeepMatch) return;
    // Must come before the end of the match resets the tally, or the last deal would fall to the
    // next match.
    TallyDeal();
    if (!G.NewMatchPending) {
        SaveMatch();
        return;
    }
    // Counted before the saved match goes: a kill between the two counts it again never, as
    // the statistics remember the match's id.
    CountInStatistics();
    RemovePlayerFile(SavedMatchPath());
    // The empty id makes the next KeepMatchAtDealStart begin a new match.
    G.MatchId.clear();
    G.Tally = PlayerTally{};
}
