#include "ai/hand_queries.h"

#include "rules/card_queries.h"
#include "rules/scoring.h"
#include "rules/trick_rules.h"

#include <cstdlib>

namespace {

int LedCard() {
    return G.TableCards[0].Card;
}

// Everything a seat may know about: the completed tricks, the trick on the table and its own hand.
// Each card lies in exactly one of these places, so nothing is visited twice.
template <typename Visit> void ForEachSeenCard(int n, const HandView& hand, Visit visit) {
    for (int pile = 0; pile < 4; ++pile) {
        const PileSprites& sprites = PileOf(pile);
        for (int i = 0; i < PileCountOf(pile); ++i)
            visit(sprites[i].Card);
    }
    for (int i = 0; i < G.TableCount; ++i)
        visit(G.TableCards[i].Card);
    for (int i = 0; i < n; ++i)
        visit(hand[i].Card);
}

} // namespace

int TrickPoints() {
    int sum = 0;
    for (int i = 0; i < G.TableCount; ++i)
        sum += CardPoints(G.TableCards[i].Card);
    return sum;
}

int WinningPosition() {
    const auto card = [](int position) { return G.TableCards[position].Card; };
    if (G.TableCount == 2) return CardBeats(card(1), card(0)) ? 1 : 0;
    if (G.TableCount == 3) {
        if (CardBeats(card(1), card(0))) return CardBeats(card(2), card(1)) ? 2 : 1;
        return CardBeats(card(2), card(0)) ? 2 : 0;
    }
    return 0;
}

bool WouldWinTrick(int card) {
    if (G.TableCount <= 0) return false;
    const int led = LedCard();
    if (!Outranks(card, led)) return false;
    for (int i = 1; i < G.TableCount; ++i)
        if (Outranks(G.TableCards[i].Card, card)) return false;
    return true;
}

bool HoldsLedSuit(int n, const HandView& hand) {
    // An empty table has no led suit; what lies in TableCards then is left from the last trick.
    if (G.TableCount <= 0) return false;
    const Suit ledSuit = SuitOf(LedCard());
    for (int i = 0; i < n; ++i)
        if (SuitOf(hand[i].Card) == ledSuit) return true;
    return false;
}

bool HoldsAceOfSpades(int n, const HandView& hand) {
    for (int i = 0; i < n; ++i)
        if (IsAceOfSpades(hand[i].Card)) return true;
    return false;
}

bool CardIsSeen(int rank, Suit suit, int n, const HandView& hand) {
    bool seen = false;
    ForEachSeenCard(n, hand, [&](int card) {
        if (SuitOf(card) == suit && RankOf(card) == rank) seen = true;
    });
    return seen;
}

bool AceOfSpadesAtRisk(int card, int n, const HandView& hand) {
    if (G.TableCount <= 0) return false;
    const Suit ledSuit = SuitOf(LedCard());
    // Only the strength is asked: among the cards that would win a spade trick that is the ace.
    return ledSuit == Suit::Spades && StrengthOf(card) > KingStrength &&
           !CardIsSeen(QueenRank, ledSuit, n, hand);
}

int CountSeenHigher(int card, int n, const HandView& hand) {
    int count = 0;
    ForEachSeenCard(n, hand, [&](int seen) {
        if (Outranks(seen, card)) ++count;
    });
    return count;
}

int CountSeenLower(int card, int n, const HandView& hand) {
    int count = 0;
    ForEachSeenCard(n, hand, [&](int seen) {
        if (Outranks(card, seen)) ++count;
    });
    return count;
}

float BaseScore(int card, int n, const HandView& hand) {
    const int higher = CountSeenHigher(card, n, hand);
    const int lower = CountSeenLower(card, n, hand);
    const int standing = std::abs(higher - lower) + StrengthOf(card);
    return static_cast<float>(standing) + static_cast<float>(higher + lower) / 10.0f;
}
