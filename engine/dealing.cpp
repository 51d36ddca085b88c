/*
 * Sets up a deal and brings its 52 cards into the hands one flight at a time, all through the
 * shared state G. NewDeal clears the last deal, shuffles, picks the start seat and sets the
 * dealing phase. DealingStep then either sends off the card at DeckTop or moves the one in flight,
 * and returns that sprite for the caller to wait on. OnDealtCardArrived must run for each landed
 * card before the next sets off, since it raises the hand count that the next target is computed
 * from.
 */
#include "engine/dealing.h"

#include "engine/match_keeping.h"
#include "motion/card_movement.h"
#include "motion/flight_sounds.h"
#include "motion/table_layout.h"
#include "motion/trick_flights.h"
#include "platform/sound.h"
#include "rules/pass_direction.h"
#include "rules/player_names.h"
#include "rules/random.h"
#include "rules/trick_rules.h"

#include <cmath>

namespace {

// Steps of this file defined further down, where their neighbours are.
void ResetDealLists();

// Where slot k of each seat rests: the seat's hand origin, slot step and row.
struct HandRow {
    int x, step, y;
};

HandRow HandRowOf(int seat) {
    switch (seat) {
    case 1:
        return {G.EastHandX, G.EastHandStep, G.EastHandY};
    case 2:
        return {G.NorthHandX, G.NorthHandStep, G.NorthHandY};
    case 3:
        return {G.WestHandX, G.WestHandStep, G.WestHandY};
    default:
        return {G.SouthHandX, G.SouthHandStep, G.SouthHandY};
    }
}

int Floor(float value) {
    return static_cast<int>(std::floor(value));
}

} // namespace

void NewDeal() {
    if (G.NewMatchPending) {
        G.NewMatchPending = false;
        G.HistoryCount = 0;
        for (int n = 0; n < 4; ++n)
            MatchScoreOf(n) = 0;
        PickPlayerNames();
        G.MatchLimit = 99;
        G.DealOfMatch = 0;
    }
    ++G.DealOfMatch;
    if (G.HistoryFull) {
        G.HistoryFull = false;
        G.HistoryCount = 0;
    }
    // Called once a pending new match has cleared the scores and the deal number has moved on, but
    // before the last deal's state is reset.
    KeepMatchAtDealStart();

    G.HeartsBroken = false;
    G.ReceivedCards = {-1, -1, -1};
    G.TrickNoteSeat = -1;
    G.RefusedPlay = 0;
    ResetDealLists();
    G.TrickArrivals = 0;
    G.SeatDealCount = 0;
    SetTableSpots();
    G.WaitingForHuman = false;
    G.HumanCommitted = false;
    G.TableCount = 0;
    for (int n = 0; n < 4; ++n)
        PileCountOf(n) = 0;
    G.PlayedCount = 0;
    G.PlayedBySeat = {};
    G.ClickedSlot = -1;

    for (int n = 0; n < 4; ++n)
        for (int i = 0; i <= 50; ++i)
            PileOf(n)[i].Visible = false;
    for (int i = 0; i < 52; ++i) {
        G.Deck[i].Width = G.CardWidth;
        G.Deck[i].Height = G.CardHeight;
    }

    for (int seat = 0; seat < 4; ++seat) {
        const HandRow row = HandRowOf(seat);
        HandSlots& hand = *HandOfSeat(seat);
        for (int k = 0; k < 13; ++k) {
            CardSprite& slot = hand[k];
            slot.Visible = false;
            // Seat 0's slots keep their old value here; TakeDealtCard sets it as each card lands.
            if (seat != 0) slot.FaceUp = false;
            slot.HomeX = row.x + k * row.step;
            slot.HomeY = row.y;
            slot.X = static_cast<float>(slot.HomeX);
            slot.Y = static_cast<float>(slot.HomeY);
            if (seat == 0) {
                slot.Width = G.CardWidth;
                slot.Height = G.CardHeight;
            }
        }
    }

    for (int i = 0; i <= 20; ++i) {
        G.TableCards[i].Visible = false;
        G.TableCards[i].FaceUp = true;
    }

    ShuffleDeck();
    G.DeckTop = 0;

    // The order matters: ChooseStartSeat works from the previous StartSeat, and BuildSeatOrder
    // reads CurrentSeat.
    G.StartSeat = ChooseStartSeat();
    G.CurrentSeat = G.StartSeat;
    G.DealOrderIndex = 0;
    BuildSeatOrder();

    G.GamePhase = PhaseDealing;

    // The deck lies at the pass pile of the seat that is dealt to last.
    const int lastDealt = SeatAfter(1);
    G.DeckX = G.PassPileX[lastDealt];
    G.DeckY = G.PassPileY[lastDealt];
    for (int i = 0; i < 12; ++i) {
        G.Deck[i].Visible = true;
        G.Deck[i].FaceUp = false;
    }
    // Reads DeckTop, DeckX and DeckY, so all three must be set by now.
    LayOutDeckStack();

    G.PassArrivals = 0;
    G.PassMarkArrivals = 0;
    PlaySound(SndShuffle, false);
    G.DealtCount = 0;
    G.HumanDone = false;
}

