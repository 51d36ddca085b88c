// The expert player's strength, measured in duplicate: every deal is played twice with only seat
// 0's player changed (the game's own player, then the expert), the other seats the game's own
// players; and, for the ladder, once more with the game's player in seat 0 against three experts.
// Prints one line per variant; see docs/performance.md.
//
//   hearts_strength [--deals N] [--seed S] [--ladder-deals L] [--threads T] [--variant NAME]
//                   [--play-others P] [--pass-others P] [--others-moon M] [--own-moon M]
//                   [--processor-time]

#include "ai/expert_player.h"
#include "ai/pass_choice.h"
#include "ai/play_choice.h"
#include "rules/card_queries.h"
#include "rules/flightless_play.h"
#include "rules/pass_exchange.h"
#include "rules/trick_rules.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The three flags go into the game state in Deal. Standard also decides how the points are read in
// OpponentMoon and MatchesWon, and Koupes makes PlayDeal leave out the passing.
struct Variant {
    const char* Name;
    bool Standard;
    bool Jack;
    bool Koupes;
};
constexpr Variant Variants[] = {{"standard", true, false, false},
                                {"jack", true, true, false},
                                {"partnership", false, false, false},
                                {"koupes", true, false, true}};

using Clock = std::chrono::steady_clock;

// Holds the experts' decisions only; each worker thread fills its own and merges it at the end.
struct Timings {
    std::vector<double> Play, Pass; // milliseconds
    // The thread's processor time instead of the wall time: on a loaded machine the wall time
    // of a decision counts the other programs sharing its core.
    bool ProcessorTime = false;
};

// One deal's outcome: every list's points, as the scoring gives them.
using DealPoints = std::array<int, 4>;

// The whole state is reset first, so the cards depend on dealSeed alone and the same deal can be
// played again with other players. Seat s gets the 13 cards from deck[s * 13]: seat 2 has entries
// 26 to 38.
void Deal(GameState& g, const Variant& v, uint32_t dealSeed) {
    g = GameState{};
    g.SeatOfHand0 = 0;
    g.SeatOfHand1 = 1;
    g.SeatOfHand2 = 2;
    g.SeatOfHand3 = 3;
    g.StandardGame = v.Standard;
    g.JackOfDiamonds = v.Jack;
    g.KoupesGame = v.Koupes;
    std::array<int, 52> deck{};
    for (int i = 0; i < 52; ++i)
        deck[i] = i;
    // The generator's numbers are fixed by the standard, but std::shuffle's use of them is not:
    // another standard library may deal other cards from the same seed.
    std::mt19937 rng(dealSeed);
    std::shuffle(deck.begin(), deck.end(), rng);
    // Seat 0's hand is sorted, as the game sorts the human's: by suit, each from the ace down.
    std::sort(deck.begin(), deck.begin() + 13, [](int a, int b) {
        if (SuitOf(a) != SuitOf(b)) return SuitNumber(SuitOf(a)) < SuitNumber(SuitOf(b));
        return StrengthOf(a) > StrengthOf(b);
    });
    for (int s = 0; s < 4; ++s) {
        HandSlots& slots = *HandOfSeat(g, s);
        for (int k = 0; k < 13; ++k) {
            slots[k].Card = deck[s * 13 + k];
            slots[k].Visible = true;
        }
        RebuildHandCards(g, s);
    }
}

