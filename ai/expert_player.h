#pragma once
// The expert computer player: for each decision it draws deals the seat cannot tell from the
// real one, plays every candidate out to the end of the deal in each of them with the game's own
// players at every seat, and keeps the candidate with the fewest points on average (its own,
// in the partnership game its team's, a deal that takes every point counted as the rules score
// it). The pass is chosen the same way. Equal results go to the first candidate in hand order; the
// same seed gives the same choices. It reads only the state it is given and keeps its own random
// numbers.

#include "rules/game_state.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

struct ExpertLimits {
    // Once past it, the best candidate of the deals played so far is chosen.
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
    // Set from another thread to end the search at once (the result is then of no use).
    const std::atomic<bool>* Cancel = nullptr;
    // A few deals per decision instead of the player's full measure: for tests that play many
    // decisions and ask what is chosen, not how well.
    bool Quick = false;
};

// What a play-out's result is worth to the seat: its own points less this share (in percent) of
// the others' mean, one share for the card and one for the pass. Against the others' points,
// a deal that another seat takes whole costs the seat too, and keeping a hand for every point
// is worth less against a clean dodge.
// OthersMoonPoints: points the seat counts against itself when another seat (the other team)
// takes every point; the rules charge it nothing, but the shooter gains the whole deal on it.
struct ExpertStyle {
    int PlayOthersPercent = 0;
    int PassOthersPercent = 0;
    int OthersMoonPoints = 0;
    // What the seat's own moon is counted as in the standard scoring (the rules: minus 26).
    int OwnMoonPoints = -26;
};

// The card the seat plays now.
int ChooseExpertCard(const GameState& g, int seat, uint32_t seed, const ExpertLimits& limits = {},
                     const ExpertStyle& style = {});
// The three hand positions (0..12) the seat passes, in the order it would pick them.
std::array<int, 3> ChooseExpertPass(const GameState& g, int seat, uint32_t seed,
                                    const ExpertLimits& limits = {}, const ExpertStyle& style = {});
// As ChoosePassCards does: the chosen positions and their cards into the seat's row of SeatInfo.
void WriteExpertPass(GameState& g, int seat, const std::array<int, 3>& positions);
// A seed for one decision from what the seat sees, so that a game played again from the same
// deal makes the same choices.
uint32_t ExpertSeed(const GameState& g, int seat);
