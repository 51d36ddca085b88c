// The sharp picture drawn from a frame's steps into a window's surface on the dummy driver: parts
// that meet on the table meet on the screen, a frame drawn only where it changed looks as one
// drawn whole, and a picture with a twin is drawn from the twin.

#include "platform_fixture.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/frame_recording.h"
#include "platform/hd_art.h"
#include "platform/sharp/hd_presenter.h"
#include "platform/sharp/scaled_pictures.h"
#include "platform/surfaces.h"
#include "platform/window/screen_mapping.h"
#include "support/pak_bytes.h"
#include "support/scan_jpeg.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int TableW = 800, TableH = 600;
constexpr uint16_t Baize = Rgb565(0, 128, 0);
constexpr uint16_t Red = Rgb565(255, 0, 0);

struct Screen {
    SDL_Window* Window = nullptr;
    OutputScale Scale{};

    Screen(int w, int h) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        Window = SDL_CreateWindow("sharp", 0, 0, w, h, 0);
        Scale = {LetterboxRect(w, h, TableW, TableH), TableW, TableH};
    }
    ~Screen() {
        ForgetHdPictures();
        ForgetRecordedFrames();
        SDL_DestroyWindow(Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The output's colour at (x, y) as 0xRRGGBB.
    uint32_t At(int x, int y) const {
        SDL_Surface* s = SDL_GetWindowSurface(Window);
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        Uint32 pixel = 0;
        std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, s->format, &r, &g, &b);
        return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    }
    std::vector<uint32_t> All() const {
        SDL_Surface* s = SDL_GetWindowSurface(Window);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                pixels.push_back(At(x, y));
        return pixels;
    }
};

// 0xRRGGBB of an RGB565 colour, each channel's bits repeated into its low bits.
uint32_t Expanded(uint16_t c) {
    const uint32_t r = (c >> 11) << 3 | (c >> 13), g = ((c >> 5) & 63) << 2 | ((c >> 9) & 3);
    const uint32_t b = (c & 31) << 3 | ((c >> 2) & 7);
    return r << 16 | g << 8 | b;
}

struct Part {
    DxRect From;
    int X, Y;
};

// One recorded frame: the baize, then each picture's parts.
void RecordFrame(SurfaceHandle table, const std::vector<std::pair<SurfaceHandle, Part>>& parts) {
    BeginRecordedFrame(table, false);
    FillSurfaceRect(table, {0, 0, TableW, TableH}, Baize);
    for (const auto& [picture, part] : parts)
        BltFast(table, part.X, part.Y, picture, part.From, true);
    FinishRecordedFrame();
}

struct Owned {
    SurfaceHandle S;
    explicit Owned(SurfaceHandle s) : S(s) {}
    ~Owned() { ReleaseSurface(S); }
};

} // namespace

