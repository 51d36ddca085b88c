#pragma once
// The whole game's state: cards, seats, hands, table, piles, phase, options, flow flags, counters,
// scores and the table layout. One instance, G, is shared by the engine, the computer players and
// the drawing code. A test starts from scratch with `G = GameState{};`.

#include "rules/table_layout_values.h"

#include <array>
#include <cstdint>
#include <string>

// Every card that can appear on the screen.
struct CardSprite {
    float X = 0;
    float Y = 0;
    int Card = 0;
    bool Visible = false;
    bool FaceUp = false;
    bool Moving = false;
    float TargetX = 0;
    float TargetY = 0;
    bool Selected = false;
    float StepX = 0;
    float StepY = 0;
    int DirX = 0;
    int DirY = 0;
    int HomeX = 0;
    int HomeY = 0;
    int Width = 0;
    int Height = 0;
    bool Collected = false;
    int SpotIndex = 0;

    bool operator==(const CardSprite&) const = default;
};

struct TrickSpotRecord {
    int X = 0;
    int Y = 0;
    bool Used = false;

    bool operator==(const TrickSpotRecord&) const = default;
};

using HandSlots = std::array<CardSprite, 16>;
using CardList = std::array<int, 56>;
using PileSprites = std::array<CardSprite, 53>;
using HistoryColumn = std::array<int, 53>;

// Phase names, compared as exact strings.
inline constexpr const char* PhaseDealing = "DEALING CARDS";
inline constexpr const char* PhaseSelectDiscard = "SELECT DISCARD";
inline constexpr const char* PhaseDiscard = "DISCARD";
inline constexpr const char* PhaseNormalPlay = "NORMAL PLAY";
inline constexpr const char* PhaseWeGathering = "WE ARE GETTING CARDS - GOTHERING";
inline constexpr const char* PhaseWeGetting = "WE ARE GETTING CARDS";
inline constexpr const char* PhaseTheyGathering = "THEY ARE GETTING CARDS - GOTHERING";
inline constexpr const char* PhaseTheyGetting = "THEY ARE GETTING CARDS";
inline constexpr const char* PhasePaused = "PAUSED";
inline constexpr const char* PhaseGatherHand = "GOTHER AROUND FIRST CARD";
inline constexpr const char* PhaseSpreadHand = "SPREAD AHEAD FIRST CARD";
inline constexpr const char* PhaseEndOfMatch = "END OF MATCH";

// The player's share of a match so far, for the statistics at its end.
struct PlayerTally {
    int Deals = 0;
    int Points = 0; // the player's (or the player's team's) points, summed over the deals
    int MoonsBy = 0;
    int MoonsAgainst = 0;

    bool operator==(const PlayerTally&) const = default;
};

struct GameState : TableLayoutValues {
    // Card tables, filled by BuildCardImageNames / DeriveCardAttributes.
    std::array<std::string, 56> CardImageName{};
    std::array<int, 55> CardRank{};
    std::array<int32_t, 55> CardSuit{};
    std::array<int, 16> RankStrength{};

    // Seats and teams.
    int SeatOfHand0 = 0, SeatOfHand1 = 0, SeatOfHand2 = 0, SeatOfHand3 = 0;
    std::array<int, 5> SeatTeam{};
    std::array<int, 5> SeatOrder{};

    // Hands.
    HandSlots Hand0{}, Hand1{}, Hand2{}, Hand3{};
    std::array<int, 16> HandCards0{}, HandCards1{}, HandCards2{}, HandCards3{};
    int HandCount0 = 0, HandCount1 = 0, HandCount2 = 0, HandCount3 = 0;

    // Deck.
    std::array<CardSprite, 53> Deck{};
    int DeckTop = 0;
    std::array<int, 54> ShuffleDrawn{};

    // The trick on the table.
    std::array<CardSprite, 36> TableCards{};
    int TableCount = 0;
    std::array<int, 36> TableCardIds{};
    int TableIdCount = 0;
    std::array<TrickSpotRecord, 31> TrickSpot{};

    // Won tricks: sprites to draw, card ids to score.
    PileSprites Pile0{}, Pile1{}, Pile2{}, Pile3{};
    int PileCount0 = 0, PileCount1 = 0, PileCount2 = 0, PileCount3 = 0;
    CardList Taken0{}, Taken1{}, Taken2{}, Taken3{};
    int TakenCount0 = 0, TakenCount1 = 0, TakenCount2 = 0, TakenCount3 = 0;

    // Pass record per seat: columns 5..7 card ids, 9..11 hand slots.
    std::array<std::array<int, 14>, 5> SeatInfo{};

    // Phase.
    std::string GamePhase;
    std::string PhaseBeforePause;
    std::string PhaseBeforeReorder;

    // Options, set once by the options dialog.
    bool KoupesGame = false;
    bool StandardGame = false;
    bool JackOfDiamonds = false;
    bool SlowerCardSpeed = false;
    bool UseVidMem = false;
    bool FullScreen = false;
    std::string DeckFolder; // "Royal", "Roya2", "Roya3" or the fourth deck's folder

