/*
 * Maps seat and list numbers to the separately named fields of the game state, and fills the card
 * tables from the image file names. The non-const helpers return a reference or pointer into the
 * state, so writing through it changes the game; the short forms do the same on the shared G.
 * Hands are found by seat number, which works once DeriveCardAttributes has set the four seat
 * fields, while piles, taken lists and scores go directly by list number.
 */
#include "rules/game_state.h"

#include "rules/card_queries.h"

GameState G;

namespace {
// A seat selects its hand by matching the seat numbers of the four hands in turn; a seat that
// matches none selects no hand.
template <typename State, typename T> T* HandPartOf(State& g, int seat, T& a, T& b, T& c, T& d) {
    // The first match wins. In a fresh GameState all four seat fields are 0, so seat 0 finds hand
    // 0 and seats 1 to 3 get nullptr until DeriveCardAttributes has run.
    if (seat == g.SeatOfHand0) return &a;
    if (seat == g.SeatOfHand1) return &b;
    if (seat == g.SeatOfHand2) return &c;
    if (seat == g.SeatOfHand3) return &d;
    return nullptr;
}

// State is deduced as GameState or const GameState, so one body serves both kinds of caller and
// the pointer is const exactly when the state is.
template <typename State> auto HandPart(State& g, int seat) {
    return HandPartOf(g, seat, g.Hand0, g.Hand1, g.Hand2, g.Hand3);
}
template <typename State> auto HandCardsPart(State& g, int seat) {
    return HandPartOf(g, seat, g.HandCards0, g.HandCards1, g.HandCards2, g.HandCards3);
}
template <typename State> auto HandCountPart(State& g, int seat) {
    return HandPartOf(g, seat, g.HandCount0, g.HandCount1, g.HandCount2, g.HandCount3);
}
} // namespace

HandSlots* HandOfSeat(GameState& g, int seat) {
    return HandPart(g, seat);
}
const HandSlots* HandOfSeat(const GameState& g, int seat) {
    return HandPart(g, seat);
}
std::array<int, 16>* HandCardsOfSeat(GameState& g, int seat) {
    return HandCardsPart(g, seat);
}
const std::array<int, 16>* HandCardsOfSeat(const GameState& g, int seat) {
    return HandCardsPart(g, seat);
}
int* HandCountOfSeat(GameState& g, int seat) {
    return HandCountPart(g, seat);
}
const int* HandCountOfSeat(const GameState& g, int seat) {
    return HandCountPart(g, seat);
}
HandSlots* HandOfSeat(int seat) {
    return HandOfSeat(G, seat);
}
std::array<int, 16>* HandCardsOfSeat(int seat) {
    return HandCardsOfSeat(G, seat);
}
int* HandCountOfSeat(int seat) {
    return HandCountOfSeat(G, seat);
}

int ShownFocusSlot() {
    // The range test has to come before the slot is used as an index, since FocusSlot starts at
    // -1. Slots 13 to 15 exist in the array but count as no focus.
    if (!G.FocusShown || G.FocusSlot < 0 || G.FocusSlot > 12) return -1;
    // Not on a card in flight (a played card on its way to the table, the hand being sorted).
    const CardSprite& card = G.Hand0[G.FocusSlot];
    return card.Visible && !card.Moving ? G.FocusSlot : -1;
}

