#include "motion/table_layout.h"

#include "generated/deck_table.h"
#include "rules/game_state.h"

#include <cmath>
#include <string_view>

namespace {

bool SmallTable() {
    return G.ScreenModeName == "800x600";
}

// The hands and the piles are spaced for one card width on each table, the width of every deck
// played there: that of the table's first deck in the deck table.
constexpr int CardWidthOfTable(bool small) {
    for (const DeckFacts& deck : DeckTable)
        if ((std::string_view(deck.ScreenMode) == "800x600") == small) return deck.CardWidth;
    return 0;
}

constexpr bool EachTableHasOneCardWidth() {
    for (const DeckFacts& deck : DeckTable)
        if (deck.CardWidth != CardWidthOfTable(std::string_view(deck.ScreenMode) == "800x600"))
            return false;
    return true;
}
static_assert(CardWidthOfTable(true) > 0 && CardWidthOfTable(false) > 0,
              "the deck table needs a deck for each table");
static_assert(EachTableHasOneCardWidth(), "the decks of one table differ in card width");

int RoundToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

// The landing spots of the four seats on the design grid, before their shift to the right.
constexpr int SpotDesignX[4] = {430, 520, 440, 370};
constexpr int SpotDesignY[4] = {310, 260, 210, 260};
constexpr int SpotShiftX = 25;

// A design value as the small table has it.
int SmallTableValue(int design) {
    const float scale = 800.0f / 1024.0f; // 0.78125, exact in single precision
    return RoundToEven(static_cast<float>(design) * scale);
}

// The score sheet's writing is made of 17-pixel glyphs and pen lines of fixed lengths, the same
// on both tables, and so is the sheet's picture. The large table therefore keeps the small
// table's sheet with every row where it is on the small one, only moved to (sheetX, sheetY).
void PlaceScoreSheet(int sheetX, int sheetY) {
    const int smallX = SmallTableValue(200), smallY = SmallTableValue(5);
    G.ScorePageX = sheetX;
    G.ScorePageY = sheetY;
    G.ScoreColumnX = sheetX + SmallTableValue(350) - smallX;
    G.ScoreTopY = sheetY + SmallTableValue(120) - smallY;
    G.ScoreRowStep = SmallTableValue(40);
    G.ScoreTotalX = G.ScoreColumnX;
    G.ScoreTotalY = sheetY + SmallTableValue(560) - smallY;
    G.ScoreResultX = G.ScoreColumnX;
    G.ScoreResultY = sheetY + SmallTableValue(600) - smallY;
}

// The pen line above the totals is drawn ScoreColumnX + 157 pixels down, a height that follows
// the sheet's x: it falls between the last deal row and the totals only while the sheet lies
// 152 pixels further right than down, as it does on the small table. On the large table the
// 488 x 560 sheet at (262, 110) is centred within 6 pixels both ways.
constexpr int LargeSheetY = 110;
constexpr int LargeSheetX = LargeSheetY + 152;

} // namespace

int GridValue(int design) {
    return SmallTable() ? SmallTableValue(design) : design;
}

int FixedValue(int value) {
    const float scale = 1024.0f / 800.0f;
    return SmallTable() ? value : RoundToEven(static_cast<float>(value) * scale);
}

void TableSpotPosition(int spot, int& x, int& y) {
    x = GridValue(SpotDesignX[spot] + SpotShiftX);
    y = GridValue(SpotDesignY[spot]);
}

void SetUpTableLayout() {
    G.ScoreHeadingGap = "   ";

    // The large table's cards are bigger; the image loading sets the height by deck.
    G.CardWidth = CardWidthOfTable(SmallTable());

    G.SouthHandX = FixedValue(155);
    G.SouthHandY = FixedValue(420);
    G.SouthHandStep = GridValue(42);
    G.EastHandX = FixedValue(620);
    G.EastHandY = FixedValue(220);
    G.EastHandStep = GridValue(6);
    G.NorthHandX = FixedValue(300);
    G.NorthHandY = FixedValue(5);
    G.NorthHandStep = GridValue(6);
    G.WestHandX = FixedValue(5);
    G.WestHandY = FixedValue(220);
    G.WestHandStep = GridValue(6);
    G.SouthDealX = FixedValue(155);
    G.SouthDealY = FixedValue(420);
    G.SouthDealStep = GridValue(42);

    G.DeckX = FixedValue(5);
    G.DeckY = GridValue(5);
    G.DeckStackOffset = GridValue(10);
    G.DeckStackStep = FixedValue(1);

    G.GatherJitterX = GridValue(10);
    G.GatherJitterY = GridValue(10);
    G.TrickJitterX = GridValue(26);
    G.TrickJitterY = GridValue(20);

    if (SmallTable())
        PlaceScoreSheet(GridValue(200), GridValue(5));
    else
        PlaceScoreSheet(LargeSheetX, LargeSheetY);

    G.ClockX = FixedValue(700);
    G.ClockY = FixedValue(572);

    // Flights are counted in frames, so the speed does not depend on the screen.
    G.FlightFrames = G.SlowerCardSpeed ? 40 : 20;
    G.PlayFlightFrames = G.FlightFrames / 2;
    G.DealFlightDivisor = 1;
    G.ArriveToleranceX = GridValue(10);
    G.ArriveToleranceY = GridValue(10);

    if (SmallTable()) G.ScoreHeadingGap = "      ";

    // Each seat's pass pile lies beside its hand: right of the human's and of the left-hand
    // stack, left of the right-hand and the top stacks.
    G.PassPileX[0] = G.SouthHandX + 13 * G.SouthHandStep - FixedValue(20) + G.CardWidth;
    G.PassPileY[0] = G.SouthHandY - FixedValue(10);
    G.PassPileX[1] = G.EastHandX - G.CardWidth - FixedValue(30);
    G.PassPileY[1] = G.EastHandY;
    G.PassPileX[2] = G.NorthHandX - G.CardWidth - FixedValue(30);
    G.PassPileY[2] = G.NorthHandY;
    G.PassPileX[3] = G.WestHandX + 13 * G.WestHandStep + G.CardWidth + FixedValue(30);
    G.PassPileY[3] = G.WestHandY;

    // Won tricks pile up in the four corners of the cloth around the hands.
    G.TrickPileX0 = G.WestHandX + FixedValue(15);
    G.TrickPileY0 = G.SouthHandY - FixedValue(20);
    G.TrickPileX1 = G.PassPileX[0];
    G.TrickPileY1 = G.SouthHandY - FixedValue(20);
    G.TrickPileX2 = G.PassPileX[0] - FixedValue(80);
    G.TrickPileY2 = G.NorthHandY;
    G.TrickPileX3 = G.WestHandX + FixedValue(15);
    G.TrickPileY3 = G.NorthHandY + FixedValue(15);
}
