#pragma once
// The words the rules and the players speak about cards: the four suits, the ranks printed on
// the faces and the strengths that order a suit in play. The two scales differ: the queen is
// rank 12 but strength 10, the ace rank 1 but strength 12.

inline constexpr int CardCount = 52;
inline constexpr int SuitCount = 4;
inline constexpr int CardsPerHand = 13;

// Numbered as the card tables store a suit.
enum class Suit : int { Clubs = 0, Hearts = 1, Spades = 2, Diamonds = 3 };

inline constexpr Suit AllSuits[SuitCount] = {Suit::Clubs, Suit::Hearts, Suit::Spades,
                                             Suit::Diamonds};

// The suit's number, for the card tables and for arrays kept per suit.
constexpr int SuitNumber(Suit suit) {
    return static_cast<int>(suit);
}

// Ranks as on the face: the ace counts one, the picture cards eleven to thirteen.
inline constexpr int AceRank = 1;
inline constexpr int TwoRank = 2;
inline constexpr int TenRank = 10;
inline constexpr int JackRank = 11;
inline constexpr int QueenRank = 12;
inline constexpr int KingRank = 13;

// Strengths in play: the two is the lowest card of its suit and the ace the highest.
inline constexpr int TwoStrength = 0;
inline constexpr int KingStrength = 11;
inline constexpr int AceStrength = 12;
