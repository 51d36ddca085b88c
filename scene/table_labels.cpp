#include "scene/table_labels.h"

#include "motion/table_layout.h"
#include "platform/blit.h"
#include "platform/display.h"
#include "platform/tick_count.h"
#include "rules/cards.h"
#include "rules/game_state.h"
#include "rules/pass_direction.h"
#include "rules/play_refusal.h"
#include "rules/scoring.h"
#include "scene/image_assets.h"
#include "scene/score_page.h"
#include "scene/table_caption.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr int MoonPoints = 26;
// The clock's text always has eight characters ("hh:mm AM"); the caption sits left of it.
constexpr int ClockCharacters = 8;
constexpr int CaptionLeft = 5;

int TextWidth(int characters) {
    return characters <= 0 ? 0 : LabelAdvance * (characters - 1) + LabelGlyphWidth;
}

int TextWidth(const std::string& text) {
    return TextWidth(static_cast<int>(text.size()));
}

int TableWidth() {
    return G.ScreenModeName == "800x600" ? 800 : 1024;
}

bool Elapsed(int32_t now, int32_t since, int32_t ms) {
    // Wrapping arithmetic, as the game's pauses count.
    return static_cast<uint32_t>(now) - static_cast<uint32_t>(since) >= static_cast<uint32_t>(ms);
}

int SeatBefore(int seat) {
    return seat == 0 ? 3 : seat - 1;
}

// The names are padded to four characters for the score sheet; the table writes them bare.
std::string_view NameOf(int seat) {
    if (seat == 0) return "You";
    const std::string& name = seat == 1 ? G.PlayerName1 : seat == 2 ? G.PlayerName2 : G.PlayerName3;
    std::string_view bare(name);
    while (!bare.empty() && bare.back() == ' ')
        bare.remove_suffix(1);
    return bare;
}

void AppendSigned(std::string& text, int value) {
    if (value >= 0) text.push_back('+');
    AppendNumberField(text, value, 0);
}

// "45 +3": the match total and this deal's points of a seat, or of a team in Partnership.
void AppendScores(std::string& text, int n) {
    AppendNumberField(text, MatchScoreOf(n), 0);
    text.push_back(' ');
    AppendSigned(text, G.StandardGame ? TakenPoints(G, n) : DealPointsOf(n));
}

bool CardOfSeatMoving(int seat) {
    const HandSlots* hand = HandOfSeat(seat);
    if (hand == nullptr) return false;
    for (const CardSprite& card : *hand)
        if (card.Moving) return true;
    return false;
}

TableLabel& NextLabel(TableLabels& labels, int x, int y, bool turn) {
    TableLabel& label = labels.Labels[labels.Count++];
    label.X = x;
    label.Y = y;
    label.Turn = turn;
    label.Text.clear();
    return label;
}

// Where the won tricks and the played cards lie at most: their spot plus the jitter.
int PileBottom(int pileY) {
    return pileY + G.GatherJitterY + G.CardHeight;
}

struct Spot {
    int X = 0, Y = 0;
};

Spot TrickSpot(int seat) {
    Spot spot;
    TableSpotPosition(seat, spot.X, spot.Y);
    return spot;
}

// The seat's label: its name and its numbers, or for a moment after it took a trick, its name
// and the trick's points.
void WriteSeatText(std::string& text, int seat, bool noted) {
    text.append(NameOf(seat));
    if (noted) {
        text.push_back(' ');
        AppendSigned(text, G.TrickNotePoints);
        return;
    }
    if (!G.StandardGame) return; // the teams' numbers are on the line under the hand
    text.push_back(' ');
    AppendScores(text, seat);
}

