#pragma once
// A match as the game keeps it between runs: everything the next deal is dealt from (the
// variant, the names, the totals and the history, where the deal starts and the random
// generator's state) and what the player's statistics gather over the match. Written as small
// versioned text, read back field by field: a file that could not come from a real match is
// refused with the reason in words.

#include "rules/game_state.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The options that make a variant, by the word the files use for each. A new rule option is
// one more line here: the saved match and the statistics key take it from this table.
struct VariantFlag {
    const char* Word;    // in the files
    const char* Caption; // on the statistics page
    bool GameState::*Flag;
    bool OnWhenFalse; // the flag says the opposite (StandardGame is on for a game without teams)
};
inline constexpr VariantFlag VariantFlags[] = {
    {"jack-of-diamonds", "Jack of Diamonds", &GameState::JackOfDiamonds, false},
    {"partnership", "Partnership", &GameState::StandardGame, true},
    {"koupes", "Koupes", &GameState::KoupesGame, false},
    {"expert", "Expert players", &GameState::ExpertPlayers, false},
    {"rotate-pass", "Rotating pass", &GameState::RotatePass, false},
};
using VariantSet = std::array<bool, std::size(VariantFlags)>;

VariantSet VariantOfGame(const GameState& state);
void SetVariantOfGame(const VariantSet& variant, GameState& state);
// "standard" for a game without any, else the words of the options on, joined by '+'.
std::string VariantKey(const VariantSet& variant);
// The key back, false for a key no variant has.
bool VariantOfKey(const std::string& key, VariantSet& variant);
// "Standard", or the captions joined by " + ".
std::string VariantCaption(const VariantSet& variant);

struct SavedMatch {
    std::string Id; // sixteen hex digits, the same for every save of one match
    VariantSet Variant{};
    std::array<std::string, 3> Names;
    std::array<int, 4> Totals{};
    std::vector<std::array<int, 4>> History; // the rows the score sheet shows
    bool FirstDealDone = false;
    int StartSeat = 0;
    PlayerTally Tally;
    std::string Random; // as RandomState writes it

    bool operator==(const SavedMatch&) const = default;
};

// The first line of every saved match.
inline constexpr const char* MatchFormatLine = "hearts-match 1";

std::string FormatMatch(const SavedMatch& match);
// False with `why` in a few words ("a total is impossible") for anything FormatMatch would not
// write for a match that is under way.
bool ParseMatch(const std::string& text, SavedMatch& match, std::string& why);

// The match in G as its next deal starts it (a full score sheet is empty by then), with the
// random generator's state now.
SavedMatch CaptureMatch();
// Puts the match into G; the generator is set by the caller (SetRandomState).
void RestoreMatch(const SavedMatch& match);