// Processor time used by the calling thread, in milliseconds: 2 s and 500,000,000 ns give 2500.
double ThreadProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs f once on either clock; f hands its result back through what it captures. With
// ProcessorTime, work that f gave to other threads would not be counted.
template <typename F> double TimeMs(const Timings& t, F f) {
    if (t.ProcessorTime) {
        const double start = ThreadProcessorMs();
        f();
        return ThreadProcessorMs() - start;
    }
    const Clock::time_point start = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Plays one deal to the end without drawing and returns its points. Every seat marked in expert
// decides by the expert's search, whose times are added to t; the others use the game's own
// choice.
DealPoints PlayDeal(const Variant& v, uint32_t dealSeed, std::array<bool, 4> expert,
                    const std::optional<ExpertStyle>& style, Timings& t) {
    GameState g;
    Deal(g, v, dealSeed);
    // As the game sets it: experts at seats 1-3, whom every expert then knows for experts.
    g.ExpertPlayers = expert[1] && expert[2] && expert[3];
    // Evaluated at each decision, so without a given style the table's style is worked out from
    // the state at that moment.
    const auto styleFor = [&] { return style ? *style : StyleForTable(g); };
    if (!v.Koupes) {
        for (int s = 0; s < 4; ++s) {
            if (!expert[s]) {
                ChoosePassCards(g, s);
                continue;
            }
            std::array<int, 3> positions{};
            // Only the search is timed; writing the chosen cards into the state is left out.
            t.Pass.push_back(TimeMs(
                t, [&] { positions = ChooseExpertPass(g, s, ExpertSeed(g, s), {}, styleFor()); }));
            WriteExpertPass(g, s, positions);
        }
        // The exchange waits until all four seats have chosen, so that each chooses from the hand
        // it was dealt.
        ExchangePassesOnState(g, LeftPassOffset);
    }
    // Looked up after the exchange, because the two of clubs may have been passed on.
    g.CurrentSeat = SeatHoldingTwoOfClubs(g);
    while (*HandCountOfSeat(g, g.CurrentSeat) > 0) {
        // Read anew for each card: the loop does not move the turn itself but leaves that to
        // PlayCardWithoutFlight.
        const int s = g.CurrentSeat;
        int card = 0;
        if (expert[s])
            t.Play.push_back(TimeMs(
                t, [&] { card = ChooseExpertCard(g, s, ExpertSeed(g, s), {}, styleFor()); }));
        else
            card = ChooseCardForSeat(g, s);
        PlayCardWithoutFlight(g, s, card);
    }
    return DealPointsOnState(g);
}

// Seat 0's points: its own, or its team's in the partnership game.
int SeatZeroPoints(const DealPoints& p) {
    return p[0];
}

// A moon shows as -26 on the shooter's list, so {0, -26, 0, 0} counts and seat 0's own {-26, 0, 0,
// 0} does not. In the partnership game lists 0 and 1 are the two teams, and the other team's moon
// is 26 to 0 against seat 0's.
bool OpponentMoon(const Variant& v, const DealPoints& p) {
    if (!v.Standard) return p[0] == 26 && p[1] == 0;
    return p[1] == -26 || p[2] == -26 || p[3] == -26;
}

// Matches played on from deal to deal as the game plays them, to a total over 99: the share
// seat 0 wins, and how many matches ended.
std::pair<double, int> MatchesWon(const Variant& v, const std::vector<DealPoints>& deals) {
    // The deals are added up in their order, and the totals start again after each finished match.
    // A match still open after the last deal is not counted.
    std::array<int, 4> total{};
    int won = 0, ended = 0;
    for (const DealPoints& p : deals) {
        for (int n = 0; n < 4; ++n)
            total[n] += p[n];
        if (v.Standard) {
            // A total of 99 plays on, 100 ends the match.
            const bool over = *std::max_element(total.begin(), total.end()) > 99;
            if (!over) continue;
            // A tie for the lowest total counts as won: 40, 40, 101, 60 is a win for seat 0.
            const bool someoneLower =
                total[1] < total[0] || total[2] < total[0] || total[3] < total[0];
            won += someoneLower ? 0 : 1;
        } else {
            // A team loses only when it is over 99 and also above the other: 105 to 98 ends the
            // match, 105 to 105 plays on.
            const bool weLose = total[0] > 99 && total[0] > total[1];
            const bool weWin = total[1] > 99 && total[1] > total[0];
            if (!weLose && !weWin) continue;
            won += weWin ? 1 : 0;
        }
        ++ended;
        total = {};
    }
    return {ended > 0 ? static_cast<double>(won) / ended : 0.0, ended};
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1;
    return v[std::min(at, v.size() - 1)];
}

double Mean(const std::vector<double>& v) {
    if (v.empty()) return 0;
    double sum = 0;
    for (double x : v)
        sum += x;
    return sum / static_cast<double>(v.size());
}

// Plays all deals of one variant on a pool of threads, then reduces them to one printed line.
// Needs deals of at least 1 and ladderDeals no greater than deals, which main sees to.
void RunVariant(const Variant& v, int deals, uint32_t seed, int ladderDeals, int threads,
                const std::optional<ExpertStyle>& style, bool processorTime) {
    // Sized in advance, so the threads can write their results without a lock: each writes only
    // the entries of its own deals.
    std::vector<DealPoints> base(deals), expert(deals), ladderBase(ladderDeals),
        ladder(ladderDeals);
    Timings all;
    std::mutex merge;
    const auto work = [&](int first) {
        Timings t;
        t.ProcessorTime = processorTime;
        // The deals are shared out in strides: with 3 threads, thread 1 plays deals 1, 4, 7 and so
        // on, and no deal is played by two threads.
        for (int d = first; d < deals; d += threads) {
            // Depends on the deal's number and not on the thread, so any thread count deals the
            // same cards: seed 1 and deal 5 give 1000008. Large seeds wrap around, which unsigned
            // arithmetic allows.
            const uint32_t dealSeed = seed * 1000003u + static_cast<uint32_t>(d);
            Timings ignored;
            base[d] = PlayDeal(v, dealSeed, {false, false, false, false}, style, ignored);
            expert[d] = PlayDeal(v, dealSeed, {true, false, false, false}, style, t);
            if (d < ladderDeals) {
                ladderBase[d] = base[d];
                ladder[d] = PlayDeal(v, dealSeed, {false, true, true, true}, style, t);
            }
        }
        // The lock is taken once per thread, for the merge, and so does not disturb the timed
        // decisions.
        std::lock_guard<std::mutex> lock(merge);
        all.Play.insert(all.Play.end(), t.Play.begin(), t.Play.end());
        all.Pass.insert(all.Pass.end(), t.Pass.begin(), t.Pass.end());
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(work, i);
    // The sums below read what the threads wrote, so all of them must have ended first.
    for (std::thread& th : pool)
        th.join();

    double sumBase = 0, sumExpert = 0, sumDiff = 0, sumDiff2 = 0;
    int moons = 0;
    for (int d = 0; d < deals; ++d) {
        const double b = SeatZeroPoints(base[d]);
        const double e = SeatZeroPoints(expert[d]);
        sumBase += b;
        sumExpert += e;
        // Fewer points are better, so the base comes first: 8 points without the expert and 5 with
        // it are a gain of 3.
        sumDiff += b - e;
        sumDiff2 += (b - e) * (b - e);
        moons += OpponentMoon(v, expert[d]) ? 1 : 0;
    }
    const double n = deals;
    const double gain = sumDiff / n;
    // Sample deviation of the paired differences, from their running sums: differences 2 and 4
    // give (20 - 2 * 9) / 1 = 2, so 1.41. The inner maxima keep rounding from making the root's
    // argument negative and a single deal from dividing by zero.
    const double sd = std::sqrt(std::max(0.0, (sumDiff2 - n * gain * gain) / std::max(1.0, n - 1)));
    double ladderGain = 0;
    int ladderMoons = 0;
    for (int d = 0; d < ladderDeals; ++d) {
        // Turned round against the gain above: a positive figure means that seat 0 took more
        // points against three experts than against the game's players.
        ladderGain += SeatZeroPoints(ladder[d]) - SeatZeroPoints(ladderBase[d]);
        ladderMoons += OpponentMoon(v, ladder[d]) ? 1 : 0;
    }
    const double ladderMoon = ladderDeals > 0 ? static_cast<double>(ladderMoons) / ladderDeals : 0;
    if (ladderDeals > 0) ladderGain /= ladderDeals;
    const auto [wonBase, matches] = MatchesWon(v, base);
    const auto [wonExpert, matchesExpert] = MatchesWon(v, expert);
    // The ci figure is the half width of the 95% interval of the mean gain: a deviation of 10 over
    // 400 deals gives 1.96 * 10 / 20 = 0.98.
    std::printf(
        "variant=%s deals=%d base=%.2f expert=%.2f gain=%.2f ci=%.2f moon=%.3f "
        "won_base=%.3f won_expert=%.3f matches=%d/%d ladder=%.2f ladder_deals=%d ladder_moon=%.3f "
        "play_ms_mean=%.2f play_ms_p95=%.2f play_ms_max=%.2f "
        "pass_ms_mean=%.1f pass_ms_p95=%.1f pass_ms_max=%.1f\n",
        v.Name, deals, sumBase / n, sumExpert / n, gain, 1.96 * sd / std::sqrt(n),
        static_cast<double>(moons) / n, wonBase, wonExpert, matches, matchesExpert, ladderGain,
        ladderDeals, ladderMoon, Mean(all.Play), Percentile(all.Play, 0.95),
        Percentile(all.Play, 1.0), Mean(all.Pass), Percentile(all.Pass, 0.95),
        Percentile(all.Pass, 1.0));
    // Output to a pipe or a file is buffered; the flush lets each line appear as soon as its
    // variant is done.
    std::fflush(stdout);
}

// Moves i on to the number, so that main's loop goes on with the next option. A missing number
// ends the program with status 2; text that is no number reads as 0.
int NumberAfter(int& i, int argc, char** argv) {
    if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a number\n", argv[i]);
        std::exit(2);
    }
    return std::atoi(argv[++i]);
}

// The first style option creates an ExpertStyle and later ones change the same object, so fields
// not named on the command line keep that type's defaults and not the table's values.
ExpertStyle& StyleToSet(std::optional<ExpertStyle>& style) {
    if (!style) style.emplace();
    return *style;
}

} // namespace

