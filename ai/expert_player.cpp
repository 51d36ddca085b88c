#include "ai/expert_player.h"

#include "ai/expert_worlds.h"
#include "ai/legal_plays.h"
#include "ai/pass_choice.h"
#include "ai/play_choice.h"
#include "rules/flightless_play.h"
#include "rules/pass_direction.h"
#include "rules/pass_exchange.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <vector>

namespace {

// Play-outs per card, shared among the legal cards, each card seen in this many deals at least
// and at most.
constexpr int PlayOutsPerCard = 360;
constexpr int FewestWorlds = 16;
constexpr int MostWorlds = 64;

// The pass is found by halving: every set of three cards in a few deals, then the best of them
// in more, and so on. Each round: the deals added, and how many sets go on to the next.
struct PassRound {
    int Worlds;
    int Kept;
};
constexpr PassRound PassRounds[] = {{2, 40}, {6, 12}, {16, 4}, {24, 1}};
constexpr PassRound QuickPassRounds[] = {{1, 4}, {1, 1}};
constexpr int QuickWorlds = 2;

// A deal's points, all of them taken in a moon (and scored minus that, or to the other team).
constexpr int EveryPoint = 26;

constexpr int PassedCardColumn = 5;
constexpr int PassedSlotColumn = 9;

// The state the play-outs run on, a copy of the real one, and the parts of it a play-out
// changes as they stood at the decision, to start every play-out from.
class Board {
  public:
    explicit Board(const GameState& g) : Sim(std::make_unique<GameState>(g)) {
        for (int n = 0; n < 4; ++n) {
            PileCounts[n] = PileCountOf(g, n);
            TakenCounts[n] = TakenCountOf(g, n);
        }
        TableCount = g.TableCount;
        TableIdCount = g.TableIdCount;
        for (int i = 0; i < 4; ++i)
            Table[i] = g.TableCards[i].Card;
        HeartsBroken = g.HeartsBroken;
        PlayedBy = g.PlayedBySeat;
        PlayedCount = g.PlayedCount;
    }

    // As before the pass: nothing played, nothing taken.
    void StartDeal() {
        PileCounts = {};
        TakenCounts = {};
        TableCount = 0;
        TableIdCount = 0;
        HeartsBroken = false;
        PlayedBy = {};
        PlayedCount = 0;
    }

    GameState& Restore(const World& world) {
        GameState& g = *Sim;
        for (int s = 0; s < 4; ++s) {
            *HandCardsOfSeat(g, s) = world.Cards[s];
            *HandCountOfSeat(g, s) = world.Count[s];
        }
        for (int n = 0; n < 4; ++n) {
            PileCountOf(g, n) = PileCounts[n];
            TakenCountOf(g, n) = TakenCounts[n];
        }
        g.TableCount = TableCount;
        g.TableIdCount = TableIdCount;
        for (int i = 0; i < 4; ++i)
            g.TableCards[i].Card = Table[i];
        g.HeartsBroken = HeartsBroken;
        g.PlayedBySeat = PlayedBy;
        g.PlayedCount = PlayedCount;
        return g;
    }

    // Every seat's slots hold its cards of the world in order, as before the pass.
    GameState& RestoreSlots(const World& world) {
        GameState& g = Restore(world);
        for (int s = 0; s < 4; ++s) {
            HandSlots& slots = *HandOfSeat(g, s);
            for (int k = 0; k < CardsPerHandSlots; ++k) {
                slots[k].Card = world.Cards[s][k];
                slots[k].Visible = k < world.Count[s];
            }
        }
        return g;
    }