void AddSeatLabels(TableLabels& labels, int32_t now) {
    const int turn = SeatToAct();
    const bool noteShown = G.TrickNoteSeat >= 0 && !Elapsed(now, G.TrickNoteTick, TrickNoteMs);
    const auto noted = [&](int seat) { return noteShown && G.TrickNoteSeat == seat; };

    // The player: on the cloth left above the hand, below the left-hand stack and its pass pile.
    {
        const int right = G.PassPileX[3] - FixedValue(4);
        TableLabel& label = NextLabel(labels, 0, G.TrickPileY0 - LabelGlyphHeight - 1, turn == 0);
        WriteSeatText(label.Text, 0, noted(0));
        label.X = right - TextWidth(label.Text);
    }
    // The right-hand seat: above its stack, right-aligned with it, below the top seat's pile.
    {
        const int right = G.EastHandX + 12 * G.EastHandStep + G.CardWidth;
        const int below = PileBottom(G.TrickPileY2);
        const int above = std::min(TrickSpot(1).Y, G.EastHandY);
        TableLabel& label = NextLabel(labels, 0, (below + above - LabelGlyphHeight) / 2, turn == 1);
        WriteSeatText(label.Text, 1, noted(1));
        label.X = right - TextWidth(label.Text);
    }
    // The top seat: right of its stack, the numbers on a line of their own.
    {
        const int left = G.NorthHandX + 12 * G.NorthHandStep + G.CardWidth;
        const int room = G.TrickPileX2 - left;
        const int x = left + std::max(0, (room - TextWidth(7)) / 2);
        TableLabel& name = NextLabel(labels, x, G.NorthHandY, turn == 2);
        name.Text.append(NameOf(2));
        if (noted(2) || G.StandardGame) {
            TableLabel& numbers = NextLabel(labels, x, G.NorthHandY + LabelGlyphHeight, turn == 2);
            if (noted(2))
                AppendSigned(numbers.Text, G.TrickNotePoints);
            else
                AppendScores(numbers.Text, 2);
        }
    }
    // The left-hand seat: above its stack, below its pile of won tricks.
    {
        const int below = PileBottom(G.TrickPileY3);
        TableLabel& label =
            NextLabel(labels, G.WestHandX, (below + G.WestHandY - LabelGlyphHeight) / 2, turn == 3);
        WriteSeatText(label.Text, 3, noted(3));
    }
}

const char* PassPrompt() {
    switch (CurrentPassDirection(G)) {
    case PassDirection::Left:
        return "Pass 3 cards to the left";
    case PassDirection::Right:
        return "Pass 3 cards to the right";
    case PassDirection::Across:
        return "Pass 3 cards across";
    case PassDirection::Hold:
        break;
    }
    return "No passing this deal";
}

bool PassPromptShown() {
    return G.GamePhase == PhaseSelectDiscard && !G.HumanCommitted;
}

// Who took every point of the deal just ended, written into `text`; false when nobody did.
bool WriteMoon(std::string& text) {
    if (G.GamePhase != PhaseEndOfMatch || G.PlayedCount != CardCount) return false;
    const int lists = G.StandardGame ? 4 : 2;
    for (int n = 0; n < lists; ++n) {
        if (TakenPoints(G, n) != MoonPoints) continue;
        if (G.StandardGame)
            text.append(NameOf(n));
        else
            text.append(n == 0 ? "We" : "They");
        text.append(" shot the moon");
        return true;
    }
    return false;
}

// The one line under the player's hand: the most pressing news first.
void WriteNewsLine(std::string& text, int32_t now, bool paused) {
    if (paused) {
        text.append("Paused");
        return;
    }
    if (WriteMoon(text)) return;
    if (G.RefusedPlay != 0 && !Elapsed(now, G.RefusedTick, RefusalNoteMs) &&
        G.GamePhase != PhaseEndOfMatch) {
        text.append(RefusalText(static_cast<PlayRefusal>(G.RefusedPlay)));
        return;
    }
    if (PassPromptShown()) {
        text.append(PassPrompt());
        return;
    }
    const bool beforeFirstCard = G.HandCount0 == CardsPerHand && G.GamePhase != PhaseDealing &&
                                 G.GamePhase != PhaseEndOfMatch;
    if (!G.KoupesGame && CurrentPassDirection(G) == PassDirection::Hold && beforeFirstCard) {
        text.append(PassPrompt());
        return;
    }
    // In Partnership, the teams' totals and this deal's points, as the score page heads them.
    if (!G.StandardGame && G.GamePhase != PhaseEndOfMatch) {
        text.append("We ");
        AppendScores(text, 0);
        text.append("  They ");
        AppendScores(text, 1);
    }
}

void AddNewsLine(TableLabels& labels, int32_t now, bool paused) {
    const int captionRight = CaptionLeft + TextWidth(static_cast<int>(std::strlen(TableCaption)));
    const int clockLeft =
        std::min(G.ClockX, TableWidth() - CaptionLeft - TextWidth(ClockCharacters));
    const int y = std::max(G.ClockY, G.SouthHandY + G.CardHeight + 1);
    TableLabel& line = NextLabel(labels, 0, y, false);
    WriteNewsLine(line.Text, now, paused);
    if (line.Text.empty()) {
        --labels.Count;
        return;
    }
    line.X = std::max(captionRight + 2, (captionRight + clockLeft - TextWidth(line.Text)) / 2);
}

// "2/3 marked" on the cloth right above the hand, while the player chooses the pass.
void AddMarkCount(TableLabels& labels) {
    if (!PassPromptShown() || CurrentPassDirection(G) == PassDirection::Hold) return;
    int marks = 0;
    for (int slot = 0; slot < CardsPerHand; ++slot)
        marks += G.Hand0[slot].Selected ? 1 : 0;
    const int x = G.PassPileX[1] + G.TrickJitterX + G.CardWidth + FixedValue(4);
    TableLabel& label = NextLabel(labels, x, G.TrickPileY0 - LabelGlyphHeight - 1, false);
    AppendNumberField(label.Text, marks, 0);
    label.Text.append("/3 marked");
}