// A card partly hidden by its neighbours is drawn in parts, and which parts changes as they
// come and go: the screen must not.
TEST(SharpPresenter, APictureDrawnInPartsLooksAsDrawnWholeAtEveryScale) {
    for (const auto& [w, h] : {std::pair{1024, 768}, {1440, 1080}, {1920, 1080}, {2880, 2160}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen screen(w, h);
        Owned table(CreateSurface(TableW, TableH));
        Owned card(PatternSurface(108, 151));
        const int x = 155, y = 421, cutX = 37, cutY = 60;
        RecordFrame(table.S, {{card.S, {{0, 0, cutX, cutY}, x, y}},
                              {card.S, {{cutX, 0, 108, cutY}, x + cutX, y}},
                              {card.S, {{0, cutY, cutX, 151}, x, y + cutY}},
                              {card.S, {{cutX, cutY, 108, 151}, x + cutX, y + cutY}}});
        ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
        const std::vector<uint32_t> inParts = screen.All();
        RecordFrame(table.S, {{card.S, {{0, 0, 108, 151}, x, y}}});
        ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
        EXPECT_EQ(inParts, screen.All());
        // The card covers exactly its place: the baize shows right around it, nowhere inside.
        const DxRect placed = screen.Scale.Placed({x, y, x + 108, y + 151});
        int wrong = 0;
        for (int py = placed.top - 1; py <= placed.bottom; ++py)
            for (int px = placed.left - 1; px <= placed.right; ++px) {
                const bool inside = px >= placed.left && px < placed.right && py >= placed.top &&
                                    py < placed.bottom;
                wrong += (screen.At(px, py) == Expanded(Baize)) == inside;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(SharpPresenter, AFrameDrawnWhereItChangedLooksAsOneDrawnWhole) {
    Screen screen(1920, 1080);
    Owned table(CreateSurface(TableW, TableH));
    Owned card(PatternSurface(108, 151));
    // Keyed corners, as a card's are.
    for (int i = 0; i < 6; ++i)
        WritePixel(card.S, i, 0, Magenta565);
    SetSurfaceColorKey(card.S, 2);
    Owned still(PatternSurface(60, 40));
    const DxRect whole{0, 0, 108, 151};
    RecordFrame(table.S, {{card.S, {whole, 100, 100}}, {still.S, {{0, 0, 60, 40}, 500, 300}}});
    ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
    // The card moves on, over the picture that stays.
    RecordFrame(table.S, {{still.S, {{0, 0, 60, 40}, 500, 300}}, {card.S, {whole, 451, 277}}});
    ASSERT_FALSE(RedrawnAreas().empty());
    ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, false));
    const std::vector<uint32_t> changed = screen.All();
    ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
    EXPECT_EQ(changed, screen.All());
}

TEST(SharpPresenter, APictureWithATwinIsDrawnFromItAndFromItselfWhenTheTwinIsBroken) {
    TempFolder folder;
    // The twin: four times the 10 x 10 picture, and blue where the picture is red.
    const std::string png = folder.Path + "twin.png";
    {
        SDL_Surface* twin = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(twin, nullptr, SDL_MapRGBA(twin->format, 0, 0, 255, 255));
        ASSERT_EQ(IMG_SavePNG(twin, png.c_str()), 0);
        SDL_FreeSurface(twin);
    }
    std::ifstream in(png, std::ios::binary);
    const std::string twinBytes{std::istreambuf_iterator<char>(in), {}};
    // A JPEG whose data ends before its last rows: libjpeg only warns, and would make them grey.
    const std::string cut = ScanJpeg::Progressive(400, 400, 10);
    WritePak(folder.Path + "hd.pak", {{"Bitmaps_good.png", twinBytes},
                                      {"Bitmaps_bad.png", "not a picture at all"},
                                      {"Bitmaps_cut.jpg", cut.substr(0, cut.size() * 2 / 3)},
                                      // Far larger than a 10 x 10 picture is ever drawn.
                                      {"Bitmaps_huge.jpg", ScanJpeg::Progressive(400, 400, 1)}});
    std::string problem;
    ASSERT_TRUE(OpenHdArt(folder.Path + "hd.pak", problem)) << problem;

    for (const auto& [file, shown] : {std::pair<std::string, uint32_t>{"good.bmp", 0x0000FF},
                                      {"bad.bmp", Expanded(Red)},
                                      {"cut.bmp", Expanded(Red)},
                                      {"huge.bmp", Expanded(Red)},
                                      {"none.bmp", Expanded(Red)}}) {
        SCOPED_TRACE(file);
        Screen screen(1600, 1200);
        Owned table(CreateSurface(TableW, TableH));
        Owned picture(SolidSurface(10, 10, Red));
        AttachHdPicture(picture.S, "res/Bitmaps/" + file);
        EXPECT_EQ(FindHdPicture("res/Bitmaps/" + file) != nullptr, file != "none.bmp");
        RecordFrame(table.S, {{picture.S, {{0, 0, 10, 10}, 50, 50}}});
        // The first frame hands the twins to their threads and shows the small picture.
        ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
        WaitForScaledPictures();
        ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
        EXPECT_EQ(screen.At(110, 110), shown);
        EXPECT_EQ(screen.At(98, 110), Expanded(Baize));
    }
    CloseHdArt();
    EXPECT_FALSE(OpenHdArt(png, problem));
    EXPECT_NE(problem.find("twin.png"), std::string::npos) << problem;
    EXPECT_EQ(FindHdPicture("res/Bitmaps/good.bmp"), nullptr);
}

// A twin can take its thread a good part of a second to make: when the game ends, the threads
// leave what they make at the next row and take no more, and those twins are drawn from the
// small pictures. Eight such twins (one JPEG that eight entries share) keep the threads busy
// far longer than the stop takes to come.
TEST(SharpPresenter, TwinsBeingMadeAreGivenUpAtTheNextRowWhenAsked) {
    constexpr int Twins = 8;
    TempFolder folder;
    const std::string slow = ScanJpeg::Progressive(4096, 4096, 12);
    std::string directory;
    for (int i = 0; i < Twins; ++i)
        directory += DirectoryRecord("Bitmaps_slow" + std::to_string(i) + ".jpg", 12,
                                     static_cast<int32_t>(slow.size()));
    std::ofstream(folder.Path + "hd.pak", std::ios::binary)
        << PakHeaderBytes(static_cast<int32_t>(12 + slow.size()),
                          static_cast<int32_t>(directory.size()))
        << slow << directory;
    std::string problem;
    ASSERT_TRUE(OpenHdArt(folder.Path + "hd.pak", problem)) << problem;
    Screen screen(1000, 750);
    Owned table(CreateSurface(TableW, TableH));
    std::vector<std::unique_ptr<Owned>> pictures;
    std::vector<std::pair<SurfaceHandle, Part>> parts;
    for (int i = 0; i < Twins; ++i) {
        // A quarter of the twin's size: as the archive's twins are.
        pictures.push_back(std::make_unique<Owned>(SolidSurface(1024, 1024, Red)));
        AttachHdPicture(pictures.back()->S, "res/Bitmaps/slow" + std::to_string(i) + ".bmp");
        parts.push_back({pictures.back()->S, {{0, 0, 10, 10}, 50 + 20 * i, 50}});
    }
    RecordFrame(table.S, parts);
    ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
    EXPECT_FALSE(AllTwinsMade());
    StopScaledPictures();
    EXPECT_TRUE(AllTwinsMade());
    ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
    int fromSmall = 0;
    for (int i = 0; i < Twins; ++i)
        fromSmall += screen.At((55 + 20 * i) * 5 / 4, 55 * 5 / 4) == Expanded(Red);
    EXPECT_GT(fromSmall, Twins / 2) << "the threads went on making twins after the stop";
    CloseHdArt();
}

namespace {

// A solid blue PNG of w x h, as an archive would hold a twin.
std::string BluePng(const TempFolder& folder, int w, int h) {
    const std::string png = folder.Path + "blue.png";
    SDL_Surface* twin = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(twin, nullptr, SDL_MapRGBA(twin->format, 0, 0, 255, 255));
    const bool saved = IMG_SavePNG(twin, png.c_str()) == 0;
    SDL_FreeSurface(twin);
    if (!saved) return "";
    std::ifstream in(png, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An archive of `count` twins named Bitmaps_<stem><i>.png that all share one file's bytes.
void WriteSharedTwins(const std::string& path, const std::string& stem, int count,
                      const std::string& bytes) {
    std::string directory;
    for (int i = 0; i < count; ++i)
        directory += DirectoryRecord("Bitmaps_" + stem + std::to_string(i) + ".png", 12,
                                     static_cast<int32_t>(bytes.size()));
    std::ofstream(path, std::ios::binary) << PakHeaderBytes(static_cast<int32_t>(12 + bytes.size()),
                                                            static_cast<int32_t>(directory.size()))
                                          << bytes << directory;
}

} // namespace

// The largest pictures the loaders take, as many as a hostile archive can hold: the scaled
// pictures and the twin threads' decoding never hold more than their budgets, counted before
// each is made; what does not fit is drawn from the small picture, or the whole table at its
// classic size, never left out.
TEST(SharpPresenter, TheLargestPicturesAHostileArchiveHoldsStayWithinTheirBudgets) {
    const struct {
        const char* Name;
        int Pictures;      // drawn side by side, each from its corner
        int Width, Height; // of each small picture
        int TwinW, TwinH;  // of the twin every one has; 0 for none
        int ScreenW, ScreenH;
        bool GivesUp;   // the table is then drawn at its classic size
        uint32_t Shown; // at the middle of the first picture
    } cases[] = {
        // Twenty table-sized pictures: twenty times the screen, more than the budget holds.
        {"pictures as large as the table, without twins", 20, 800, 600, 0, 0, 3840, 2160, true,
         Expanded(Red)},
        // Each twin takes about 21 MB to decode; the budget lets two decode at a time.
        {"twins four times their pictures, four at a time", 8, 512, 512, 2048, 2048, 3840, 2160,
         false, 0x0000FF},
        // A twin that alone takes more to decode than the threads may hold: not decoded.
        {"a twin too large to decode at this size", 1, 1024, 1024, 4096, 4096, 1600, 1200, false,
         Expanded(Red)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        if (c.TwinW > 0) {
            const std::string twin = BluePng(folder, c.TwinW, c.TwinH);
            ASSERT_FALSE(twin.empty());
            WriteSharedTwins(folder.Path + "hd.pak", "big", c.Pictures, twin);
            std::string problem;
            ASSERT_TRUE(OpenHdArt(folder.Path + "hd.pak", problem)) << problem;
        }
        testing::internal::CaptureStderr();
        {
            Screen screen(c.ScreenW, c.ScreenH);
            Owned table(CreateSurface(TableW, TableH));
            std::vector<std::unique_ptr<Owned>> pictures;
            std::vector<std::pair<SurfaceHandle, Part>> parts;
            for (int i = 0; i < c.Pictures; ++i) {
                pictures.push_back(std::make_unique<Owned>(SolidSurface(c.Width, c.Height, Red)));
                AttachHdPicture(pictures.back()->S, "res/Bitmaps/big" + std::to_string(i) + ".bmp");
                // Each one the width of a column of the table, drawn whole at its left.
                const int column = i % (TableW / 10) * 10;
                parts.push_back(
                    {pictures.back()->S,
                     {{0, 0, std::min(c.Width, TableW - column), std::min(c.Height, TableH)},
                      column,
                      0}});
            }
            RecordFrame(table.S, parts);
            ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
            WaitForScaledPictures();
            ASSERT_TRUE(DrawHdFrameToWindow(screen.Window, *table.S, screen.Scale, true));
            const ScaledPictureBytes bytes = ScaledPictureFigures();
            EXPECT_GT(bytes.Held.Most, 0u);
            EXPECT_LE(bytes.Held.Most, bytes.Held.Limit);
            EXPECT_LE(bytes.Decoding.Most, bytes.Decoding.Limit);
            if (c.TwinW > 0) {
                EXPECT_GT(bytes.Decoding.Most, 0u);
            }
            EXPECT_EQ(SharpPicturesGivenUp(), c.GivesUp);
            const DxRect first = screen.Scale.Placed({0, 0, 10, std::min(c.Height, TableH)});
            EXPECT_EQ(screen.At((first.left + first.right) / 2, (first.top + first.bottom) / 2),
                      c.Shown);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("drawn at its classic size") != std::string::npos, c.GivesUp) << said;
        EXPECT_EQ(said.find("Bitmaps_big0.png would take") != std::string::npos, c.TwinW > 2048)
            << said;
        CloseHdArt();
        // The display's choice is left as the other tests expect it.
        UseSharpPicture(false);
    }
}
