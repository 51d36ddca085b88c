/*
 * Decides which card the human may play, carries a card from hand to table and finds who wins the
 * trick. A play runs through AddToTable and RemoveFromHand, both of which take the player from
 * G.CurrentSeat, so the seat must not move on in between. After four arrivals ResolveTrick names
 * the winner, makes that seat current and sets the phase that gathers the cards.
 */
#include "rules/trick_rules.h"

#include "rules/card_queries.h"

namespace {

// Whether the human's visible slots hold a card of the sprite's suit.
bool HoldsSuitOf(const CardSprite& sprite) {
    // A card that has left the hand stays in its slot and is merely invisible, so the Visible test
    // keeps it from counting.
    const Suit suit = SuitOf(sprite.Card);
    for (int slot = 0; slot < CardsPerHand; ++slot)
        if (G.Hand0[slot].Visible && SuitOf(G.Hand0[slot].Card) == suit) return true;
    return false;
}

} // namespace

// The rules run in order and a later one can overturn an earlier one. A call can also change G, as
// it marks hearts broken when a heart is thrown by a player who cannot follow.
bool IsLegalPlay(const CardSprite& sprite) {
    const int card = sprite.Card;
    const bool following = G.TableCount > 0;
    // Used only when following, since on an empty table this entry belongs to no current trick.
    const CardSprite& led = G.TableCards[0];
    bool legal = true;

    if (following && SuitOf(card) != SuitOf(led.Card) && HoldsSuitOf(led)) legal = false;

    if (IsHeart(card)) {
        if (!G.HeartsBroken && HoldsNonPenaltyCard(G, G.HandCards0, G.HandCount0)) legal = false;
        // A player who cannot follow may throw a heart, and that breaks hearts.
        if (following && !HoldsSuitOf(led)) {
            // Lifts the refusal just above, which would otherwise stop a heart while hearts are
            // unbroken and other cards are left.
            legal = true;
            G.HeartsBroken = true;
        }
    }

    // In this game no penalty card may be led while the hand holds any other card; a hand of
    // penalty cards alone may lead one.
    if (G.KoupesGame && !following && IsPenaltyCard(card, G.KoupesGame) &&
        HoldsNonPenaltyCard(G, G.HandCards0, G.HandCount0))
        legal = false;

    if (!following && NoTrickTakenYet(G) && !IsTwoOfClubs(card)) legal = false;

    return legal;
}

bool HoldsNonPenaltyCard(const GameState& g, const std::array<int, 16>& cards, int n) {
    // An empty hand gives false, the same answer as a hand of nothing but penalty cards.
    for (int i = 0; i < n; ++i)
        if (!IsPenaltyCard(cards[i], g.KoupesGame)) return true;
    return false;
}

bool CardBeats(const GameState& g, int a, int b) {
    return g.TableCount > 0 && Outranks(a, b);
}

bool NoTrickTakenYet(const GameState& g) {
    for (int n = 0; n < 4; ++n)
        if (PileCountOf(g, n) != 0) return false;
    return true;
}

int FindTwoOfClubs() {
    for (int seat = 0; seat < 4; ++seat) {
        const HandSlots& hand = *HandOfSeat(seat);
        // The count is that of the visible cards, so it reaches them all only while they fill the
        // first slots; ask before play leaves gaps.
        for (int slot = 0; slot < *HandCountOfSeat(seat); ++slot)
            if (IsTwoOfClubs(hand[slot].Card)) return seat;
    }
    return 0;
}

void SetLeaderFromTwoOfClubs() {
    G.StartSeat = FindTwoOfClubs();
    // The next play step moves one seat on in turn order, onto the holder of the two.
    G.CurrentSeat = (G.StartSeat + 1) % 4;
}

// Call this before RemoveFromHand, which sends the sprite back to its home position; the table
// entry needs the place where the card is now.
void AddToTable(const CardSprite& sprite) {
    CardSprite& entry = G.TableCards[G.TableCount];
    entry.Card = sprite.Card;
    entry.X = sprite.X;
    entry.Y = sprite.Y;
    entry.Visible = true;
    entry.FaceUp = true;
    entry.SpotIndex = sprite.SpotIndex;
    G.TrickSpot[sprite.SpotIndex].Used = true;
    ++G.TableCount;
    if (IsHeart(sprite.Card)) G.HeartsBroken = true;
    // Stored one higher than the seat, so seat 0 is written as 1.
    G.PlayedBySeat[sprite.Card] = G.CurrentSeat + 1;
    G.TableCardIds[G.TableIdCount++] = sprite.Card;
}

void RemoveFromHand(CardSprite& sprite) {
    sprite.X = static_cast<float>(sprite.HomeX);
    sprite.Y = static_cast<float>(sprite.HomeY);
    sprite.Visible = false;
    RebuildHandCards(G.CurrentSeat);
}

void RebuildHandCards(int seat) {
    RebuildHandCards(G, seat);
}

void RebuildHandCards(GameState& g, int seat) {
    const HandSlots& hand = *HandOfSeat(g, seat);
    std::array<int, 16>& cards = *HandCardsOfSeat(g, seat);
    // Entries from n on keep their old values, so readers must stop at the count.
    int n = 0;
    for (int slot = 0; slot < CardsPerHand; ++slot)
        if (hand[slot].Visible) cards[n++] = hand[slot].Card;
    *HandCountOfSeat(g, seat) = n;
}

void ResolveTrick() {
    // Goes on only after a fourth arrival. The counter is set to 0 below, so a repeated call does
    // nothing.
    if (G.TrickArrivals == 0 || G.TrickArrivals % 4 != 0) return;
    // Positions 0..3 were played by the seats one, two and three places before the fourth.
    const int playedBy[4] = {SeatAfter(3), SeatAfter(2), SeatAfter(1), G.CurrentSeat};
    // Each card is compared with the best so far: for a 5, 9 and jack of hearts and a king of
    // spades, in that order, best goes 0, 1, 2 and stays there.
    int best = 0;
    for (int p = 1; p <= 3; ++p)
        if (CardBeats(G, G.TableCards[p].Card, G.TableCards[best].Card)) best = p;
    G.TrickWinner = playedBy[best];
    G.GatherIndex = best;
    G.TrickArrivals = 0;
    G.CurrentSeat = G.TrickWinner;
    for (int i = 0; i < G.TableCount; ++i)
        G.TableCards[i].Collected = true;
    // Seats 1 and 3 are the other team. Without teams the first gathering phase serves every
    // winner.
    const bool theyWon = !G.StandardGame && (G.TrickWinner == 1 || G.TrickWinner == 3);
    G.GamePhase = theyWon ? PhaseTheyGathering : PhaseWeGathering;
}
