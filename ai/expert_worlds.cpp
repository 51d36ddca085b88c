/*
 * Gathers what one seat has seen into a SeatKnowledge and deals full hands at random that agree
 * with it. The sampler's constructor sorts the unknown cards by suit, works out how much room each
 * other seat has for them, and counts, from the last suit back to the first, how many deals each
 * state of room allows. Draw then walks the suits forward and picks each split in proportion to
 * those counts, which makes every fitting deal equally likely. The table must therefore be
 * complete before the first Draw, which changes only the world and the generator handed to it.
 */
#include "ai/expert_worlds.h"

#include "rules/card_queries.h"
#include "rules/pass_direction.h"
#include "rules/pass_exchange.h"

#include <algorithm>

namespace {

// First of three neighbouring columns in a SeatInfo row, one per passed card.
constexpr int PassedCardColumn = 5;

void StartKnowledge(const GameState& g, int seat, SeatKnowledge& k) {
    k.Seat = seat;
    k.Holder.fill(UnknownHolder);
    const std::array<int, 16>& cards = *HandCardsOfSeat(g, seat);
    k.OwnCount = *HandCountOfSeat(g, seat);
    for (int i = 0; i < k.OwnCount; ++i) {
        k.OwnCards[i] = cards[i];
        k.Holder[cards[i]] = seat;
    }
}

// A trick's cards in the order played: every card that is not of the led suit shows its seat
// void in that suit.
void NoteVoids(const GameState& g, const int* trick, int n, SeatKnowledge& k) {
    // An empty table has no led card, and the caller's array is then not filled in at all.
    if (n == 0) return;
    const Suit led = SuitOf(trick[0]);
    for (int i = 1; i < n; ++i) {
        // PlayedBySeat holds the seat plus one, so an entry of 0 becomes -1 here and that card
        // proves nothing about anyone.
        const int by = g.PlayedBySeat[trick[i]] - 1;
        if (by >= 0 && SuitOf(trick[i]) != led) k.Void[by][SuitNumber(led)] = true;
    }
}

// Multiplying before dividing keeps every intermediate value whole: for 2 out of 5 it runs 1, 4,
// 10. With r = 0 the loop is skipped and the result is 1.
double Choose(int n, int r) {
    double c = 1;
    for (int i = 1; i <= r; ++i)
        c = c * (n - r + i) / i;
    return c;
}

} // namespace

SeatKnowledge KnowledgeBeforePass(const GameState& g, int seat) {
    SeatKnowledge k;
    StartKnowledge(g, seat, k);
    for (int s = 0; s < 4; ++s)
        k.Count[s] = *HandCountOfSeat(g, s);
    return k;
}

SeatKnowledge KnowledgeInPlay(const GameState& g, int seat) {
    SeatKnowledge k = KnowledgeBeforePass(g, seat);
    for (int pile = 0; pile < 4; ++pile) {
        const PileSprites& sprites = PileOf(g, pile);
        int trick[4];
        // A pile is read as tricks of four cards in playing order, so the first card of each group
        // is the one led.
        for (int i = 0; i + 4 <= PileCountOf(g, pile); i += 4) {
            for (int p = 0; p < 4; ++p) {
                trick[p] = sprites[i + p].Card;
                k.Holder[trick[p]] = PlayedAlready;
            }
            NoteVoids(g, trick, 4, k);
        }
    }
    int table[4];
    for (int i = 0; i < g.TableCount && i < 4; ++i) {
        table[i] = g.TableCards[i].Card;
        k.Holder[table[i]] = PlayedAlready;
    }
    NoteVoids(g, table, std::min(g.TableCount, 4), k);
    // A computer seat's row keeps the cards it passed; those not played since lie with the
    // receiver. The human's row keeps only the slots, which now hold the received cards.
    const PassDirection pass = CurrentPassDirection(g);
    if (pass != PassDirection::Hold && seat != 0) {
        const int receiver = (seat + ReceiverOffset(pass)) % 4;
        for (int i = 0; i < 3; ++i) {
            const int card = g.SeatInfo[seat][PassedCardColumn + i];
            // Only a card still unknown is given to the receiver: one found in a pile or on the
            // table stays PlayedAlready.
            if (card >= 0 && card < CardCount && k.Holder[card] == UnknownHolder)
                k.Holder[card] = receiver;
        }
    }
    return k;
}

WorldSampler::WorldSampler(const SeatKnowledge& knowledge) : Known(knowledge) {
    int o = 0;
    for (int s = 0; s < 4; ++s)
        if (s != Known.Seat) Others[o++] = s;
    // Capacity becomes the room for unknown cards alone: a seat holding 10 cards, 3 of them known
    // from the pass, ends with 7.
    for (int i = 0; i < 3; ++i)
        Capacity[i] = Known.Count[Others[i]];
    for (int card = 0; card < CardCount; ++card) {
        const int holder = Known.Holder[card];
        if (holder == UnknownHolder) {
            const int suit = SuitNumber(SuitOf(card));
            Unknown[suit][UnknownCount[suit]++] = card;
        } else if (holder >= 0 && holder != Known.Seat) {
            for (int i = 0; i < 3; ++i)
                if (Others[i] == holder) --Capacity[i];
        }
    }
    // Summed from the back, with entry 4 staying 0: unknown counts of 5, 4, 6 and 3 give 18, 13, 9
    // and 3.
    for (int suit = 3; suit >= 0; --suit)
        RemainingFrom[suit] = RemainingFrom[suit + 1] + UnknownCount[suit];
    CountWays();
    // Counts that no deal satisfies (a record from elsewhere that does not add up): draw on
    // the counts alone rather than not at all.
    if (Ways(0, Capacity[0], Capacity[1]) <= 0) {
        // The table was counted with the voids applied, so it has to be built again before Draw
        // relies on it.
        HonourVoids = false;
        CountWays();
    }
}

