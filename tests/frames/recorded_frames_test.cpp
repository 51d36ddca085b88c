// A recorded frame is drawn again only in the squares where its drawing differs from the last
// frame's. It must come out exactly as drawing the whole frame would have, whatever changed
// between the frames; and the window's texture must end up holding the same picture as a copy
// of the whole back buffer would have made.

#include "platform_fixture.h"
#include "support/real_table.h"

#include "engine/game_main.h"
#include "engine/phase_machine.h"
#include "platform/blit.h"
#include "platform/display.h"
#include "platform/frame_recording.h"
#include "platform/surfaces.h"
#include "platform/surfaces/surface_record.h"
#include "platform/window/display_window.h"
#include "scene/image_assets.h"
#include "scene/scene.h"

#include <SDL.h>

#include <functional>
#include <random>

namespace {

SurfaceHandle NoisePicture(std::mt19937& random, int w, int h, uint16_t key) {
    SurfaceHandle s = CreateSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            WritePixel(s, x, y, random() % 3 == 0 ? key : static_cast<uint16_t>(random()));
    SetSurfaceColorKey(s, 2);
    return s;
}

// Small pictures drawn into a 100 x 70 target (not a multiple of the squares), each frame
// drawn twice: recorded into one target, and whole into another that went through the same
// frames. The frames change one thing each after the first.
struct SmallScene {
    std::mt19937 Random{7};
    SurfaceHandle Background = NoisePicture(Random, 100, 70, 0);
    SurfaceHandle Card = NoisePicture(Random, 30, 40, Magenta565);
    SurfaceHandle Glyph = NoisePicture(Random, 9, 11, Magenta565);
    SurfaceHandle Recorded = CreateSurface(100, 70);
    SurfaceHandle Whole = CreateSurface(100, 70);
    int CardX = 10, CardY = 12;
    bool CardShown = true;
    DxRect GlyphPart{0, 0, 9, 11};
    bool SelfCopy = false;
    bool FillCorner = false;

    ~SmallScene() {
        for (SurfaceHandle* s : {&Background, &Card, &Glyph, &Recorded, &Whole})
            ReleaseSurface(*s);
    }

    void Draw(SurfaceHandle target) const {
        BltFast(target, 0, 0, Background, {}, false);
        if (CardShown) BltFast(target, CardX, CardY, Card, {}, true);
        for (int i = 0; i < 5; ++i)
            BltFast(target, 50 + 9 * i, 55, Glyph, GlyphPart, true);
        if (SelfCopy) BltFast(target, 60, 0, target, {0, 0, 30, 30}, false);
        if (FillCorner) FillSurfaceRect(target, {90, 60, 100, 70}, 0x07E0);
    }

    // The frame both ways; "" when the two targets agree.
    std::string Frame() {
        BeginRecordedFrame(Recorded, false);
        Draw(Recorded);
        FinishRecordedFrame();
        Draw(Whole);
        const std::vector<uint16_t> a = PixelsOf(Recorded), b = PixelsOf(Whole);
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return std::to_string(i % 100) + "," + std::to_string(i / 100);
        return "";
    }

