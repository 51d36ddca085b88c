#pragma once
// The expert computer players in the running game. A decision is searched on a thread of its
// own, on a copy of the state, while the frames go on: cards keep flying and the keys answer.
// The phase machine and the hint ask each frame whether the answer has come. A search ends by
// itself at its deadline with the best choice of the deals played so far; one that is no longer
// wanted is told to stop and never read, so leaving the game never waits for it.

#include "ai/expert_player.h"

#include <array>
#include <functional>

enum class ExpertQuestion { Play, Pass };

struct ExpertAnswer {
    int Card = 0;              // the card to play
    std::array<int, 3> Pass{}; // the hand positions to pass
};

// How long one decision may take.
inline constexpr std::chrono::milliseconds ExpertDeadline{1000};

// Starts the search for the seat on a copy of G, unless that very question is being answered.
// A different question asked before drops.
void AskExpert(ExpertQuestion question, int seat);
// True, with the answer, once the search for that question has ended; the question is then
// forgotten. False while it runs or when it was never asked.
bool TakeExpertAnswer(ExpertQuestion question, int seat, ExpertAnswer& answer);
// Whether that question is asked and not yet taken.
bool ExpertAsked(ExpertQuestion question, int seat);
// Drops the question asked, if any: its search is told to stop.
void ForgetExpertQuestion();

// What the worker runs: the expert's own search unless a test puts another in.
using ExpertSearch =
    std::function<ExpertAnswer(const GameState&, ExpertQuestion, int seat, const ExpertLimits&)>;
void UseExpertSearch(ExpertSearch search);
ExpertAnswer SearchAsTheExpert(const GameState& g, ExpertQuestion question, int seat,
                               const ExpertLimits& limits);