// The third seat's room c follows from the other two, so the table needs no index for it. The
// range check also keeps the lookup inside the 14 by 14 level.
double WorldSampler::Ways(int suit, int a, int b) const {
    const int c = RemainingFrom[suit] - a - b;
    if (a < 0 || b < 0 || c < 0 || a > 13 || b > 13 || c > 13) return 0;
    return WaysTable[suit][a][b];
}

void WorldSampler::CountWays() {
    for (auto& level : WaysTable)
        for (auto& row : level)
            row.fill(0);
    // Past the last suit there is one way to deal nothing, and only if no seat has room left over.
    WaysTable[4][0][0] = 1;
    for (int suit = 3; suit >= 0; --suit) {
        const int u = UnknownCount[suit];
        const auto takes = [&](int i) { return !HonourVoids || !Known.Void[Others[i]][suit]; };
        for (int a = 0; a <= 13; ++a)
            for (int b = 0; b <= 13; ++b) {
                const int c = RemainingFrom[suit] - a - b;
                if (c < 0 || c > 13) continue;
                double ways = 0;
                for (int i = 0; i <= std::min(a, u); ++i) {
                    // A void seat may take none of the suit, so larger shares need not be tried
                    // either.
                    if (i > 0 && !takes(0)) break;
                    for (int j = 0; j <= std::min(b, u - i); ++j) {
                        if (j > 0 && !takes(1)) break;
                        const int rest = u - i - j;
                        // Here the search goes on, because a larger j leaves fewer cards for the
                        // third seat and may yet fit.
                        if (rest > 0 && !takes(2)) continue;
                        if (rest > c) continue;
                        // Which cards go where, times the ways to deal the later suits. With u =
                        // 4, i = 1 and j = 2 the first part is 4 * 3 = 12.
                        ways += Choose(u, i) * Choose(u - i, j) * Ways(suit + 1, a - i, b - j);
                    }
                }
                WaysTable[suit][a][b] = ways;
            }
    }
}

void WorldSampler::Draw(std::mt19937& rng, World& world) const {
    world.Count = {};
    for (int i = 0; i < Known.OwnCount; ++i)
        world.Cards[Known.Seat][i] = Known.OwnCards[i];
    world.Count[Known.Seat] = Known.OwnCount;
    // Known cards go in first, and Count serves as the fill position from here on. Capacity has
    // already been lowered for them.
    for (int card = 0; card < CardCount; ++card) {
        const int holder = Known.Holder[card];
        if (holder >= 0 && holder != Known.Seat) world.Cards[holder][world.Count[holder]++] = card;
    }
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    int a = Capacity[0];
    int b = Capacity[1];
    for (int suit = 0; suit < 4; ++suit) {
        const int u = UnknownCount[suit];
        const double total = Ways(suit, a, b);
        // A point on a line made of the splits' weights: with weights 2, 6 and 4, a pick of 6
        // falls to 4, then to -2, and the second split is taken.
        double pick = uniform(rng) * total;
        int takeA = 0, takeB = 0;
        bool chosen = false;
        for (int i = 0; i <= std::min(a, u) && !chosen; ++i)
            for (int j = 0; j <= std::min(b, u - i) && !chosen; ++j) {
                const int rest = u - i - j;
                const bool allowed = !HonourVoids || ((i == 0 || !Known.Void[Others[0]][suit]) &&
                                                      (j == 0 || !Known.Void[Others[1]][suit]) &&
                                                      (rest == 0 || !Known.Void[Others[2]][suit]));
                if (!allowed || rest > RemainingFrom[suit] - a - b) continue;
                const double w = Choose(u, i) * Choose(u - i, j) * Ways(suit + 1, a - i, b - j);
                if (w <= 0) continue;
                // Stored before the test, so that if rounding keeps pick from dropping below 0,
                // the last possible split stands.
                takeA = i;
                takeB = j;
                pick -= w;
                if (pick < 0) chosen = true;
            }
        // Shuffled in a copy, as Unknown must serve later draws; entries from u on are filler and
        // stay out of it.
        std::array<int, 13> cards = Unknown[suit];
        std::shuffle(cards.begin(), cards.begin() + u, rng);
        const int give[3] = {takeA, takeB, u - takeA - takeB};
        int next = 0;
        for (int o = 0; o < 3; ++o) {
            const int seat = Others[o];
            for (int k = 0; k < give[o]; ++k)
                world.Cards[seat][world.Count[seat]++] = cards[next++];
        }
        // The third seat's room needs no update, being derived from RemainingFrom of the next
        // suit.
        a -= takeA;
        b -= takeB;
    }
    // The order of another seat's hand is unknown too.
    for (int o = 0; o < 3; ++o) {
        const int seat = Others[o];
        // Until now known cards came first and the others suit by suit. Entries past Count may be
        // left from an earlier draw and must not be mixed in.
        std::shuffle(world.Cards[seat].begin(), world.Cards[seat].begin() + world.Count[seat], rng);
    }
}