  private:
    static constexpr int CardsPerHandSlots = 13;
    std::unique_ptr<GameState> Sim;
    std::array<int, 4> PileCounts{};
    std::array<int, 4> TakenCounts{};
    int TableCount = 0;
    int TableIdCount = 0;
    std::array<int, 4> Table{};
    bool HeartsBroken = false;
    std::array<int, 52> PlayedBy{};
    int PlayedCount = 0;
};

bool ShouldStop(const ExpertLimits& limits) {
    if (limits.Cancel != nullptr && limits.Cancel->load(std::memory_order_relaxed)) return true;
    return limits.Deadline != std::chrono::steady_clock::time_point::max() &&
           std::chrono::steady_clock::now() >= limits.Deadline;
}

// The rest of the deal, every seat played by the game's own player.
void PlayOut(GameState& g) {
    for (;;) {
        const int seat = g.CurrentSeat;
        if (*HandCountOfSeat(g, seat) == 0) return;
        PlayCardWithoutFlight(g, seat, ChooseCardForSeat(g, seat));
    }
}

// Higher is better for the seat: fewer of its own points (in the partnership game its team's)
// less the given share of the others' mean (the other team's), in whole numbers (a point is 300,
// or 100 for a team) so that equal results stay equal and the first of them is chosen.
int64_t ResultFor(const GameState& g, int seat, const ExpertStyle& style, int othersPercent) {
    const std::array<int, 4> points = DealPointsOnState(g);
    if (!g.StandardGame) {
        const int team = seat % 2;
        const int64_t moon = points[team] == EveryPoint ? style.OthersMoonPoints : 0;
        return -100 * (points[team] + moon) + othersPercent * int64_t{points[1 - team]};
    }
    int64_t others = 0, moon = 0;
    for (int n = 0; n < 4; ++n) {
        if (n == seat) continue;
        others += points[n];
        moon += points[n] == -EveryPoint ? style.OthersMoonPoints : 0;
    }
    const int64_t own = points[seat] == -EveryPoint ? style.OwnMoonPoints : points[seat];
    return -300 * (own + moon) + othersPercent * others;
}

// The first of the highest totals.
int FirstBest(const int64_t* totals, int n) {
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (totals[i] > totals[best]) best = i;
    return best;
}

} // namespace

ExpertStyle StyleForTable(const GameState& g) {
    // Seats 1-3 are experts, so every seat has two of them among its opponents at least. The
    // partnership game's rules charge a moon to the other team already, and counting it twice
    // measured worse there.
    ExpertStyle style;
    if (!g.ExpertPlayers || !g.StandardGame) return style;
    style.OthersMoonPoints = EveryPoint;
    style.OwnMoonPoints = EveryPoint;
    return style;
}

int ChooseExpertCard(const GameState& g, int seat, uint32_t seed, const ExpertLimits& limits) {
    return ChooseExpertCard(g, seat, seed, limits, StyleForTable(g));
}

std::array<int, 3> ChooseExpertPass(const GameState& g, int seat, uint32_t seed,
                                    const ExpertLimits& limits) {
    return ChooseExpertPass(g, seat, seed, limits, StyleForTable(g));
}

int ChooseExpertCard(const GameState& g, int seat, uint32_t seed, const ExpertLimits& limits,
                     const ExpertStyle& style) {
    std::array<int, 16> legal{};
    const int m = LegalPlays(g, seat, legal);
    if (m <= 1) return m == 1 ? legal[0] : ChooseCardForSeat(g, seat);

    const WorldSampler sampler(KnowledgeInPlay(g, seat));
    Board board(g);
    std::mt19937 rng(seed);
    const int worlds =
        limits.Quick ? QuickWorlds : std::clamp(PlayOutsPerCard / m, FewestWorlds, MostWorlds);
    std::array<int64_t, 16> totals{};
    World world;
    int played = 0;
    for (; played < worlds && !ShouldStop(limits); ++played) {
        sampler.Draw(rng, world);
        for (int c = 0; c < m; ++c) {
            GameState& sim = board.Restore(world);
            PlayCardWithoutFlight(sim, seat, legal[c]);
            PlayOut(sim);
            totals[c] += ResultFor(sim, seat, style, style.PlayOthersPercent);
        }
    }
    if (played == 0) return ChooseCardForSeat(g, seat);
    return legal[FirstBest(totals.data(), m)];
}

