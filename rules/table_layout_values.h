#pragma once
// Every position on the table, the card size and the flight constants. Filled once by
// SetUpTableLayout before the display opens; read by dealing, playing, drawing and the score page.

#include <array>
#include <string>

struct TableLayoutValues {
    std::string ScreenModeName; // "800x600" for the three small decks, empty for the fourth

    int CardWidth = 0;
    int CardHeight = 0; // set by the image loading, by deck

    int SouthHandX = 0, SouthHandY = 0, SouthHandStep = 0;
    int EastHandX = 0, EastHandY = 0, EastHandStep = 0;
    int NorthHandX = 0, NorthHandY = 0, NorthHandStep = 0;
    int WestHandX = 0, WestHandY = 0, WestHandStep = 0;
    int SouthDealX = 0, SouthDealY = 0, SouthDealStep = 0;

    std::array<int, 5> PassPileX{};
    std::array<int, 5> PassPileY{};

    int DeckX = 0, DeckY = 0;
    int DeckStackOffset = 0;
    int DeckStackStep = 0;

    int TrickPileX0 = 0, TrickPileY0 = 0;
    int TrickPileX1 = 0, TrickPileY1 = 0;
    int TrickPileX2 = 0, TrickPileY2 = 0;
    int TrickPileX3 = 0, TrickPileY3 = 0;
    int GatherJitterX = 0, GatherJitterY = 0;
    int TrickJitterX = 0, TrickJitterY = 0;

    int ScorePageX = 0, ScorePageY = 0;
    int ScoreColumnX = 0;
    int ScoreTopY = 0;
    int ScoreRowStep = 0;
    int ScoreTotalX = 0, ScoreTotalY = 0;
    int ScoreResultX = 0, ScoreResultY = 0;
    std::string ScoreHeadingGap;

    int ClockX = 0, ClockY = 0;

    int FlightFrames = 0;
    int PlayFlightFrames = 0;
    int DealFlightDivisor = 0;
    int ArriveToleranceX = 0, ArriveToleranceY = 0;

    bool operator==(const TableLayoutValues&) const = default;
};
