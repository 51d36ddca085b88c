#pragma once
// The deals a seat cannot tell from the real one, given all it has seen: its own hand, the cards
// played and by whom, the cards it passed, and the suits each seat has shown it lacks by not
// following. Drawn uniformly among all such deals.

#include "rules/game_state.h"

#include <array>
#include <random>

inline constexpr int UnknownHolder = -1;
inline constexpr int PlayedAlready = -2;

struct SeatKnowledge {
    int Seat = 0;
    // The seat's own cards in hand order.
    std::array<int, 16> OwnCards{};
    int OwnCount = 0;
    // How many cards each seat holds now.
    std::array<int, 4> Count{};
    // Void[seat][suit number]: the seat did not follow that suit once.
    std::array<std::array<bool, 4>, 4> Void{};
    // The seat known to hold each card, UnknownHolder, or PlayedAlready.
    std::array<int, 52> Holder{};
};

// What the seat knows while the deal is played (the pass, if any, already made).
SeatKnowledge KnowledgeInPlay(const GameState& g, int seat);
// What the seat knows before the pass: its thirteen cards and nothing else.
SeatKnowledge KnowledgeBeforePass(const GameState& g, int seat);

// A drawn deal: every seat's card list, the seat's own in its hand order.
struct World {
    std::array<std::array<int, 16>, 4> Cards{};
    std::array<int, 4> Count{};
};

class WorldSampler {
  public:
    explicit WorldSampler(const SeatKnowledge& knowledge);
    void Draw(std::mt19937& rng, World& world) const;

  private:
    // Ways to hand out suits from `suit` on when the first two other seats can still take a and b
    // cards (the third what remains).
    double Ways(int suit, int a, int b) const;
    void CountWays();

    SeatKnowledge Known;
    std::array<int, 3> Others{};
    std::array<int, 3> Capacity{};
    std::array<std::array<int, 13>, 4> Unknown{}; // unknown cards per suit number
    std::array<int, 4> UnknownCount{};
    std::array<int, 5> RemainingFrom{}; // unknown cards in the suits from this one on
    std::array<std::array<std::array<double, 14>, 14>, 5> WaysTable{};
    bool HonourVoids = true;
};
