#pragma once
// What the standard and the partnership choice share: the facts about every card, the rules
// that forbid cards, and the pick of the first highest rating. Only their ratings differ.

#include "ai/card_ratings.h"
#include "ai/hand_queries.h"

inline constexpr float PerTablePoint = 1000; // per point already on the table
inline constexpr float PerCardPoint = 50;    // per point of the card itself
inline constexpr float AceOfSpadesRisk = 200;
inline constexpr float LeadAdjustment = 10;

// Points, base score and whether the card would win, for entries 0..n-1.
CardRatings RateCardFacts(const GameState& g, int n, const HandView& hand);
// Pushes every card the rules do not allow now down to Forbidden, rule by rule.
void ForbidIllegalCards(const GameState& g, int n, const HandView& hand, CardRatings& ratings);
// The card of the first entry in hand order with the highest rating.
int FirstHighestRating(int n, const HandView& hand, const CardRatings& ratings);
