/*
 * Answers the questions a computer seat asks before it plays: what the trick holds and who leads
 * it, what is in the hand, and which cards have been seen. HandViewOfSeat fills the view and count
 * that the hand questions take. The questions about seen cards share one walk over piles, table
 * and hand, and BaseScore combines two of those counts into a number. Nothing here changes the
 * game state.
 */
#include "ai/hand_queries.h"

#include "rules/card_queries.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"

#include <cstdlib>

namespace {

int LedCard(const GameState& g) {
    return g.TableCards[0].Card;
}

// Everything a seat may know about: the completed tricks, the trick on the table and its own hand.
// Each card lies in exactly one of these places, so nothing is visited twice.
template <typename Visit>
void ForEachSeenCard(const GameState& g, int n, const HandView& hand, Visit visit) {
    // Piles are read only up to their count, since entries beyond it are not part of this deal's
    // tricks.
    for (int pile = 0; pile < 4; ++pile) {
        const PileSprites& sprites = PileOf(g, pile);
        for (int i = 0; i < PileCountOf(g, pile); ++i)
            visit(sprites[i].Card);
    }
    for (int i = 0; i < g.TableCount; ++i)
        visit(g.TableCards[i].Card);
    for (int i = 0; i < n; ++i)
        visit(hand[i].Card);
}

} // namespace

bool HandViewOfSeat(const GameState& g, int seat, HandView& hand, int& n) {
    hand = HandView{};
    n = 0;
    const std::array<int, 16>* cards = HandCardsOfSeat(g, seat);
    const int* count = HandCountOfSeat(g, seat);
    // The view is already cleared and n is 0, so a caller that ignores the result finds an empty
    // hand.
    if (cards == nullptr || count == nullptr) return false;
    n = *count;
    for (int i = 0; i < n; ++i)
        hand[i].Card = (*cards)[i];
    return true;
}

int TrickPoints(const GameState& g) {
    int sum = 0;
    for (int i = 0; i < g.TableCount; ++i)
        sum += CardPoints(g, g.TableCards[i].Card);
    return sum;
}

// The position counts from the led card at 0. With three cards, the better of the first two meets
// the third. With any other count, one card or none included, the answer is 0.
int WinningPosition(const GameState& g) {
    const auto card = [&g](int position) { return g.TableCards[position].Card; };
    if (g.TableCount == 2) return CardBeats(g, card(1), card(0)) ? 1 : 0;
    if (g.TableCount == 3) {
        if (CardBeats(g, card(1), card(0))) return CardBeats(g, card(2), card(1)) ? 2 : 1;
        return CardBeats(g, card(2), card(0)) ? 2 : 0;
    }
    return 0;
}

bool WouldWinTrick(const GameState& g, int card) {
    if (g.TableCount <= 0) return false;
    const int led = LedCard(g);
    // Beating the led card comes first; the loop then only has to look for a later card that
    // outranks this one.
    if (!Outranks(card, led)) return false;
    for (int i = 1; i < g.TableCount; ++i)
        if (Outranks(g.TableCards[i].Card, card)) return false;
    return true;
}

bool HoldsLedSuit(const GameState& g, int n, const HandView& hand) {
    // An empty table has no led suit; what lies in TableCards then is left from the last trick.
    if (g.TableCount <= 0) return false;
    const Suit ledSuit = SuitOf(LedCard(g));
    for (int i = 0; i < n; ++i)
        if (SuitOf(hand[i].Card) == ledSuit) return true;
    return false;
}

bool HoldsAceOfSpades(int n, const HandView& hand) {
    for (int i = 0; i < n; ++i)
        if (IsAceOfSpades(hand[i].Card)) return true;
    return false;
}

bool CardIsSeen(const GameState& g, int rank, Suit suit, int n, const HandView& hand) {
    bool seen = false;
    // The visitor cannot end the walk early, so a match is remembered while the remaining cards go
    // by.
    ForEachSeenCard(g, n, hand, [&](int card) {
        if (SuitOf(card) == suit && RankOf(card) == rank) seen = true;
    });
    return seen;
}

// A queen in the seat's own hand or already on the table counts as seen, and the answer is then
// false.
bool AceOfSpadesAtRisk(const GameState& g, int card, int n, const HandView& hand) {
    if (g.TableCount <= 0) return false;
    const Suit ledSuit = SuitOf(LedCard(g));
    // Only the strength is asked: among the cards that would win a spade trick that is the ace.
    return ledSuit == Suit::Spades && StrengthOf(card) > KingStrength &&
           !CardIsSeen(g, QueenRank, ledSuit, n, hand);
}

int CountSeenHigher(const GameState& g, int card, int n, const HandView& hand) {
    int count = 0;
    ForEachSeenCard(g, n, hand, [&](int seen) {
        if (Outranks(seen, card)) ++count;
    });
    return count;
}

int CountSeenLower(const GameState& g, int card, int n, const HandView& hand) {
    int count = 0;
    ForEachSeenCard(g, n, hand, [&](int seen) {
        if (Outranks(card, seen)) ++count;
    });
    return count;
}

float BaseScore(const GameState& g, int card, int n, const HandView& hand) {
    const int higher = CountSeenHigher(g, card, n, hand);
    const int lower = CountSeenLower(g, card, n, hand);
    // The distance between the two counts matters, not its direction. With 3 higher, 5 lower and
    // strength 9 this is 2 + 9 = 11, and the 8 seen cards add 0.8, giving 11.8. From ten seen
    // cards on, that addition is worth a full point or more.
    const int standing = std::abs(higher - lower) + StrengthOf(card);
    return static_cast<float>(standing) + static_cast<float>(higher + lower) / 10.0f;
}