namespace {

void ResetDealLists() {
    for (int seat = 0; seat < 4; ++seat)
        *HandCountOfSeat(seat) = 0;
    for (int n = 0; n < 4; ++n)
        TakenCountOf(n) = 0;
    G.TableIdCount = 0;
    G.DealPoints0 = 0;
    G.DealPoints1 = 0;
}

} // namespace

// Draws card numbers 0 to 51 and draws again whenever a number has already come, so each card
// appears once. A random value of 0.5 gives card 26. The draws get longer towards the end, as
// fewer numbers are left.
void ShuffleDeck() {
    for (int i = 0; i <= 52; ++i)
        G.ShuffleDrawn[i] = -1;
    int n = 0;
    while (n < 52) {
        const int x = Floor(Rnd() * 52.0f);
        bool drawn = false;
        for (int i = 0; i < n && !drawn; ++i)
            drawn = G.ShuffleDrawn[i] == x;
        if (drawn) continue;
        G.Deck[n].Card = x;
        G.ShuffleDrawn[n] = x;
        ++n;
    }
}

// The first deal starts at a random seat, each later one at the seat one lower, wrapping round: 2,
// 1, 0, 3. Later calls change G.StartSeat themselves, so an extra call would skip a seat.
int ChooseStartSeat() {
    if (!G.FirstDealDone) {
        G.FirstDealDone = true;
        return Floor(Rnd() * 4.0f);
    }
    G.StartSeat = G.StartSeat == 0 ? 3 : G.StartSeat - 1;
    return G.StartSeat;
}

// With CurrentSeat 2 the order becomes 2, 3, 0, 1.
void BuildSeatOrder() {
    for (int i = 0; i < 4; ++i)
        G.SeatOrder[i] = (G.CurrentSeat + i) % 4;
}

// Only the first four spots get a position here; all 30 are marked free and tied to the table card
// of the same index.
void SetTableSpots() {
    for (int s = 0; s < 4; ++s)
        TableSpotPosition(s, G.TrickSpot[s].X, G.TrickSpot[s].Y);
    for (int k = 0; k < 30; ++k) {
        G.TrickSpot[k].Used = false;
        G.TableCards[k].SpotIndex = k;
    }
}

// Lays out the next eight cards at most. Up to DeckTop 44 the last one is DeckTop + 7; beyond that
// n shrinks so that the last stays 51, the deck's end. With DeckTop 52 the loop does not run.
void LayOutDeckStack() {
    const int n = G.DeckTop > 44 ? 50 - G.DeckTop : 6;
    // From the deepest card up to the top one; each deeper card lies one DeckStackStep further
    // left.
    for (int i = G.DeckTop + n + 1; i >= G.DeckTop; --i) {
        CardSprite& card = G.Deck[i];
        card.X =
            static_cast<float>(G.DeckX + G.DeckStackOffset - (i - G.DeckTop) * G.DeckStackStep);
        card.Y = static_cast<float>(G.DeckY);
        card.HomeX = static_cast<int>(std::nearbyint(card.X));
        card.HomeY = static_cast<int>(std::nearbyint(card.Y));
        card.Visible = true;
        card.FaceUp = false;
    }
}