    int RedrawnPixels() const {
        int n = 0;
        for (const DxRect& r : RedrawnAreas())
            n += (r.right - r.left) * (r.bottom - r.top);
        return n;
    }
};

TEST(RecordedFrames, EveryChangeBetweenFramesIsDrawnAndNothingElse) {
    struct Change {
        const char* What;
        std::function<void(SmallScene&)> Make;
    };
    const Change changes[] = {
        {"the card moves one pixel", [](SmallScene& s) { s.CardX += 1; }},
        {"the card moves far", [](SmallScene& s) { s.CardX = 66, s.CardY = 25; }},
        {"the card goes away", [](SmallScene& s) { s.CardShown = false; }},
        {"a pixel of the card's picture changes",
         [](SmallScene& s) { WritePixel(s.Card, 15, 20, 0x1234); }},
        {"a corner of the card becomes the key",
         [](SmallScene& s) {
             FillSurfaceRect(s.Card, {0, 0, 5, 5}, Magenta565);
         }},
        {"the card's key turns black", [](SmallScene& s) { SetSurfaceColorKey(s.Card, 1); }},
        {"another part of the glyph strip",
         [](SmallScene& s) {
             s.GlyphPart = {1, 0, 9, 11};
         }},
        {"a fill appears", [](SmallScene& s) { s.FillCorner = true; }},
        {"the target copies from itself", [](SmallScene& s) { s.SelfCopy = true; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.What);
        SmallScene scene;
        ASSERT_EQ(scene.Frame(), "") << "first frame";
        EXPECT_EQ(scene.RedrawnPixels(), 100 * 70) << "a first frame is drawn whole";
        ASSERT_EQ(scene.Frame(), "") << "unchanged frame";
        EXPECT_EQ(scene.RedrawnPixels(), 0) << "an unchanged frame draws nothing";
        change.Make(scene);
        EXPECT_EQ(scene.Frame(), "") << "changed frame";
        EXPECT_GT(scene.RedrawnPixels(), 0);
        EXPECT_EQ(scene.Frame(), "") << "the frame after";
    }
}

TEST(RecordedFrames, AMovedCardDrawsOnlyTheSquaresItLeftAndEntered) {
    SmallScene scene;
    scene.Frame();
    scene.Frame();
    scene.CardX += 1;
    scene.Frame();
    // 30 x 40 at (10, 12) to (11, 12): squares of 16 from x 0 to 48, y 0 to 64.
    EXPECT_EQ(scene.RedrawnPixels(), 48 * 64);
}

TEST(RecordedFrames, WritingTheTargetOrAnotherPictureMidFrameStillGivesTheWholeDrawing) {
    SmallScene scene;
    scene.Frame();
    // Written between two frames: the next frame cannot trust what it shows.
    FillSurfaceRect(scene.Recorded, {0, 0, 100, 70}, 0x1111);
    FillSurfaceRect(scene.Whole, {0, 0, 100, 70}, 0x1111);
    EXPECT_EQ(scene.Frame(), "");
    // A picture written while the frame is noted: the steps before used it as it was.
    const uint16_t before = ReadPixel(scene.Card, 0, 0);
    BeginRecordedFrame(scene.Recorded, false);
    scene.Draw(scene.Recorded);
    WritePixel(scene.Card, 0, 0, 0x2222);
    BltFast(scene.Recorded, 0, 0, scene.Card, {}, true);
    FinishRecordedFrame();
    WritePixel(scene.Card, 0, 0, before);
    scene.Draw(scene.Whole);
    WritePixel(scene.Card, 0, 0, 0x2222);
    BltFast(scene.Whole, 0, 0, scene.Card, {}, true);
    EXPECT_EQ(PixelsOf(scene.Recorded), PixelsOf(scene.Whole));
    EXPECT_EQ(scene.Frame(), "") << "the frame after";
}

using RecordedTable = LoadedTable;

// The frame as RunFrame draws it, recorded.
void DrawRecordedFrame(int pointerX, int pointerY) {
    BeginRecordedFrame(BackBuffer(), false);
    DrawBackdrop();
    DrawTable();
    BltClipped(Images.MousePointer, BackBuffer(), {0, 0, 32, 32}, pointerX - 16, pointerY - 16,
               true);
    FinishRecordedFrame();
}

// A deal, its score page and the start of the next, with the pointer wandering over the table:
// every other frame drawn whole as well must give the recorded picture.
void PlayRecordedDeals(bool tableInfo) {
    for (const TableVariant& variant : TableVariants) {
        SCOPED_TRACE(variant.Name);
        MatchDriver driver(5, variant.Options);
        G.TableInfo = tableInfo;
        long frames = 0, smallFrames = 0;
        // A deal, its score page and the start of the next.
        long afterTheDeal = 0;
        for (; frames < 300000 && afterTheDeal < 200; ++frames) {
            afterTheDeal += G.HistoryCount > 0;
            driver.Frame();
            // The pointer wanders over the table.
            const int pointerX = static_cast<int>(frames * 7 % 830) - 15;
            const int pointerY = static_cast<int>(frames * 3 % 630) - 15;
            SceneSignature before, after;
            TakeSceneSignature(before);
            DrawRecordedFrame(pointerX, pointerY);
            int redrawn = 0;
            for (const DxRect& r : RedrawnAreas())
                redrawn += (r.right - r.left) * (r.bottom - r.top);
            smallFrames += redrawn <= 800 * 600 / 8;
            // Every other frame is drawn whole as well and compared.
            if (frames % 2 != 0) continue;
            const std::vector<uint16_t> recorded = Screen();
            const uint64_t recordedVersion = BackBuffer()->Version;
            DrawBackdrop();
            DrawTable();
            BltClipped(Images.MousePointer, BackBuffer(), {0, 0, 32, 32}, pointerX - 16,
                       pointerY - 16, true);
            // Unless the clock turned to the next minute between the two drawings.
            TakeSceneSignature(after);
            if (after.ClockMinute == before.ClockMinute) {
                ASSERT_EQ(FirstDifference(recorded, Screen()), "")
                    << "frame " << frames << " in " << G.GamePhase;
            }
            // Back to the recorded picture as the recorder left it, so that the next frame
            // is recorded over it: not a drawing.
            BackBuffer()->Pixels = recorded;
            BackBuffer()->Version = recordedVersion;
        }
        EXPECT_EQ(afterTheDeal, 200);
        // Most frames move a card or two and the pointer.
        EXPECT_GT(smallFrames, frames * 9 / 10);
    }
}

TEST_F(RecordedTable, PlayedDealsDrawTheSamePicturesAsDrawingEveryFrameWhole) {
    PlayRecordedDeals(false);
}

// The names, scores and notes change as the cards move: the recorded frames follow them.
TEST_F(RecordedTable, WithNamesAndScoresOnTheTableTooPlayedDealsDrawTheSamePictures) {
    PlayRecordedDeals(true);
}

// The game's own frame driver on a headless window: what the renderer shows after partial
// copies into the texture is what a copy of the whole back buffer shows. The classic picture,
// as `hearts --classic` draws it at every size.
class RecordedWindow : public GameFrames {
  protected:
    void SetUp() override {
        GameFrames::SetUp();
        if (HasFatalFailure()) return;
        UseSharpPicture(false);
        Window = SDL_GetWindowFromID(DisplayWindowId());
    }

    // What the window shows, in the back buffer's format.
    std::vector<uint16_t> Shown() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(Window), &w, &h);
        std::vector<uint16_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_RenderReadPixels(SDL_GetRenderer(Window), nullptr, SDL_PIXELFORMAT_RGB565,
                             pixels.data(), w * 2);
        return pixels;
    }

