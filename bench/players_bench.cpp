// The computer players' choices, and whole deals without any drawing.

#include "ai/pass_choice.h"
#include "ai/play_choice.h"
#include "engine/phase_machine.h"
#include "support/match_driver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Position {
    GameState State;
    int Seat = 0;
};

int SeatBefore(int seat) {
    return seat == 0 ? 3 : seat - 1;
}

// Positions met in real deals of both games: every moment a computer seat is about to choose
// its pass, or the card it plays.
struct Positions {
    std::vector<Position> Pass;
    std::vector<Position> Play;
};

const Positions& MetPositions() {
    static const Positions positions = [] {
        Positions p;
        for (const bool partnership : {false, true}) {
            MatchDriver driver(11, {.Partnership = partnership});
            int deals = 0;
            while (deals < 4) {
                const bool wasOnScorePage = G.GamePhase == PhaseEndOfMatch;
                if (!AnyCardMoving() && !G.WaitingForHuman && SeatBefore(G.CurrentSeat) != 0) {
                    const int seat = SeatBefore(G.CurrentSeat);
                    if (G.GamePhase == PhaseSelectDiscard) p.Pass.push_back({G, seat});
                    if (G.GamePhase == PhaseNormalPlay) p.Play.push_back({G, seat});
                }
                driver.Frame();
                if (!wasOnScorePage && G.GamePhase == PhaseEndOfMatch) ++deals;
            }
        }
        return p;
    }();
    return positions;
}

// Each position in turn, a batch of choices at each; only the choosing is timed.
template <typename Choose>
void ChoiceBenchmark(benchmark::State& state, const std::vector<Position>& positions,
                     Choose choose) {
    if (positions.empty()) {
        state.SkipWithError("no positions met");
        return;
    }
    // Many choices at each position, so that setting the position up costs little beside them.
    constexpr int Batch = 2000;
    std::size_t next = 0;
    for (auto _ : state) {
        const Position& position = positions[next++ % positions.size()];
        G = position.State;
        G.CurrentSeat = position.Seat;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < Batch; ++i) {
            int seat = position.Seat;
            benchmark::DoNotOptimize(choose(seat));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["choices"] = Batch;
}

void BM_ChoosePassCards(benchmark::State& state) {
    ChoiceBenchmark(state, MetPositions().Pass, [](int& seat) {
        ChoosePassCards(G, seat);
        return G.SeatInfo[seat][5];
    });
}

void BM_ChooseComputerCard(benchmark::State& state) {
    ChoiceBenchmark(state, MetPositions().Play,
                    [](int& seat) { return ChooseComputerCard(G, seat); });
}

// One deal per iteration, the scripted player included: dealing, passing, thirteen tricks, the
// score page and the click that leaves it.
void BM_HeadlessDeal(benchmark::State& state) {
    MatchDriver driver(5, {});
    int64_t frames = 0;
    for (auto _ : state) {
        while (G.GamePhase != PhaseEndOfMatch) {
            driver.Frame();
            ++frames;
        }
        while (G.GamePhase == PhaseEndOfMatch) {
            driver.Frame();
            ++frames;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_ChoosePassCards)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ChooseComputerCard)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HeadlessDeal)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
