#pragma once
// A whole match without a window: frames run as the game runs them, on a driven clock, and a
// scripted person plays the bottom seat with the mouse and the R key, or with the keyboard
// alone.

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

// How the person plays: pointing and clicking, or moving the focus frame with Left and Right
// and choosing with Enter (Backspace to take a mark back).
enum class PlayedBy { Mouse, Keyboard };

class MatchDriver {
  public:
    static constexpr int32_t FrameMs = 17;

    // Starts the game as the program does: options, layout, card tables, the random generator
    // seeded with `seed`, the match limit and names, and the first deal.
    MatchDriver(uint32_t seed, const GameOptions& options, PlayedBy hands = PlayedBy::Mouse);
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
    // What the person does to choose the card in `slot` (or to take its mark back): points and
    // clicks, or presses the key that brings the focus frame nearer, or chooses once it is there.
    FrameInput ActOn(int slot, bool unmark, FrameRecord& record);
    // Keys are pressed and let go: a frame with a play key down is followed by one without.
    FrameInput KeyTowards(int slot, bool unmark, FrameRecord& record);

    std::mt19937 person_;
    PlayedBy hands_;
    int32_t now_ = 100000;
    FrameRecord last_;
    int framesOnScorePage_ = 0;
    bool reorderTried_ = false;
    std::vector<int> passPlan_;
    bool unmarkPlanned_ = false;
    int dropped_ = -1; // the marked slot being taken back
    std::vector<int> playOrder_;
    size_t playNext_ = 0;
};
