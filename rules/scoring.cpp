/*
 * Counts what the taken cards are worth and carries the result into the history, the totals and
 * the end of the match. After a trick, one of the two Move functions copies the table onto a pile
 * and a taken list, and CompactTable then empties the table and brings the team points up to date.
 * Once all cards are played, CheckDealOver hands over to the team or the four-player scoring,
 * which records the deal and tests the limit. Points are bad, so the low total wins.
 */
#include "rules/scoring.h"

#include "rules/card_queries.h"
#include "rules/game_state.h"
#include "rules/player_names.h"

namespace {

constexpr int HeartPoints = 1;
constexpr int QueenOfSpadesPoints = 13;
constexpr int JackOfDiamondsPoints = -10;
constexpr int MoonPoints = 26;

// The trick on the table goes face down onto a pile, and its card ids onto a taken list.
// Every card of a resolved trick is marked collected, so the whole table moves.
void MoveTrickInto(int pile, int taken) {
    // Pile and taken list have separate numbers and counts, because the second team uses pile 2
    // but list 1. The cards are added at the end, and the table itself stays for CompactTable to
    // empty.
    PileSprites& sprites = PileOf(pile);
    int& pileCount = PileCountOf(pile);
    for (int j = 0; j < G.TableCount; ++j) {
        const CardSprite& card = G.TableCards[j];
        CardSprite& entry = sprites[pileCount++];
        entry.Card = card.Card;
        entry.X = card.X;
        entry.Y = card.Y;
        entry.FaceUp = card.FaceUp;
        entry.Visible = true;
    }
    CardList& list = TakenOf(taken);
    int& takenCount = TakenCountOf(taken);
    for (int j = 0; j < G.TableIdCount; ++j)
        list[takenCount++] = G.TableCardIds[j];
}

// The deal points must be final before this call. The row goes in at HistoryCount, which moves on
// afterwards, so the tenth row, index 9, marks the sheet full.
void RecordDeal(int lists) {
    for (int n = 0; n < lists; ++n) {
        ScoreHistoryOf(n)[G.HistoryCount] = DealPointsOf(n);
        MatchScoreOf(n) += DealPointsOf(n);
    }
    ++G.HistoryCount;
    G.MatchResultText.clear();
    if (G.HistoryCount > 9) G.HistoryFull = true;
}

DealEndTune EndMatch(bool won) {
    G.NewMatchPending = true;
    G.MatchResultText = won ? "We Won!" : "We lost!";
    return won ? DealEndTune::MatchWon : DealEndTune::MatchLost;
}

DealEndTune ScorePartnershipDeal() {
    // No counting is needed first: CompactTable has kept the team points current after each trick.
    RecordDeal(2);
    const int we = G.MatchScore0;
    const int they = G.MatchScore1;
    if (we > G.MatchLimit && we > they) return EndMatch(false);
    if (they > G.MatchLimit && they > we) return EndMatch(true);
    return DealEndTune::NextDeal; // nobody over the limit, or both level
}

DealEndTune ScoreStandardDeal() {
    // Must come before RecordDeal, which copies these points into the history and the totals.
    CountDealPoints();
    RecordDeal(4);
    bool over = false;
    bool someoneLower = false;
    for (int n = 0; n < 4; ++n) {
        over = over || MatchScoreOf(n) > G.MatchLimit;
        // With totals 60, 60, 101 and 70 nobody is below the human's 60, so he wins; with 60, 59,
        // 101 and 70 he loses.
        someoneLower = someoneLower || (n > 0 && MatchScoreOf(n) < G.MatchScore0);
    }
    if (!over) return DealEndTune::NextDeal;
    return EndMatch(!someoneLower); // the human wins with the lowest total, ties included
}

} // namespace

int CardPoints(const GameState& g, int card) {
    if (IsHeart(card)) return HeartPoints;
    if (IsQueenOfSpades(card)) return QueenOfSpadesPoints;
    if (IsJackOfDiamonds(card) && g.JackOfDiamonds && !g.KoupesGame) return JackOfDiamondsPoints;
    return 0;
}

int TakenPoints(const GameState& g, int n) {
    int sum = 0;
    for (int i = 0; i < TakenCountOf(g, n); ++i)
        sum += CardPoints(g, TakenOf(g, n)[i]);
    return sum;
}

void MoveTrickToPile() {
    if (G.StandardGame)
        MoveTrickInto(G.TrickWinner, G.TrickWinner);
    else
        MoveTrickInto(0, 0);
}

void MoveTrickToTheirPile() {
    MoveTrickInto(2, 1);
}

void CompactTable() {
    // Frees the table spots for the next trick. Run this after the trick has been moved, since the
    // counts set to 0 below are what the move goes by.
    for (TrickSpotRecord& spot : G.TrickSpot)
        spot.Used = false;
    for (int j = 0; j < G.TableCount; ++j)
        G.TableCards[j].Collected = false;
    G.TableCount = 0;
    G.TableIdCount = 0;
    CountTeamPoints();
}

void CountTeamPoints() {
    if (G.StandardGame) return;
    const std::array<int, 2> teams = TeamDealPoints(TakenPoints(G, 0), TakenPoints(G, 1));
    G.DealPoints0 = teams[0];
    G.DealPoints1 = teams[1];
}

std::array<int, 2> TeamDealPoints(int we, int they) {
    // 26 and 0 become 0 and 26, while 20 and 6 stay as they are.
    if (we == MoonPoints) return {0, MoonPoints};
    if (they == MoonPoints) return {MoonPoints, 0};
    return {we, they};
}

int StandardDealPoints(int taken) {
    return taken == MoonPoints ? -MoonPoints : taken;
}

void CountDealPoints() {
    for (int n = 0; n < 4; ++n) {
        DealPointsOf(n) = StandardDealPoints(TakenPoints(G, n));
    }
}

DealEndTune CheckDealOver() {
    // Nothing here resets PlayedCount, so a second call for the same deal would add its points
    // again.
    if (G.PlayedCount != CardCount) return DealEndTune::None;
    G.GamePhase = PhaseEndOfMatch;
    return ScoreDeal();
}

DealEndTune ScoreDeal() {
    return G.StandardGame ? ScoreStandardDeal() : ScorePartnershipDeal();
}

void ResetMatchLimit() {
    // The limit itself does not end a match: 99 plays on and 100 is over.
    G.MatchLimit = 99;
    PickPlayerNames();
}