void DrawLabel(const TableLabel& label) {
    clsDXBitmapFont& font = label.Turn ? Images.ClockFont : Images.CaptionFont;
    font.XPos = static_cast<float>(label.X);
    font.YPos = static_cast<float>(label.Y);
    font.DrawText(BackBuffer(), label.Text, true);
}

// A star at the foot of the part of a received card that the next card leaves in sight.
const std::string ReceivedMark = "*";

int ReceivedMarkX(int slot) {
    const CardSprite& card = G.Hand0[slot];
    return static_cast<int>(card.X) + (G.SouthHandStep - LabelGlyphWidth) / 2;
}

int ReceivedMarkY(int slot) {
    return static_cast<int>(G.Hand0[slot].Y) + G.CardHeight - LabelGlyphHeight - 4;
}

TableLabels Frame;

uint64_t Mix(uint64_t hash, uint64_t value) {
    // FNV-1a over whole values: enough to tell one frame's labels from another's.
    return (hash ^ value) * 1099511628211ull;
}

} // namespace

DxRect LabelBox(const TableLabel& label) {
    return {label.X, label.Y, label.X + TextWidth(label.Text), label.Y + LabelGlyphHeight};
}

int SeatToAct() {
    const std::string& phase = G.GamePhase == PhasePaused ? G.PhaseBeforePause : G.GamePhase;
    if (phase == PhaseWeGathering || phase == PhaseWeGetting || phase == PhaseTheyGathering ||
        phase == PhaseTheyGetting)
        return G.TrickWinner;
    if (phase == PhaseGatherHand || phase == PhaseSpreadHand) return 0;
    if (phase != PhaseNormalPlay && phase != PhaseSelectDiscard) return -1;
    if (G.WaitingForHuman && G.CurrentSeat == 0) return 0;
    // The seat's card or pass is on its way; once it has landed the next seat is to act.
    if (G.GamePhase != PhasePaused && CardOfSeatMoving(G.CurrentSeat)) return G.CurrentSeat;
    return SeatBefore(G.CurrentSeat);
}

int ReceivedSlots(std::array<int, 3>& slots) {
    if (G.HandCount0 != CardsPerHand || G.GamePhase == PhaseGatherHand ||
        G.GamePhase == PhaseSpreadHand || G.GamePhase == PhaseEndOfMatch)
        return 0;
    int n = 0;
    for (const int card : G.ReceivedCards) {
        if (card < 0) continue;
        for (int slot = 0; slot < CardsPerHand; ++slot)
            if (G.Hand0[slot].Visible && G.Hand0[slot].Card == card) slots[n++] = slot;
    }
    return n;
}

void BuildTableLabels(TableLabels& labels, int32_t now, bool paused) {
    labels.Count = 0;
    if (G.GamePhase != PhaseEndOfMatch) {
        AddSeatLabels(labels, now);
        AddMarkCount(labels);
    }
    AddNewsLine(labels, now, paused);
}

void DrawTableInfo(bool paused) {
    if (!G.TableInfo) return;
    std::array<int, 3> slots{};
    const int received = ReceivedSlots(slots);
    for (int i = 0; i < received; ++i) {
        clsDXBitmapFont& font = Images.CaptionFont;
        font.XPos = static_cast<float>(ReceivedMarkX(slots[i]));
        font.YPos = static_cast<float>(ReceivedMarkY(slots[i]));
        font.DrawText(BackBuffer(), ReceivedMark, true);
    }
    BuildTableLabels(Frame, GetTickCount(), paused);
    for (int i = 0; i < Frame.Count; ++i)
        DrawLabel(Frame.Labels[i]);
}

uint64_t TableInfoSignature(bool paused) {
    if (!G.TableInfo) return 0;
    uint64_t hash = 14695981039346656037ull;
    std::array<int, 3> slots{};
    const int received = ReceivedSlots(slots);
    for (int i = 0; i < received; ++i)
        hash = Mix(Mix(hash, static_cast<uint64_t>(ReceivedMarkX(slots[i]))),
                   static_cast<uint64_t>(ReceivedMarkY(slots[i])));
    BuildTableLabels(Frame, GetTickCount(), paused);
    for (int i = 0; i < Frame.Count; ++i) {
        const TableLabel& label = Frame.Labels[i];
        hash = Mix(Mix(Mix(hash, static_cast<uint64_t>(label.X)), static_cast<uint64_t>(label.Y)),
                   label.Turn ? 1u : 2u);
        for (const char c : label.Text)
            hash = Mix(hash, static_cast<unsigned char>(c));
    }
    return hash;
}