namespace {
// Unlike the hand lookup this has no "none" result: any number outside 1 to 3 selects list 0, so
// callers must pass 0 to 3 to reach the list they mean.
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

PileSprites& PileOf(GameState& g, int n) {
    return PickOf(n, g.Pile0, g.Pile1, g.Pile2, g.Pile3);
}
const PileSprites& PileOf(const GameState& g, int n) {
    return PickOf(n, g.Pile0, g.Pile1, g.Pile2, g.Pile3);
}
int& PileCountOf(GameState& g, int n) {
    return PickOf(n, g.PileCount0, g.PileCount1, g.PileCount2, g.PileCount3);
}
int PileCountOf(const GameState& g, int n) {
    return PickOf(n, g.PileCount0, g.PileCount1, g.PileCount2, g.PileCount3);
}
PileSprites& PileOf(int n) {
    return PileOf(G, n);
}
int& PileCountOf(int n) {
    return PileCountOf(G, n);
}
CardList& TakenOf(GameState& g, int n) {
    return PickOf(n, g.Taken0, g.Taken1, g.Taken2, g.Taken3);
}
const CardList& TakenOf(const GameState& g, int n) {
    return PickOf(n, g.Taken0, g.Taken1, g.Taken2, g.Taken3);
}
int& TakenCountOf(GameState& g, int n) {
    return PickOf(n, g.TakenCount0, g.TakenCount1, g.TakenCount2, g.TakenCount3);
}
int TakenCountOf(const GameState& g, int n) {
    return PickOf(n, g.TakenCount0, g.TakenCount1, g.TakenCount2, g.TakenCount3);
}
CardList& TakenOf(int n) {
    return TakenOf(G, n);
}
int& TakenCountOf(int n) {
    return TakenCountOf(G, n);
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
    // A face's file is named by its rank as printed and its suit's letter.
    static const char* const Faces[KingRank + 1] = {"",  "A", "2", "3",  "4", "5", "6",
                                                    "7", "8", "9", "10", "J", "Q", "K"};
    static const char Letters[SuitCount] = {'C', 'H', 'S', 'D'}; // by suit number
    for (int id = 0; id < CardCount; ++id)
        G.CardImageName[id] =
            std::string(Faces[RankOf(id)]) + Letters[SuitNumber(SuitOf(id))] + ".BMP";
    // Must follow the loop, because ranks and suits are parsed out of the names just written.
    DeriveCardAttributes();
}

namespace {
// Suit number of a file-name letter, or -1 for a character that names no suit.
int SuitOfLetter(char c) {
    switch (c) {
    case 'D':
        return SuitNumber(Suit::Diamonds);
    case 'S':
        return SuitNumber(Suit::Spades);
    case 'C':
        return SuitNumber(Suit::Clubs);
    case 'H':
        return SuitNumber(Suit::Hearts);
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
    // Indexed by seat: seats 0 and 2 form team 1, seats 1 and 3 team 2.
    G.SeatTeam = {1, 2, 1, 2, 0};
    for (int id = 0; id < CardCount; ++id) {
        const std::string& name = G.CardImageName[id];
        const char first = name.empty() ? '\0' : name[0];
        int rank = 0;
        switch (first) {
        case 'J':
            rank = JackRank;
            break;
        case 'Q':
            rank = QueenRank;
            break;
        case 'K':
            rank = KingRank;
            break;
        case 'A':
            rank = AceRank;
            break;
        // Among the names built above a leading 1 occurs only in 10, since the ace is written as
        // A.
        case '1':
            rank = TenRank;
            break;
        default:
            rank = first - '0';
            break;
        }
        G.CardRank[id] = rank;
        // The suit letter is the second character in "7H.BMP" but the third in "10H.BMP", so both
        // places are tried. The other character tried, '.' or '0', names no suit and leaves
        // CardSuit alone.
        for (size_t i = 1; i <= 2 && i < name.size(); ++i) {
            const int suit = SuitOfLetter(name[i]);
            if (suit >= 0) G.CardSuit[id] = suit;
        }
    }
    for (int rank = AceRank; rank <= KingRank; ++rank)
        G.RankStrength[rank] = StrengthOfRank(rank);
}

int SeatAfter(int n) {
    const int seat = G.CurrentSeat + n;
    // One subtraction is enough while CurrentSeat is 0 to 3 and n at most 3, as the sum cannot
    // pass 6: seat 3 and n = 2 give 5, which becomes seat 1.
    return seat >= 4 ? seat - 4 : seat;
}

bool InPhase(const char* phase) {
    // GamePhase is a std::string, so this compares the characters and not the pointers.
    return G.GamePhase == phase;
}