int main(int argc, char** argv) {
    int deals = 5000;
    uint32_t seed = 1;
    // Negative stands for not given; an explicit 0 switches the ladder off.
    int ladderDeals = -1;
    int threads = 1;
    std::string only;
    // A style given on the command line replaces the table's in every decision.
    std::optional<ExpertStyle> style;
    bool processorTime = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deals") == 0)
            deals = NumberAfter(i, argc, argv);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = static_cast<uint32_t>(NumberAfter(i, argc, argv));
        else if (std::strcmp(argv[i], "--ladder-deals") == 0)
            ladderDeals = NumberAfter(i, argc, argv);
        else if (std::strcmp(argv[i], "--threads") == 0)
            threads = std::max(1, NumberAfter(i, argc, argv));
        else if (std::strcmp(argv[i], "--play-others") == 0)
            StyleToSet(style).PlayOthersPercent = NumberAfter(i, argc, argv);
        else if (std::strcmp(argv[i], "--pass-others") == 0)
            StyleToSet(style).PassOthersPercent = NumberAfter(i, argc, argv);
        else if (std::strcmp(argv[i], "--others-moon") == 0)
            StyleToSet(style).OthersMoonPoints = NumberAfter(i, argc, argv);
        else if (std::strcmp(argv[i], "--own-moon") == 0)
            StyleToSet(style).OwnMoonPoints = NumberAfter(i, argc, argv);
        else if (std::strcmp(argv[i], "--processor-time") == 0)
            processorTime = true;
        else if (std::strcmp(argv[i], "--variant") == 0 && i + 1 < argc)
            only = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--deals N] [--seed S] [--ladder-deals L] [--threads T] "
                         "[--variant standard|jack|partnership|koupes] [--play-others P] "
                         "[--pass-others P] [--others-moon M] [--own-moon M] [--processor-time]\n",
                         argv[0]);
            return 2;
        }
    }
    // RunVariant divides by the number of deals.
    deals = std::max(1, deals);
    // Three experts at a table cost three times the time: a tenth of the deals by default.
    if (ladderDeals < 0) ladderDeals = std::max(1, deals / 10);
    ladderDeals = std::min(ladderDeals, deals);
    for (const Variant& v : Variants)
        if (only.empty() || only == v.Name)
            RunVariant(v, deals, seed, ladderDeals, threads, style, processorTime);
    return 0;
}
