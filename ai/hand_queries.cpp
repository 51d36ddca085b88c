#include "ai/hand_queries.h"

#include <cstdlib>

namespace {

int SuitOf(int card) {
    return G.CardSuit[card];
}
int StrengthOf(int card) {
    return G.RankStrength[G.CardRank[card]];
}
int LedCard() {
    return G.TableCards[0].Card;
}

constexpr int Hearts = 1;
constexpr int Spades = 2;
constexpr int Diamonds = 3;
constexpr int Queen = 12;
constexpr int Jack = 11;
constexpr int KingStrength = 11;
constexpr int AceStrength = 12;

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

int CardPoints(int card) {
    const int suit = SuitOf(card);
    const int rank = G.CardRank[card];
    if (suit == Hearts) return 1;
    if (suit == Spades && rank == Queen) return 13;
    if (suit == Diamonds && rank == Jack && G.JackOfDiamonds && !G.KoupesGame) return -10;
    return 0;
}

int TrickPoints() {
    int sum = 0;
    for (int i = 0; i < G.TableCount; ++i)
        sum += CardPoints(G.TableCards[i].Card);
    return sum;
}

bool CardBeats(int a, int b) {
    if (G.TableCount <= 0) return false;
    return SuitOf(a) == SuitOf(b) && StrengthOf(a) > StrengthOf(b);
}

int WinningPosition() {
    const auto card = [](int position) { return G.TableCards[position].Card; };
    if (G.TableCount == 2) return CardBeats(card(1), card(0)) ? 1 : 0;
    if (G.TableCount == 3) {
        if (CardBeats(card(1), card(0))) {
            const bool thirdHigher =
                SuitOf(card(2)) == SuitOf(card(0)) && StrengthOf(card(2)) > StrengthOf(card(1));
            return thirdHigher ? 2 : 1;
        }
        return CardBeats(card(2), card(0)) ? 2 : 0;
    }
    return 0;
}

bool WouldWinTrick(int card) {
    if (G.TableCount <= 0) return false;
    const int led = LedCard();
    if (SuitOf(card) != SuitOf(led) || StrengthOf(card) <= StrengthOf(led)) return false;
    for (int i = 1; i < G.TableCount; ++i) {
        const int other = G.TableCards[i].Card;
        if (SuitOf(other) == SuitOf(led) && StrengthOf(other) > StrengthOf(card)) return false;
    }
    return true;
}

bool HoldsLedSuit(int n, const HandView& hand) {
    // An empty table has no led suit; what lies in TableCards then is left from the last trick.
    if (G.TableCount <= 0) return false;
    const int ledSuit = SuitOf(LedCard());
    for (int i = 0; i < n; ++i)
        if (SuitOf(hand[i].Card) == ledSuit) return true;
    return false;
}

bool HoldsAceOfSpades(int n, const HandView& hand) {
    for (int i = 0; i < n; ++i)
        if (SuitOf(hand[i].Card) == Spades && StrengthOf(hand[i].Card) == AceStrength) return true;
    return false;
}

bool CardIsSeen(int rank, int suit, int n, const HandView& hand) {
    bool seen = false;
    ForEachSeenCard(n, hand, [&](int card) {
        if (SuitOf(card) == suit && G.CardRank[card] == rank) seen = true;
    });
    return seen;
}

bool AceOfSpadesAtRisk(int card, int n, const HandView& hand) {
    if (G.TableCount <= 0) return false;
    const int ledSuit = SuitOf(LedCard());
    // Only the strength is asked: among the cards that would win a spade trick that is the ace.
    return ledSuit == Spades && StrengthOf(card) > KingStrength &&
           !CardIsSeen(Queen, ledSuit, n, hand);
}

int CountSeenHigher(int card, int n, const HandView& hand) {
    int count = 0;
    ForEachSeenCard(n, hand, [&](int seen) {
        if (SuitOf(seen) == SuitOf(card) && StrengthOf(seen) > StrengthOf(card)) ++count;
    });
    return count;
}

int CountSeenLower(int card, int n, const HandView& hand) {
    int count = 0;
    ForEachSeenCard(n, hand, [&](int seen) {
        if (SuitOf(seen) == SuitOf(card) && StrengthOf(seen) < StrengthOf(card)) ++count;
    });
    return count;
}

float BaseScore(int card, int n, const HandView& hand) {
    const int higher = CountSeenHigher(card, n, hand);
    const int lower = CountSeenLower(card, n, hand);
    const int standing = std::abs(higher - lower) + StrengthOf(card);
    return static_cast<float>(standing) + static_cast<float>(higher + lower) / 10.0f;
}
