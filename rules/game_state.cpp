#include "rules/game_state.h"

#include "rules/card_queries.h"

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

HandSlots* HandOfSeat(int seat) {
    return HandPartOf(seat, G.Hand0, G.Hand1, G.Hand2, G.Hand3);
}

std::array<int, 16>* HandCardsOfSeat(int seat) {
    return HandPartOf(seat, G.HandCards0, G.HandCards1, G.HandCards2, G.HandCards3);
}

int* HandCountOfSeat(int seat) {
    return HandPartOf(seat, G.HandCount0, G.HandCount1, G.HandCount2, G.HandCount3);
}

int ShownFocusSlot() {
    if (!G.FocusShown || G.FocusSlot < 0 || G.FocusSlot > 12) return -1;
    // Not on a card in flight (a played card on its way to the table, the hand being sorted).
    const CardSprite& card = G.Hand0[G.FocusSlot];
    return card.Visible && !card.Moving ? G.FocusSlot : -1;
}

namespace {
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
    // A face's file is named by its rank as printed and its suit's letter.
    static const char* const Faces[KingRank + 1] = {"",  "A", "2", "3",  "4", "5", "6",
                                                    "7", "8", "9", "10", "J", "Q", "K"};
    static const char Letters[SuitCount] = {'C', 'H', 'S', 'D'}; // by suit number
    for (int id = 0; id < CardCount; ++id)
        G.CardImageName[id] =
            std::string(Faces[RankOf(id)]) + Letters[SuitNumber(SuitOf(id))] + ".BMP";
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
        case '1':
            rank = TenRank;
            break;
        default:
            rank = first - '0';
            break;
        }
        G.CardRank[id] = rank;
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
    return seat >= 4 ? seat - 4 : seat;
}