std::array<int, 3> ChooseExpertPass(const GameState& g, int seat, uint32_t seed,
                                    const ExpertLimits& limits, const ExpertStyle& style) {
    struct Candidate {
        std::array<int, 3> Positions;
        int64_t Total = 0;
    };
    std::vector<Candidate> live;
    for (int a = 0; a < 13; ++a)
        for (int b = a + 1; b < 13; ++b)
            for (int c = b + 1; c < 13; ++c)
                live.push_back({{a, b, c}});

    const WorldSampler sampler(KnowledgeBeforePass(g, seat));
    Board board(g);
    board.StartDeal();
    std::mt19937 rng(seed);
    World world;
    const std::array<int, 16>& own = *HandCardsOfSeat(g, seat);
    std::array<std::array<int, 14>, 5> rows{};
    int played = 0;
    const std::span<const PassRound> rounds = limits.Quick
                                                  ? std::span<const PassRound>(QuickPassRounds)
                                                  : std::span<const PassRound>(PassRounds);
    for (const PassRound& round : rounds) {
        for (int w = 0; w < round.Worlds && !ShouldStop(limits); ++w, ++played) {
            sampler.Draw(rng, world);
            // The others pass as the game's players do, whatever this seat passes.
            GameState& before = board.RestoreSlots(world);
            for (int s = 0; s < 4; ++s)
                if (s != seat) ChoosePassCards(before, s);
            rows = before.SeatInfo;
            for (Candidate& candidate : live) {
                GameState& sim = board.RestoreSlots(world);
                sim.SeatInfo = rows;
                for (int k = 0; k < 3; ++k) {
                    sim.SeatInfo[seat][PassedSlotColumn + k] = candidate.Positions[k];
                    sim.SeatInfo[seat][PassedCardColumn + k] = own[candidate.Positions[k]];
                }
                ExchangePassesOnState(sim, ReceiverOffset(CurrentPassDirection(sim)));
                sim.CurrentSeat = SeatHoldingTwoOfClubs(sim);
                PlayOut(sim);
                candidate.Total += ResultFor(sim, seat, style, style.PassOthersPercent);
            }
        }
        // Best first, equal totals in the order the sets were made (hand order).
        std::stable_sort(live.begin(), live.end(),
                         [](const Candidate& x, const Candidate& y) { return x.Total > y.Total; });
        if (ShouldStop(limits)) break;
        live.resize(std::min<size_t>(live.size(), static_cast<size_t>(round.Kept)));
    }
    if (played == 0) {
        GameState copy = g;
        ChoosePassCards(copy, seat);
        const std::array<int, 14>& row = copy.SeatInfo[seat];
        return {row[PassedSlotColumn], row[PassedSlotColumn + 1], row[PassedSlotColumn + 2]};
    }
    return live.front().Positions;
}

void WriteExpertPass(GameState& g, int seat, const std::array<int, 3>& positions) {
    std::array<int, 14>& row = g.SeatInfo[seat];
    const HandSlots& slots = *HandOfSeat(g, seat);
    for (int k = 0; k < 3; ++k) {
        row[PassedSlotColumn + k] = positions[k];
        row[PassedCardColumn + k] = slots[positions[k]].Card;
    }
}

uint32_t ExpertSeed(const GameState& g, int seat) {
    // FNV-1a over the seat, its cards and the cards on the table.
    uint32_t h = 2166136261u;
    const auto mix = [&h](int v) {
        h ^= static_cast<uint32_t>(v);
        h *= 16777619u;
    };
    mix(seat);
    mix(g.PlayedCount);
    const std::array<int, 16>& cards = *HandCardsOfSeat(g, seat);
    for (int i = 0; i < *HandCountOfSeat(g, seat); ++i)
        mix(cards[i]);
    for (int i = 0; i < g.TableCount; ++i)
        mix(g.TableCards[i].Card);
    return h;
}
