#pragma once
// Checks that hold after every frame of a match, and checks of what one frame changed.
// Each returns a description of what is wrong, or an empty string.

#include "rules/pass_direction.h"
#include "support/match_driver.h"

#include <array>
#include <string>
#include <vector>

// Every card in exactly one place; card lists that match the visible slots; piles that match
// the taken lists.
std::string CheckTableInvariants();

// Where one deal's passed cards were seen to go, by the deal's number in its match (1 the first).
struct PassSeen {
    int Match = 0;
    int Deal = 0;
    PassDirection Direction = PassDirection::Left;
    bool operator==(const PassSeen&) const = default;
};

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
    const std::vector<PassSeen>& PassesSeen() const { return passesSeen_; }

  private:
    std::string OnDealScored();
    std::string OnNewDeal();
    std::string OnPassOver();
    std::string OnPassLanded();
    std::string PauseChecks(const FrameRecord& record);
    std::string ReorderChecks(const FrameRecord& record);
    std::string PassChecks(const FrameRecord& record);
    std::string PlayChecks();
    std::string OnDealt();
    // Where this deal's cards should go, from the options and the deals the watch has seen.
    PassDirection ExpectedPass() const;
    void SeePass(PassDirection direction);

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
    int dealOfMatch_ = 1;
    std::vector<PassSeen> passesSeen_;
};
