/*
 * Writes positions straight into the global state G. StartFreshState comes first, since it
 * replaces G as a whole; the deal, hand, table and pile helpers then change only their own part of
 * it. MakeHand is apart from this and builds a hand without touching G.
 */
#include "support/state_setup.h"

#include "rules/trick_rules.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

void StartFreshState(const GameOptions& options) {
    G = GameState{};
    G.StandardGame = !options.Partnership;
    G.KoupesGame = options.Koupes;
    G.JackOfDiamonds = options.JackOfDiamonds;
    G.SlowerCardSpeed = options.SlowerCardSpeed;
    G.KeepMatch = options.KeepMatch;
    G.MatchToContinue = options.ContinueMatch;
    G.RotatePass = options.RotatePass;
    G.ScreenModeName = options.ScreenModeName;
    // A height of 0 or less counts as not given: "800x600" then yields 151, and any other mode
    // name, the empty one included, 196.
    G.CardHeight = options.CardHeight > 0                ? options.CardHeight
                   : options.ScreenModeName == "800x600" ? 151
                                                         : 196;
    BuildCardImageNames();
}

void DealSeed(uint32_t seed) {
    std::array<int, 52> deck{};
    for (int i = 0; i < 52; ++i)
        deck[i] = i;
    // The same seed repeats a deal with the same standard library; std::shuffle may order the
    // cards differently in another one.
    std::mt19937 rng(seed);
    std::shuffle(deck.begin(), deck.end(), rng);
    for (int s = 0; s < 4; ++s) {
        HandSlots& slots = *HandOfSeat(s);
        for (int k = 0; k < 13; ++k) {
            // Seat s takes 13 cards in a row from the deck: seat 2 gets entries 26 to 38.
            slots[k].Card = deck[s * 13 + k];
            slots[k].Visible = true;
        }
        RebuildHandCards(s);
    }
}

void GiveSeat(int seat, std::string_view cards) {
    const std::vector<int> ids = Cards(cards);
    // Checked before anything is written, so a list that is too long leaves the seat as it was.
    if (ids.size() > 13)
        throw std::invalid_argument("more than a dealt hand: " + std::string(cards));
    HandSlots& hand = *HandOfSeat(seat);
    std::array<int, 16>& list = *HandCardsOfSeat(seat);
    // These three arrays are indexed by seat: 0 south, 1 east, 2 north, 3 west.
    const int step[4] = {G.SouthHandStep, G.EastHandStep, G.NorthHandStep, G.WestHandStep};
    const int x[4] = {G.SouthHandX, G.EastHandX, G.NorthHandX, G.WestHandX};
    const int y[4] = {G.SouthHandY, G.EastHandY, G.NorthHandY, G.WestHandY};
    // All thirteen slots are reset, so no card of an earlier, longer hand stays behind.
    for (int k = 0; k < 13; ++k) {
        CardSprite& slot = hand[k];
        slot = CardSprite{};
        slot.HomeX = x[seat] + k * step[seat];
        slot.HomeY = y[seat];
        slot.X = static_cast<float>(slot.HomeX);
        slot.Y = static_cast<float>(slot.HomeY);
        slot.Width = G.CardWidth;
        slot.Height = G.CardHeight;
        if (k < static_cast<int>(ids.size())) {
            slot.Card = ids[k];
            slot.Visible = true;
            slot.FaceUp = seat == 0;
            list[k] = ids[k];
        }
    }
    *HandCountOfSeat(seat) = static_cast<int>(ids.size());
}

void LayTable(std::string_view cards) {
    // Both counts restart, so a second call replaces the trick; the sprites and the ids are filled
    // in step.
    G.TableCount = 0;
    G.TableIdCount = 0;
    for (int id : Cards(cards)) {
        CardSprite& entry = G.TableCards[G.TableCount++];
        entry = CardSprite{};
        entry.Card = id;
        entry.Visible = true;
        entry.FaceUp = true;
        G.TableCardIds[G.TableIdCount++] = id;
    }
}

void LayTaken(std::string_view cards, int pile, int taken) {
    for (int id : Cards(cards)) {
        // The counts go up in place and are not reset, so repeated calls add to the pile and the
        // taken list.
        CardSprite& entry = PileOf(pile)[PileCountOf(pile)++];
        entry = CardSprite{};
        entry.Card = id;
        entry.Visible = true;
        TakenOf(taken)[TakenCountOf(taken)++] = id;
    }
}

HandSlots MakeHand(std::string_view cards, int& n) {
    const std::vector<int> ids = Cards(cards);
    HandSlots hand{};
    if (ids.size() > hand.size())
        throw std::invalid_argument("more than a hand holds: " + std::string(cards));
    // Set only after the size check; a list that is too long leaves the caller's count alone.
    n = 0;
    for (int id : ids)
        hand[n++].Card = id;
    return hand;
}
