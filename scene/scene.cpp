#include "scene/scene.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/surfaces.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "scene/score_page.h"
#include "scene/table_labels.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

namespace {

constexpr DxRect WholeSurface{};
constexpr int CaptionX = 5;
// A pile that grew past this many cards is drawn from its next entry on: the cards under it are
// hidden anyway, and a big pile costs no more to draw than a small one.
constexpr int PileDrawnWhole = 11;

// The clock is formatted again only when the minute changes; between those frames the same text
// is drawn, so a frame allocates nothing.
struct ClockCache {
    int64_t Minute = -1;
    std::string Text;
};
ClockCache Clock;
const std::string Caption = TableCaption;

int Round(float v) {
    return static_cast<int>(std::nearbyint(v));
}

SurfaceHandle PictureOf(const CardSprite& sprite) {
    return sprite.FaceUp ? Images.CardFaces[sprite.Card] : Images.CardBack;
}

// A whole picture is drawn only when it lies wholly inside the back buffer and the clip; one
// reaching past an edge draws nothing at all.
bool DrawnWhole(SurfaceHandle picture, int x, int y, DxRect& box) {
    const DxRect& clip = DX.BlitClip;
    const SurfaceHandle back = BackBuffer();
    box = {x, y, x + SurfaceWidth(picture), y + SurfaceHeight(picture)};
    return picture != nullptr && box.left >= std::max(0, clip.left) &&
           box.top >= std::max(0, clip.top) &&
           box.right <= std::min(clip.right, SurfaceWidth(back)) &&
           box.bottom <= std::min(clip.bottom, SurfaceHeight(back));
}

// Where the next picture of a group (the next card of a hand, the next trick of a pile) will
// certainly be drawn over what lies under it: the parts of it that are opaque everywhere.
struct Cover {
    DxRect Wide{};
    DxRect Tall{};
};

DxRect Moved(const DxRect& r, int x, int y) {
    if (r.right <= r.left || r.bottom <= r.top) return {};
    return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

Cover CoverOf(SurfaceHandle picture, float fx, float fy) {
    const int x = Round(fx), y = Round(fy);
    DxRect box;
    if (!DrawnWhole(picture, x, y, box)) return {};
    const OpaqueCross cross = OpaqueCrossOf(picture);
    return {Moved(cross.Wide, x, y), Moved(cross.Tall, x, y)};
}

Cover CoverOf(const CardSprite& next) {
    return CoverOf(PictureOf(next), next.X, next.Y);
}

// The parts of `a` outside `b`: up to four rectangles into `out`; their number.
int Subtract(const DxRect& a, const DxRect& b, DxRect* out) {
    const int32_t top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
    const int32_t left = std::max(a.left, b.left), right = std::min(a.right, b.right);
    if (top >= bottom || left >= right) {
        out[0] = a;
        return 1;
    }
    int n = 0;
    if (a.top < top) out[n++] = {a.left, a.top, a.right, top};
    if (bottom < a.bottom) out[n++] = {a.left, bottom, a.right, a.bottom};
    if (a.left < left) out[n++] = {a.left, top, left, bottom};
    if (right < a.right) out[n++] = {right, top, a.right, bottom};
    return n;
}

// Draws `picture` at (x, y) but for what `cover` will hide: the same picture as drawing it
// whole, without copying the pixels that the next picture replaces. Cards in a hand or a pile
// overlap so much that most of each would be drawn in vain.
void DrawUnder(SurfaceHandle picture, float fx, float fy, const Cover& cover) {
    const int x = Round(fx), y = Round(fy);
    DxRect box;
    if (!DrawnWhole(picture, x, y, box)) {
        BltClipped(picture, BackBuffer(), WholeSurface, x, y, true);
        return;
    }
    DxRect outsideWide[4];
    const int wideParts = Subtract(box, cover.Wide, outsideWide);
    for (int i = 0; i < wideParts; ++i) {
        DxRect parts[4];
        const int n = Subtract(outsideWide[i], cover.Tall, parts);
        for (int j = 0; j < n; ++j) {
            const DxRect& p = parts[j];
            BltClipped(picture, BackBuffer(), {p.left - x, p.top - y, p.right - x, p.bottom - y},
                       p.left, p.top, true);
        }
    }
}

void DrawPile(int n) {
    const PileSprites& pile = PileOf(n);
    const int count = PileCountOf(n);
    // Won tricks lie face down, whatever their sprites say.
    for (int i = count <= PileDrawnWhole ? 0 : PileDrawnWhole; i < count; ++i) {
        if (!pile[i].Visible) continue;
        int next = i + 1;
        while (next < count && !pile[next].Visible)
            ++next;
        const Cover cover =
            next < count ? CoverOf(Images.CardBack, pile[next].X, pile[next].Y) : Cover{};
        DrawUnder(Images.CardBack, pile[i].X, pile[i].Y, cover);
    }
}

void DrawHand(int seat) {
    // A seat that matches no hand has nothing to draw.
    const HandSlots* slots = HandOfSeat(seat);
    if (slots == nullptr) return;
    const HandSlots& hand = *slots;
    const int focus = seat == 0 ? ShownFocusSlot() : -1;
    for (int slot = 0; slot <= 12; ++slot) {
        if (!hand[slot].Visible) continue;
        int next = slot + 1;
        while (next <= 12 && !hand[next].Visible)
            ++next;
        const Cover cover = next <= 12 ? CoverOf(hand[next]) : Cover{};
        DrawUnder(PictureOf(hand[slot]), hand[slot].X, hand[slot].Y, cover);
        if (seat == 0 && hand[slot].Selected)
            DrawUnder(Images.PassMarkFrame, hand[slot].X, hand[slot].Y, cover);
        if (slot == focus) DrawUnder(Images.FocusFrame, hand[slot].X, hand[slot].Y, cover);
    }
}

void DrawTrick() {
    for (int i = 0; i < G.TableCount; ++i) {
        if (!G.TableCards[i].Visible) continue;
        int next = i + 1;
        while (next < G.TableCount && !G.TableCards[next].Visible)
            ++next;
        DrawUnder(PictureOf(G.TableCards[i]), G.TableCards[i].X, G.TableCards[i].Y,
                  next < G.TableCount ? CoverOf(G.TableCards[next]) : Cover{});
    }
}

// The next card to deal lies on top of the few drawn under it, and the card just dealt (in
// flight) above them all.
void DrawDeck() {
    const int top = G.DeckTop;
    const int below = top <= 45 ? 6 : 51 - top;
    const int inFlight = top > 0 ? 1 : 0;
    const int last = top - inFlight;
    for (int i = top + below - inFlight + 1; i >= last; --i) {
        if (!G.Deck[i].Visible) continue;
        int next = i - 1;
        while (next >= last && !G.Deck[next].Visible)
            --next;
        DrawUnder(PictureOf(G.Deck[i]), G.Deck[i].X, G.Deck[i].Y,
                  next >= last ? CoverOf(G.Deck[next]) : Cover{});
    }
}

void DrawScoreSheet() {
    const SurfaceHandle back = BackBuffer();
    BltClipped(Images.Background, back, WholeSurface, 0, 0, false);
    BltClipped(Images.ScorePage, back, WholeSurface, G.ScorePageX, G.ScorePageY, true);
    BltClipped(Images.LineHorz1, back, WholeSurface, G.ScoreColumnX - 50, G.ScoreTopY + 23, true);
    if (!G.StandardGame)
        BltClipped(Images.LineVert, back, WholeSurface, G.ScorePageX + 180, G.ScoreTopY - 30, true);
    BltClipped(Images.LineHorz2, back, WholeSurface, G.ScoreColumnX - 50, G.ScoreColumnX + 157,
               true);
    DrawScorePage();
}

int64_t MinuteOf(std::time_t time) {
    return static_cast<int64_t>(time) / 60;
}

void RefreshClock() {
    const std::time_t now = std::time(nullptr);
    const int64_t minute = MinuteOf(now);
    if (minute == Clock.Minute) return;
    Clock.Minute = minute;
    std::tm local{};
    localtime_r(&now, &local);
    ClockText text;
    FormatClock(local.tm_hour, local.tm_min, text);
    Clock.Text.assign(text.data());
}

void DrawClock() {
    RefreshClock();
    clsDXBitmapFont& font = Images.ClockFont;
    // The clock belongs in the bottom right corner; at its usual place the last letters would
    // run off the right edge of the table, so it is moved left just far enough to show whole.
    const int length = static_cast<int>(Clock.Text.size());
    const int extent = (font.width - 2) * (length - 1) + font.width;
    const int rightMost = DX.ScreenWidth - CaptionX - extent;
    font.XPos = static_cast<float>(G.ClockX < rightMost ? G.ClockX : rightMost);
    font.YPos = static_cast<float>(G.ClockY);
    font.DrawText(BackBuffer(), Clock.Text, true);
}

void DrawCaption() {
    clsDXBitmapFont& font = Images.CaptionFont;
    font.XPos = CaptionX;
    font.YPos = static_cast<float>(G.ClockY);
    font.DrawText(BackBuffer(), Caption, true);
}

SpriteLook LookOf(const CardSprite& sprite, bool marked) {
    SpriteLook look;
    look.X = Round(sprite.X);
    look.Y = Round(sprite.Y);
    look.Card = sprite.Card;
    look.Visible = sprite.Visible;
    look.FaceUp = sprite.FaceUp;
    look.Selected = marked && sprite.Selected;
    return look;
}

} // namespace

void FormatClock(int hour, int minute, ClockText& text) {
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    text[0] = static_cast<char>('0' + h12 / 10);
    text[1] = static_cast<char>('0' + h12 % 10);
    text[2] = ':';
    text[3] = static_cast<char>('0' + minute / 10);
    text[4] = static_cast<char>('0' + minute % 10);
    text[5] = ' ';
    text[6] = hour < 12 ? 'A' : 'P';
    text[7] = 'M';
    text[8] = '\0';
}

// The score sheet starts with the whole background again: nothing drawn before it would show.
bool ScoreSheetHidesTheTable() {
    DxRect box;
    return G.GamePhase == PhaseEndOfMatch && DrawnWhole(Images.Background, 0, 0, box) &&
           box.right == SurfaceWidth(BackBuffer()) && box.bottom == SurfaceHeight(BackBuffer());
}

void DrawBackdrop() {
    if (!ScoreSheetHidesTheTable())
        BltClipped(Images.Background, BackBuffer(), WholeSurface, 0, 0, false);
}

void DrawTable() {
    if (!ScoreSheetHidesTheTable()) {
        DrawPile(0);
        if (G.StandardGame) DrawPile(1);
        DrawPile(2);
        if (G.StandardGame) DrawPile(3);

        DrawTrick();

        DrawHand(2);
        DrawHand(1);
        DrawHand(3);
        DrawHand(0);

        DrawDeck();
    }

    if (G.GamePhase == PhaseEndOfMatch) DrawScoreSheet();
    DrawTableInfo(DX.Paused);

    DrawClock();
    DrawCaption();
}

void TakeSceneSignature(SceneSignature& signature) {
    for (int seat = 0; seat < 4; ++seat) {
        const HandSlots* hand = HandOfSeat(seat);
        for (int slot = 0; slot < 13; ++slot)
            signature.Hands[seat][slot] =
                hand == nullptr ? SpriteLook{} : LookOf((*hand)[slot], seat == 0);
    }
    signature.TableCount = G.TableCount;
    for (int i = 0; i < static_cast<int>(signature.Table.size()); ++i)
        signature.Table[i] = i < G.TableCount ? LookOf(G.TableCards[i], false) : SpriteLook{};
    signature.DeckTop = G.DeckTop;
    for (int i = 0; i < static_cast<int>(signature.Deck.size()); ++i)
        signature.Deck[i] = LookOf(G.Deck[i], false);
    for (int n = 0; n < 4; ++n) {
        signature.PileCounts[n] = PileCountOf(n);
        const PileSprites& pile = PileOf(n);
        for (int i = 0; i < static_cast<int>(pile.size()); ++i)
            signature.Piles[n][i] = LookOf(pile[i], false);
        signature.MatchScores[n] = MatchScoreOf(n);
    }
    signature.FocusSlot = ShownFocusSlot();
    signature.StandardGame = G.StandardGame;
    signature.ScorePage = G.GamePhase == PhaseEndOfMatch;
    signature.HistoryCount = G.HistoryCount;
    signature.ClockMinute = MinuteOf(std::time(nullptr));
    signature.TableInfo = TableInfoSignature(DX.Paused);
}
