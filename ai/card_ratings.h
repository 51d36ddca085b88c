#pragma once
// What a computer seat's play choice knows of each card of its hand, and the rating it gives it.

#include <array>

struct CardRating {
    bool WinsNow = false;
    int Points = 0;
    float Base = 0;
    float Rating = 0;
};

using CardRatings = std::array<CardRating, 16>;
