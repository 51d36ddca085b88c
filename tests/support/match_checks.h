#pragma once
// Checks that hold after every frame of a match, and checks of what one frame changed.
// Each returns a description of what is wrong, or an empty string.

#include "support/match_driver.h"

#include <array>
#include <string>
#include <vector>

// Every card in exactly one place; card lists that match the visible slots; piles that match
// the taken lists.
std::string CheckTableInvariants();

// Follows a match frame by frame: pauses, passes, the hand re-order, the scoring of every deal,
// the totals, the history and the end of the match.
class MatchWatch {
  public:
    explicit MatchWatch(const GameOptions& options) : options_(options) {}

    // Call after every frame with the driver's record of it.
    std::string AfterFrame(const FrameRecord& record);

    int DealsScored() const { return dealsScored_; }
    int MatchesEnded() const { return matchesEnded_; }
    int Pauses() const { return pauses_; }
    int Reorders() const { return reorders_; }
    int RefusedClicks() const { return refusedClicks_; }
    int Unmarks() const { return unmarks_; }
    bool SawHistoryWrap() const { return sawHistoryWrap_; }

  private:
    std::string OnDealScored();
    std::string OnNewDeal();
    std::string OnPassOver();
    std::string PauseChecks(const FrameRecord& record);
    std::string ReorderChecks(const FrameRecord& record);
    std::string PassChecks(const FrameRecord& record);
    std::string PlayChecks();

    GameOptions options_;
    std::string phase_ = PhaseDealing;
    int playedCount_ = 0;
    int32_t pauseStart_ = 0;
    std::string resumePhase_;
    std::array<int, 4> totals_{};
    int historyRow_ = 0;
    bool matchOver_ = false;
    std::array<std::vector<int>, 4> handsBeforePass_;
    std::vector<int> humanPassed_;
    std::vector<int> handBeforeReorder_;
    std::array<std::vector<int>, 4> handsBefore_;
    bool heartsBrokenBefore_ = false;
    int lastPlayer_ = -1;
    int nextLeader_ = -1;

    int dealsScored_ = 0;
    int matchesEnded_ = 0;
    int pauses_ = 0;
    int reorders_ = 0;
    int refusedClicks_ = 0;
    int unmarks_ = 0;
    bool sawHistoryWrap_ = false;
};