    // The same picture copied whole into the texture and shown: the back buffer is written to
    // (and put back), so that the copy cannot take only the redrawn areas.
    std::vector<uint16_t> ShownAfterAWholeCopy() const {
        const uint16_t pixel = ReadPixel(BackBuffer(), 0, 0);
        WritePixel(BackBuffer(), 0, 0, pixel);
        UploadBackBuffer();
        ShowFrame();
        return Shown();
    }

    SDL_Window* Window = nullptr;
};

TEST_F(RecordedWindow, TheWindowShowsWhatAWholeCopyWouldShow) {
    // 800 x 600: the texture holds the back buffer's pixels as they are; the cards are dealt.
    // 1000 x 700: stretched, in the window's format; the R key sorts the hand.
    auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1000, 700}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(Window, w, h);
        // The renderer learns of the new size from the window's events.
        PumpDisplayEvents();
        if (G.WaitingForHuman) {
            keys[SDL_SCANCODE_R] = 1;
            RunFrame();
            keys[SDL_SCANCODE_R] = 0;
        }
        bool waiting = false;
        for (int frame = 0; frame < 5000 && !waiting; ++frame) {
            SDL_WarpMouseInWindow(Window, 100 + frame % 500, 300);
            RunFrame();
            waiting = G.GamePhase == PhaseSelectDiscard && !AnyCardMoving();
            if (frame % 20 != 0 && !waiting) continue;
            const std::vector<uint16_t> shown = Shown();
            if (w == 800) {
                ASSERT_EQ(FirstDifference(shown, Screen()), "") << "frame " << frame;
            }
            ASSERT_EQ(shown, ShownAfterAWholeCopy()) << "frame " << frame;
        }
        EXPECT_TRUE(waiting) << "the cards were dealt, or the hand sorted";
    }
}

} // namespace
