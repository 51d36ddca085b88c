#pragma once
// The expert computer player: for each decision it draws deals the seat cannot tell from the
// real one, plays every candidate out to the end of the deal in each of them with the game's own
// players at every seat, and keeps the candidate with the best mean result (see ExpertStyle).
// The pass is chosen the same way. Equal results go to the first candidate in hand order; the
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

// What a play-out's result is worth to the seat: its own points (in the partnership game its
// team's) less a share, in percent, of the others' mean (the other team's), one share for the
// card and one for the pass; a moon counted as given here instead of as the rules score it.
struct ExpertStyle {
    int PlayOthersPercent = 0;
    int PassOthersPercent = 0;
    // Counted against the seat when another seat (the other team) takes every point.
    int OthersMoonPoints = 0;
    // The seat's own moon in the standard scoring, where the rules give it minus 26.
    int OwnMoonPoints = -26;
};

// The style for the table the state describes. Against the game's own players, who never
// defend, a moon is worth what the rules give it. With experts among the opponents (seats 1-3
// when the state's ExpertPlayers is set) the play-outs, which see only the game's players,
// promise moons that an expert stops: there the seat neither plays for every point nor lets
// another take them (except in the partnership game, whose rules charge a moon to the other
// team already).
ExpertStyle StyleForTable(const GameState& g);

// The card the seat plays now.
int ChooseExpertCard(const GameState& g, int seat, uint32_t seed, const ExpertLimits& limits = {});
int ChooseExpertCard(const GameState& g, int seat, uint32_t seed, const ExpertLimits& limits,
                     const ExpertStyle& style);
// The three hand positions (0..12) the seat passes, in the order it would pick them.
std::array<int, 3> ChooseExpertPass(const GameState& g, int seat, uint32_t seed,
                                    const ExpertLimits& limits = {});
std::array<int, 3> ChooseExpertPass(const GameState& g, int seat, uint32_t seed,
                                    const ExpertLimits& limits, const ExpertStyle& style);
// As ChoosePassCards does: the chosen positions and their cards into the seat's row of SeatInfo.
void WriteExpertPass(GameState& g, int seat, const std::array<int, 3>& positions);
// A seed for one decision from what the seat sees, so that a game played again from the same
// deal makes the same choices.
uint32_t ExpertSeed(const GameState& g, int seat);