namespace {

// The target is the slot after the cards already in the hand: with 5 cards there, the origin plus
// 5 steps.
void DealToSeat(CardSprite& sprite, int seat, bool withSound) {
    const int c = *HandCountOfSeat(seat);
    sprite.FaceUp = seat == 0;
    // The human's cards aim at their own set of deal positions; the others at their slots.
    const HandRow row =
        seat == 0 ? HandRow{G.SouthDealX, G.SouthDealStep, G.SouthDealY} : HandRowOf(seat);
    const float tx = static_cast<float>(row.x + c * row.step);
    const float ty = static_cast<float>(row.y);
    if (withSound) {
        FlyWithSound(sprite, tx, ty);
    } else {
        SkipFlipSound();
        SetFlight(sprite, tx, ty);
    }
}

void TakeDealtCard(CardSprite& sprite) {
    // Taken from FlightOrderIndex, because DealOrderIndex has already moved on to the next seat
    // when a seat's 13th card is in flight.
    const int seat = G.SeatOrder[G.FlightOrderIndex];
    int& count = *HandCountOfSeat(seat);
    CardSprite& slot = (*HandOfSeat(seat))[count];
    slot.Card = sprite.Card;
    // The card stays where its flight ended, within the arrival tolerance of its slot.
    slot.X = sprite.X;
    slot.Y = sprite.Y;
    slot.Visible = true;
    slot.FaceUp = seat == 0;
    (*HandCardsOfSeat(seat))[count] = sprite.Card;
    ++count;
}

// Hides the deck sprite, now that the hand's slot shows the card, and puts it back at its place in
// the stack.
void ParkSprite(CardSprite& sprite) {
    sprite.Visible = false;
    sprite.X = static_cast<float>(sprite.HomeX);
    sprite.Y = static_cast<float>(sprite.HomeY);
}

} // namespace

CardSprite* DealingStep(bool withSound) {
    if (AnyCardMoving()) {
        // DeckTop was raised when the card set off, so the one in flight lies just below it. If
        // something else is moving, the step does nothing and no card sets off.
        CardSprite& flying = G.Deck[G.DeckTop - 1];
        if (!flying.Moving) return nullptr;
        AdvanceSprite(flying);
        return &flying;
    }
    // Kept for the landing, before the index may change below.
    G.FlightOrderIndex = G.DealOrderIndex;
    DealToSeat(G.Deck[G.DeckTop], G.SeatOrder[G.DealOrderIndex], withSound);
    ++G.DeckTop;
    ++G.SeatDealCount;
    ++G.DealtCount;
    if (G.SeatDealCount == 13) {
        G.SeatDealCount = 0;
        // A seat gets its 13 cards in one run, and the seats follow in the order 0, 3, 2, 1 of
        // SeatOrder.
        G.DealOrderIndex = G.DealOrderIndex == 0 ? 3 : G.DealOrderIndex - 1;
    }
    return nullptr;
}

void OnDealtCardArrived(CardSprite& sprite) {
    TakeDealtCard(sprite);
    ParkSprite(sprite);
    // DealtCount counts cards sent off, but the test runs at the landing, so the phase changes
    // only when the 52nd card is in its hand.
    if (G.DealtCount == 52) {
        if (CurrentPassDirection(G) == PassDirection::Hold) {
            // No passing in the Koupes game, nor in the rotating pass's hold deal: play starts
            // at once.
            SetLeaderFromTwoOfClubs();
            G.GamePhase = PhaseNormalPlay;
        } else {
            G.GamePhase = PhaseSelectDiscard;
            // The passing's first step moves one seat on, back to the seat the deal started from.
            G.CurrentSeat = (G.CurrentSeat + 1) % 4;
        }
        G.SeatDealCount = 0;
    }
    LayOutDeckStack();
}
