#pragma once
// A whole match without a window: frames run as the game runs them, on a driven clock, and a
// scripted person plays the bottom seat with the mouse and the R key.

#include "engine/frame_logic.h"
#include "support/game_setup.h"

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

// What happened around one frame, for the checks.
struct FrameRecord {
    int32_t Tick = 0;
    FrameInput Input;
    // The state the input met.
    std::string PhaseBefore;
    int CurrentSeatBefore = 0;
    int HandCount0Before = 0;
    bool MovingBefore = false;
    bool HumanDoneBefore = false;
    std::set<int> MarksBefore;
    // The slot the person aimed at with the left button, -1 none.
    int AimedSlot = -1;
    // Buttons held while a card moved or another seat was to act.
    bool StrayInput = false;
    // Set when a stray input changed the game.
    std::string Problem;
};

class MatchDriver {
  public:
    static constexpr int32_t FrameMs = 17;

    // Starts the game as the program does: options, layout, card tables, the random generator
    // seeded with `seed`, the match limit and names, and the first deal.
    MatchDriver(uint32_t seed, const GameOptions& options);
    // The clock is the real one again.
    ~MatchDriver();
    MatchDriver(const MatchDriver&) = delete;
    MatchDriver& operator=(const MatchDriver&) = delete;

    // One frame: the clock moves on, the person decides, the frame's logic runs.
    void Frame();
    const FrameRecord& Last() const { return last_; }
    int32_t Now() const { return now_; }

  private:
    FrameInput Decide(FrameRecord& record);
    FrameInput PassTurn(FrameRecord& record);
    FrameInput PlayTurn(FrameRecord& record);
    FrameInput StrayInput(FrameRecord& record);
    bool Chance(double p);
    int Below(int n);
    // A point on the part of a slot that the next visible slot does not cover.
    FrameInput PointAtStrip(int slot, bool atHome);

    std::mt19937 person_;
    int32_t now_ = 100000;
    FrameRecord last_;
    int framesOnScorePage_ = 0;
    bool reorderTried_ = false;
    std::vector<int> passPlan_;
    bool unmarkPlanned_ = false;
    std::vector<int> playOrder_;
    size_t playNext_ = 0;
};
