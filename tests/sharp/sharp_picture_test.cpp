// The sharp picture on big screens, read back from the X screen: at the output's scale it shows
// the same table the game drew into its 800 x 600 back buffer, and a card drawn from its sharp
// twin looks like the card's own artwork drawn at that size, unlike the classic picture scaled.

#include "card_artwork.h"
#include "picture_area.h"
#include "picture_quality.h"
#include "sharp_table.h"

#include "platform/display_state.h"
#include "platform/surfaces.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "scene/loading_label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double LeastPsnr = 28; // dB
// The classic picture scaled up reaches 0.89 (at twice its size) to 0.92 (at 1.8 times) on the
// same card: the sharp one has to stand clearly above it.
constexpr double LeastSharpSsim = 0.97;

const OutputSize Sizes[] = {{"1600x1200", 1600, 1200},
                            {"1920x1080", 1920, 1080},
                            {"1920x1080_opengl", 1920, 1080, "opengl"}};

int Round(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// The last card of the human's hand, which no other card covers: where the table draws it.
const CardSprite* LastCardOfHand(DxRect& onTable) {
    for (int slot = 12; slot >= 0; --slot) {
        const CardSprite& card = G.Hand0[slot];
        if (!card.Visible) continue;
        const SurfaceHandle face = Images.CardFaces[card.Card];
        onTable = {Round(card.X), Round(card.Y), Round(card.X) + SurfaceWidth(face),
                   Round(card.Y) + SurfaceHeight(face)};
        return &card;
    }
    return nullptr;
}

Snapshot CutOut(const Snapshot& screen, const DxRect& r) {
    return Cut(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Pictures of one height next to each other, for looking at.
Snapshot SideBySide(const std::vector<Snapshot>& pictures) {
    Snapshot row;
    for (const Snapshot& p : pictures) {
        row.Width += p.Width;
        row.Height = std::max(row.Height, p.Height);
    }
    row.Pixels.assign(static_cast<size_t>(row.Width) * row.Height, 0);
    int left = 0;
    for (const Snapshot& p : pictures) {
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x)
                row.Pixels[static_cast<size_t>(y) * row.Width + left + x] =
                    p.Pixels[static_cast<size_t>(y) * p.Width + x];
        left += p.Width;
    }
    return row;
}

class SharpPicture : public SharpTable {
  protected:
    // The screen's table shrunk to the back buffer's size, against the back buffer.
    double PsnrAgainstBackBuffer(const Snapshot& screen) const {
        const DxRect area = Scale().Area;
        const Snapshot table = ShrinkByArea(CutOut(screen, area), DX.ScreenWidth, DX.ScreenHeight);
        return Psnr(table, BackBufferPicture());
    }
    // Pixels of the bars beside (or above and below) the table that are not black.
    int LitBarPixels(const Snapshot& screen) const {
        const DxRect area = Scale().Area;
        int lit = 0;
        for (int y = 0; y < screen.Height; ++y)
            for (int x = 0; x < screen.Width; ++x) {
                const bool inside =
                    x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                if (!inside && screen.Pixels[static_cast<size_t>(y) * screen.Width + x] != 0) ++lit;
            }
        return lit;
    }
};

TEST_P(SharpPicture, ShowsTheTableTheGameDrewAtTheFirstTurnAndOnTheScorePage) {
    struct Moment {
        const char* Name;
        bool (*Reached)();
    };
    for (const Moment& moment :
         {Moment{"first-turn", HumansTurn}, Moment{"score-page", ScorePageUp}}) {
        ASSERT_TRUE(PlayUntil(moment.Reached)) << moment.Name;
        const Snapshot screen = Screen();
        Keep(screen, std::string("sharp-") + moment.Name);
        Keep(BackBufferPicture(), std::string("back-buffer-") + moment.Name);
        const double psnr = PsnrAgainstBackBuffer(screen);
        std::printf("%s %s: PSNR of the screen shrunk against the back buffer %.2f dB\n",
                    GetParam().Name, moment.Name, psnr);
        EXPECT_GE(psnr, LeastPsnr) << moment.Name;
        EXPECT_EQ(LitBarPixels(screen), 0) << moment.Name;
    }
}

TEST_P(SharpPicture, DrawsTheLastCardOfTheHandAsSharpAsItsArtwork) {
    ASSERT_TRUE(PlayUntil(HumansTurn));
    DxRect onTable;
    const CardSprite* card = LastCardOfHand(onTable);
    ASSERT_NE(card, nullptr);
    const OutputScale scale = Scale();
    const DxRect onScreen = scale.Placed(onTable);
    const std::string svg = SvgOfDeck(G.DeckFolder);
    const std::string element = ElementOfFace(G.CardImageName[card->Card]);
    ASSERT_FALSE(svg.empty()) << G.DeckFolder;
    ASSERT_FALSE(element.empty()) << G.CardImageName[card->Card];
    const double width = (onTable.right - onTable.left) * scale.ScaleX();
    const double height = (onTable.bottom - onTable.top) * scale.ScaleY();

    const Snapshot sharpScreen = Screen();
    ShowAgain(false);
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
    const Snapshot classicScreen = Screen();
    Keep(classicScreen, "classic-first-turn");
    std::printf("%s first-turn, classic picture: PSNR against the back buffer %.2f dB\n",
                GetParam().Name, PsnrAgainstBackBuffer(classicScreen));

    const Snapshot sharp = CutOut(sharpScreen, onScreen);
    const Snapshot classic = CutOut(classicScreen, onScreen);
    const Snapshot artwork = FaceOver(sharp, svg, element, width, height);
    const double sharpSsim = Ssim(sharp, artwork);
    const double classicSsim = Ssim(classic, FaceOver(classic, svg, element, width, height));
    Keep(SideBySide({artwork, sharp, classic}), "card-artwork-sharp-classic");
    std::printf("%s %s (%s): SSIM against the artwork: sharp %.4f, classic %.4f\n", GetParam().Name,
                G.CardImageName[card->Card].c_str(), element.c_str(), sharpSsim, classicSsim);
    EXPECT_GE(sharpSsim, LeastSharpSsim);
    EXPECT_LT(classicSsim, sharpSsim);
}

INSTANTIATE_TEST_SUITE_P(Screens, SharpPicture, ::testing::ValuesIn(Sizes),
                         [](const auto& info) { return std::string(info.param.Name); });

// Until the first frame: the window's surface as the start-up left it (the screens with a
// renderer have shown their first frame already, to find it).
using LoadingWindow = SharpPicture;
// A black window against the label reaches 30 dB.
constexpr double LeastLoadingPsnr = 40; // dB

TEST_P(LoadingWindow, SaysLoadingUntilTheFirstFrame) {
    const Snapshot screen = Screen();
    Keep(screen, "loading");
    // What the start-up showed, drawn again into the back buffer the table has taken over since.
    DrawLoadingLabel();
    const double psnr = PsnrAgainstBackBuffer(screen);
    std::printf("%s: PSNR of the loading window shrunk against its label %.2f dB\n",
                GetParam().Name, psnr);
    EXPECT_GE(psnr, LeastLoadingPsnr);
    EXPECT_EQ(LitBarPixels(screen), 0);
    // The label is there: a black window would come close on a frame this dark.
    const DxRect label = Scale().Placed({0, 0, 200, 50});
    int lit = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x)
            lit += screen.Pixels[static_cast<size_t>(y) * screen.Width + x] != 0;
    EXPECT_GT(lit, 500);
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingWindow, ::testing::Values(Sizes[0], Sizes[1]),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