    // Turn and flow.
    int CurrentSeat = 0;
    int StartSeat = 0;
    bool FirstDealDone = false;
    int TrickWinner = 0;
    int GatherIndex = 0;
    int AiPlaySlot = 0;
    int ClickedSlot = 0;
    bool HumanDone = false;
    bool WaitingForHuman = false;
    bool HumanCommitted = false;
    bool HeartsBroken = false;
    bool Running = false;
    bool PauseKeyLatch = false; // P was acted on and is still held
    // Play by keyboard: the slot of the human's hand the focus frame is on (-1 none yet),
    // whether the frame shows (from a play key until the mouse moves), where the pointer was
    // at that key, and which play keys were held in the last frame (Left, Right, Space or
    // Enter, Backspace), so that each press acts once.
    int FocusSlot = -1;
    bool FocusShown = false;
    int FocusPointerX = 0;
    int FocusPointerY = 0;
    std::array<bool, 4> PlayKeysHeld{};
    bool PauseTaken = false;
    int32_t PauseStartTick = 0;
    int32_t PauseLength = 0;

    // Counters.
    int DealtCount = 0;
    int SeatDealCount = 0;
    int DealOrderIndex = 0;
    int FlightOrderIndex = 0;
    int PlayedCount = 0;
    int TrickArrivals = 0;
    int PassMarkArrivals = 0;
    int PassArrivals = 0;

    // Scores.
    int DealPoints0 = 0, DealPoints1 = 0, DealPoints2 = 0, DealPoints3 = 0;
    int MatchScore0 = 0, MatchScore1 = 0, MatchScore2 = 0, MatchScore3 = 0;
    HistoryColumn ScoreHistory0{}, ScoreHistory1{}, ScoreHistory2{}, ScoreHistory3{};
    int HistoryCount = 0;
    bool HistoryFull = false;
    int MatchLimit = 0;
    bool NewMatchPending = false;
    std::string MatchResultText;

    // The computer players' names for this match.
    std::string PlayerName1, PlayerName2, PlayerName3;

    // Names and scores on the table: whether they show; the seat that took the last trick, its
    // points and when (-1 none); why the player's last card was refused and when (0 none); the
    // three cards the player received in this deal's pass (-1 none).
    bool TableInfo = false;
    int TrickNoteSeat = -1;
    int TrickNotePoints = 0;
    int32_t TrickNoteTick = 0;
    int RefusedPlay = 0;
    int32_t RefusedTick = 0;
    std::array<int, 3> ReceivedCards{-1, -1, -1};

    // Undo: U or Ctrl+Z was held in the last frame, so that each press takes back one choice.
    // A kept moment is a whole copy of the state, compared with it as one.
    bool UndoKeyHeld = false;

    // The match kept between runs and the player's statistics; nothing is kept unless KeepMatch.
    bool KeepMatch = false;
    std::string MatchToContinue;  // a saved match to go on with at the next deal, "" for none
    std::string MatchId;          // "" until the match's first deal
    bool MatchSaveFailed = false; // said once, then the game plays on
    PlayerTally Tally;

    // Expert players: the seat that played each card of this deal, plus one (0 while unplayed),
    // for the voids every seat has shown; whether seats 1-3 play expert (the options' check
    // box, --expert); whether the seat to play or pass waits for its search; the hint asked
    // for with H, and whether H was held in the last frame.
    std::array<int, 52> PlayedBySeat{};
    bool ExpertPlayers = false;
    bool ExpertThinking = false;
    bool HintAsked = false;
    bool HintKeyHeld = false;

    // Rotating pass: whether it is chosen, and this deal's number in the match (1 the first).
    bool RotatePass = false;
    int DealOfMatch = 0;

    // Hurrying the deal: whether a click, Space or Enter may land the dealt cards at once, the
    // left button's level in the last frame, and whether the press that hurried is still held.
    bool DealMayBeHurried = false;
    bool LeftButtonHeld = false;
    bool HurryPressHeld = false;

    bool operator==(const GameState&) const = default;
};

extern GameState G;

// Per-seat views of the numbered arrays above. Seat numbers run 0..3; the hand helpers match the
// seat against SeatOfHand0..3 in turn and give nullptr when none matches. The forms without a
// state work on G.
HandSlots* HandOfSeat(GameState& g, int seat);
const HandSlots* HandOfSeat(const GameState& g, int seat);
std::array<int, 16>* HandCardsOfSeat(GameState& g, int seat);
const std::array<int, 16>* HandCardsOfSeat(const GameState& g, int seat);
int* HandCountOfSeat(GameState& g, int seat);
const int* HandCountOfSeat(const GameState& g, int seat);
HandSlots* HandOfSeat(int seat);
std::array<int, 16>* HandCardsOfSeat(int seat);
int* HandCountOfSeat(int seat);
// Piles, taken lists, points, totals and history are indexed by list number 0..3 directly.
PileSprites& PileOf(GameState& g, int n);
const PileSprites& PileOf(const GameState& g, int n);
int& PileCountOf(GameState& g, int n);
int PileCountOf(const GameState& g, int n);
PileSprites& PileOf(int n);
int& PileCountOf(int n);
CardList& TakenOf(GameState& g, int n);
const CardList& TakenOf(const GameState& g, int n);
int& TakenCountOf(GameState& g, int n);
int TakenCountOf(const GameState& g, int n);
CardList& TakenOf(int n);
int& TakenCountOf(int n);
int& DealPointsOf(int n);
int& MatchScoreOf(int n);
HistoryColumn& ScoreHistoryOf(int n);

// The slot whose card the keyboard's focus frame is drawn on; -1 while none shows (also while
// that card is in flight).
int ShownFocusSlot();

// The card tables.
void BuildCardImageNames();
void DeriveCardAttributes();

// The seat n places after CurrentSeat in ascending numbers (n = 1..3).
int SeatAfter(int n);

// Whether the game is in the named phase.
bool InPhase(const char* phase);
