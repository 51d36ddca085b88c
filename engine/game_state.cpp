/*
 * Holds the one global game state and the lookups that turn a seat or an index into the matching
 * member of it. Hands are found through the seat numbers stored in G, while piles, taken cards,
 * points and scores are chosen directly by index. Building the card picture names also derives
 * rank, suit and strength from those names, so the names must be in place before the attributes
 * are read.
 */
#include "engine/game_state.h"

#include "engine/random.h"
#include "platform/sound.h"

#include <cmath>

GameState G;

namespace {
// A seat selects its hand by matching the seat numbers of the four hands in turn; a seat that
// matches none selects no hand.
template <typename T> T* HandPartOf(int seat, T& a, T& b, T& c, T& d) {
    if (seat == G.SeatOfHand0) return &a;
    if (seat == G.SeatOfHand1) return &b;
    if (seat == G.SeatOfHand2) return &c;
    if (seat == G.SeatOfHand3) return &d;
    return nullptr;
}
} // namespace

// The result is null when the seat matches no hand, so check it before use. The pointer leads into
// G itself, and writes through it change the game.
HandSlots* HandOfSeat(int seat) {
    return HandPartOf(seat, G.Hand0, G.Hand1, G.Hand2, G.Hand3);
}

std::array<int, 16>* HandCardsOfSeat(int seat) {
    return HandPartOf(seat, G.HandCards0, G.HandCards1, G.HandCards2, G.HandCards3);
}

int* HandCountOfSeat(int seat) {
    return HandPartOf(seat, G.HandCount0, G.HandCount1, G.HandCount2, G.HandCount3);
}

// The range check comes first because the slot indexes Hand0; -1 means no frame is to be shown.
int ShownFocusSlot() {
    if (!G.FocusShown || G.FocusSlot < 0 || G.FocusSlot > 12) return -1;
    // Not on a card in flight (a played card on its way to the table, the hand being sorted).
    const CardSprite& card = G.Hand0[G.FocusSlot];
    return card.Visible && !card.Moving ? G.FocusSlot : -1;
}

namespace {
// Unlike the seat lookup this never fails: 0 and any number outside 1 to 3 give the first item, so
// a wrong index silently reads or changes that one.
template <typename T> T& PickOf(int n, T& a, T& b, T& c, T& d) {
    switch (n) {
    case 1:
        return b;
    case 2:
        return c;
    case 3:
        return d;
    default:
        return a;
    }
}
} // namespace

PileSprites& PileOf(int n) {
    return PickOf(n, G.Pile0, G.Pile1, G.Pile2, G.Pile3);
}
int& PileCountOf(int n) {
    return PickOf(n, G.PileCount0, G.PileCount1, G.PileCount2, G.PileCount3);
}
CardList& TakenOf(int n) {
    return PickOf(n, G.Taken0, G.Taken1, G.Taken2, G.Taken3);
}
int& TakenCountOf(int n) {
    return PickOf(n, G.TakenCount0, G.TakenCount1, G.TakenCount2, G.TakenCount3);
}
int& DealPointsOf(int n) {
    return PickOf(n, G.DealPoints0, G.DealPoints1, G.DealPoints2, G.DealPoints3);
}
int& MatchScoreOf(int n) {
    return PickOf(n, G.MatchScore0, G.MatchScore1, G.MatchScore2, G.MatchScore3);
}
HistoryColumn& ScoreHistoryOf(int n) {
    return PickOf(n, G.ScoreHistory0, G.ScoreHistory1, G.ScoreHistory2, G.ScoreHistory3);
}

void BuildCardImageNames() {
    static const char* const Ranks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                          "8", "9", "10", "J", "Q", "K"};
    // This order only places names in the list and differs from the suit codes: QS.BMP lands at 11
    // * 4 + 3 = 47, yet its suit code is 2.
    static const char Suits[4] = {'C', 'D', 'H', 'S'};
    for (int rank = 0; rank < 13; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            G.CardImageName[rank * 4 + suit] = std::string(Ranks[rank]) + Suits[suit] + ".BMP";
    DeriveCardAttributes();
}

namespace {
// Suit code of a file-name letter, or -1 for a character that names no suit.
int SuitOfLetter(char c) {
    switch (c) {
    case 'D':
        return 3;
    case 'S':
        return 2;
    case 'C':
        return 0;
    case 'H':
        return 1;
    default:
        return -1;
    }
}
} // namespace

void DeriveCardAttributes() {
    G.SeatOfHand0 = 0;
    G.SeatOfHand1 = 1;
    G.SeatOfHand2 = 2;
    G.SeatOfHand3 = 3;
    G.SeatTeam = {1, 2, 1, 2, 0};
    for (int id = 0; id < 52; ++id) {
        const std::string& name = G.CardImageName[id];
        const char first = name.empty() ? '\0' : name[0];
        int rank = 0;
        switch (first) {
        case 'J':
            rank = 11;
            break;
        case 'Q':
            rank = 12;
            break;
        case 'K':
            rank = 13;
            break;
        case 'A':
            rank = 1;
            break;
        case '1':
            rank = 10;
            break;
        default:
            rank = first - '0';
            break;
        }
        G.CardRank[id] = rank;
        // Two characters are tried because a ten has a two-digit rank: in 10H.BMP the 0 names no
        // suit and the H does. In QS.BMP the point is passed over and the S stands.
        for (size_t i = 1; i <= 2 && i < name.size(); ++i) {
            const int suit = SuitOfLetter(name[i]);
            if (suit >= 0) G.CardSuit[id] = suit;
        }
    }
    // The ace ranks 1 but beats the king: strengths run from 0 for a two to 11 for a king and 12
    // for an ace.
    G.RankStrength[1] = 12;
    for (int rank = 2; rank <= 13; ++rank)
        G.RankStrength[rank] = rank - 2;
}

// Wraps only once and only upwards: from seat 3, n = 2 gives 5 and so seat 1.
int SeatAfter(int n) {
    const int seat = G.CurrentSeat + n;
    return seat >= 4 ? seat - 4 : seat;
}

void PlayFlipSound() {
    static const SoundId Flips[3] = {SndCardFlip, SndCardFlip2, SndCardFlip3};
    // Rnd has to stay below 1 to keep the index within 0 to 2; 0.7 gives 2.1 and picks the last
    // sound.
    PlaySound(Flips[static_cast<int>(std::floor(Rnd() * 3.0f))], false);
}

void PlaySignSound() {
    static const SoundId Signs[3] = {SndSign1, SndSign2, SndSign3};
    PlaySound(Signs[static_cast<int>(std::floor(Rnd() * 3.0f))], false);
}
