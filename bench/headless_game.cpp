/*
 * Starts the game without a screen and fills the global G with fixed tables for the benchmarks to
 * draw. The SDL drivers are chosen first, then the game is opened, a table laid and the game
 * closed. Both layouts write hands, trick, piles and phase straight into G instead of playing a
 * deal.
 */
#include "headless_game.h"

#include "engine/dealing.h"
#include "engine/game_main.h"
#include "platform/shutdown.h"
#include "rules/game_state.h"
#include "support/headless_start.h"

#include <cstdlib>

namespace {

// Filled by the reporter that OpenHeadlessGame sets; CloseHeadlessGame only asks whether it is
// empty.
std::string ShutdownMessage;

// Card lists of thirteen: the hands; the trick and the piles reuse them, since only the
// drawing's cost matters here.
const char* const Hands[4] = {
    "2C 5C 9C JC KC 3H 7H QH 4S 8S AS 6D 10D",
    "3C 6C 10C QC AC 4H 8H KH 5S 9S JS 7D JD",
    "4C 7C 8C 2H 5H 9H AH 2S 6S 10S QS 2D 8D",
    "AD KD QD 9D 5D 4D 3D 6H 10H JH 3S 7S KS",
};

void PlaceTrick() {
    SetTableSpots();
    LayTable("QS AD 2H");
    for (int i = 0; i < G.TableCount; ++i) {
        // Cards 0, 1 and 2 take spots 1, 2 and 3, leaving spot 0 free for seat 0, whose turn it
        // is.
        const TrickSpotRecord& spot = G.TrickSpot[(i + 1) % 4];
        G.TableCards[i].X = static_cast<float>(spot.X);
        G.TableCards[i].Y = static_cast<float>(spot.Y);
    }
}

void PlacePile(int n, const char* cards) {
    const int x[4] = {G.TrickPileX0, G.TrickPileX1, G.TrickPileX2, G.TrickPileX3};
    const int y[4] = {G.TrickPileY0, G.TrickPileY1, G.TrickPileY2, G.TrickPileY3};
    // Read before LayTaken, so that only the cards it adds are placed.
    const int first = PileCountOf(n);
    LayTaken(cards, n);
    for (int i = first; i < PileCountOf(n); ++i) {
        // Small offsets spread the pile: card 5 lies at x + 1, y + 2.
        PileOf(n)[i].X = static_cast<float>(x[n] + i % 4);
        PileOf(n)[i].Y = static_cast<float>(y[n] + i % 3);
    }
}

} // namespace

void UseHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool OpenHeadlessGame(bool fullScreen, std::string& error) {
    ShutdownMessage.clear();
    SetShutdownReporter([](const std::string& message) { ShutdownMessage = message; });
    return StartHeadlessGame({}, fullScreen, HEARTS_APP_DIR, error);
}

void CloseHeadlessGame() {
    EndHeadlessGame(!ShutdownMessage.empty());
}

void LayBusyTable() {
    for (int seat = 0; seat < 4; ++seat)
        GiveSeat(seat, Hands[seat]);
    G.CurrentSeat = 0;
    PlaceTrick();
    for (int n = 0; n < 4; ++n) {
        // A count left from an earlier layout would make PlacePile start after the old cards.
        PileCountOf(n) = 0;
        TakenCountOf(n) = 0;
        PlacePile(n, "2C 5C 9C JC");
    }
    for (CardSprite& card : G.Deck)
        card.Visible = false;
    G.GamePhase = PhaseNormalPlay;
    G.WaitingForHuman = true;
    G.HumanDone = false;
}

void LayScorePage() {
    for (int seat = 0; seat < 4; ++seat)
        GiveSeat(seat, "");
    G.TableCount = 0;
    for (int n = 0; n < 4; ++n) {
        PileCountOf(n) = 0;
        TakenCountOf(n) = 0;
        PlacePile(n, Hands[n]);
    }
    for (CardSprite& card : G.Deck)
        card.Visible = false;
    G.HistoryCount = 10;
    for (int n = 0; n < 4; ++n) {
        int total = 0;
        for (int row = 0; row < 10; ++row) {
            // Invented points from 0 to 13: n = 1 gets 5, 12, 5, 12 and so on, 85 in all.
            const int points = (row * 7 + n * 5) % 14;
            total += points;
            ScoreHistoryOf(n)[row] = total;
        }
        MatchScoreOf(n) = total;
    }
    G.MatchResultText = "We lost!";
    G.GamePhase = PhaseEndOfMatch;
}
