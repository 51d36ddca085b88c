/*
 * Sets up a display whose pixels can be decoded back into pictures and characters. Once per test
 * suite a font strip is written to a temporary folder; for each test the display is opened, the
 * game state reset, and plain pictures and fonts loaded into the shared Images. The order in SetUp
 * matters: surfaces for the pictures come after the display, and the card pictures take their size
 * from G, so the game is reset first. At and TextAt then read the back buffer, relying on the
 * colours that GlyphColour gave the cells.
 */
#include "table_fixture.h"

#include "platform_fixture.h"

#include "platform/blit.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "scene/image_assets.h"
#include "support/game_setup.h"
#include "support/shutdown_record.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr int CellWidth = 19;
constexpr int CellHeight = 27;
constexpr int CellColumns = 20;
constexpr int FirstCode = 32;
constexpr int Codes = 100; // 32 .. 131: five rows of the strip

// Bit 15 set and 1 in the blue bits: no other fixture colour looks like this.
uint16_t GlyphColour(int code) {
    // The character code sits from bit 5 upwards: 'A' is 65, which gives 0x8821. Codes up to 131
    // stay clear of bit 15.
    return static_cast<uint16_t>(0x8000 | (code << 5) | 0x0001);
}

bool IsGlyph(uint16_t pixel) {
    // Tests bit 15 and the five low bits and ignores the code between them. The page colour 0x4208
    // leaves 0x0008 here and so is no glyph.
    return (pixel & 0x801F) == 0x8001;
}

std::string StripFolder;

std::string StripPath() {
    return StripFolder + "/strip.bmp";
}

void WriteStrip() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hearts-scene-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so the pattern holds the real folder
    // name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    StripFolder = pattern;
    const int rows = (Codes + CellColumns - 1) / CellColumns;
    SurfaceHandle strip = CreateSurface(CellWidth * CellColumns, CellHeight * rows);
    for (int n = 0; n < Codes; ++n) {
        // Code 65 is n = 33, so it lies in column 13 of row 1, at (247, 27).
        const int left = CellWidth * (n % CellColumns);
        const int top = CellHeight * (n / CellColumns);
        FillSurfaceRect(strip, {left, top, left + CellWidth, top + CellHeight},
                        GlyphColour(FirstCode + n));
    }
    if (!SaveSurfaceBmp(strip, StripPath())) throw std::runtime_error("cannot write the strip");
    ReleaseSurface(strip);
}

SurfaceHandle Solid(int w, int h, uint16_t colour) {
    SurfaceHandle s = CreateSurface(w, h);
    FillSurfaceRect(s, {}, colour);
    SetSurfaceColorKey(s, 2);
    return s;
}

// The pass mark: a three-pixel border, magenta inside.
SurfaceHandle FramePicture(int w, int h) {
    SurfaceHandle s = Solid(w, h, FixtureColour::Frame);
    // Right and bottom are exclusive, so w - 3 and h - 3 leave three pixels there too.
    FillSurfaceRect(s, {3, 3, w - 3, h - 3}, Magenta565);
    return s;
}

// All fonts share one strip, so pixels tell which character was written but not in which font.
void LoadFont(clsDXBitmapFont& font) {
    font.CreateSpriteFromFile(StripPath(), CellWidth, CellHeight, CellColumns, false);
    font.SetTransColor(2);
}

void LoadFixtureImages() {
    const int w = G.CardWidth;
    const int h = G.CardHeight;
    Images.Background = Solid(800, 600, FixtureColour::Baize);
    Images.CardBack = Solid(w, h, FixtureColour::Back);
    for (int id = 0; id < 52; ++id)
        Images.CardFaces[id] = Solid(w, h, FaceColour(id));
    Images.PassMarkFrame = FramePicture(w, h);
    Images.ScorePage = Solid(PageWidth, PageHeight, FixtureColour::Page);
    Images.LineHorz1 = Solid(300, 3, FixtureColour::LineHorz);
    Images.LineHorz2 = Solid(300, 3, FixtureColour::LineHorz);
    Images.LineVert = Solid(3, 400, FixtureColour::LineVert);
    Images.MousePointer = Solid(32, 32, 0);
    LoadFont(Images.ClockFont);
    LoadFont(Images.CaptionFont);
    for (int i = 0; i <= 10; ++i)
        LoadFont(Images.ScoreFonts[i]);
}

} // namespace

uint16_t FaceColour(int id) {
    // Card 51 gives 0x2662. Bit 15 is clear, so a card face is never read as a glyph.
    return static_cast<uint16_t>(0x2000 | (id << 5) | 0x0002);
}

void TableTest::SetUpTestSuite() {
    WriteStrip();
}

void TableTest::TearDownTestSuite() {
    std::error_code ec;
    // With an error code passed in, a folder that cannot be removed does not throw.
    std::filesystem::remove_all(StripFolder, ec);
}

void TableTest::SetUp() {
    DX = DisplayState{};
    DX.ScreenWidth = 800;
    DX.ScreenHeight = 600;
    RecordShutdownsIn(ShutdownMessages);
    DirectX(false, false);
    // The message is read just when the check fails, and then the list has a first entry.
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
    ResetBlitClip();
    StartFreshGame();
    DeriveCardAttributes();
    G.GamePhase = PhaseNormalPlay;
    LoadFixtureImages();
    ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
    DrawBackground();
}

void TableTest::TearDown() {
    // The pictures are released while the display still exists.
    ReleaseImages();
    EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
    StopRecordingShutdowns();
}

void TableTest::DrawBackground() {
    BltClipped(Images.Background, BackBuffer(), {}, 0, 0, false);
}

uint16_t TableTest::At(int x, int y) const {
    return ReadPixel(BackBuffer(), x, y);
}

std::string TableTest::TextAt(int x, int y) const {
    std::string text;
    // Glyphs advance two pixels less than their cells; the eighth column of each is its own.
    for (int i = 0;; ++i) {
        // Probes x + 8, x + 25, x + 42 and so on, past the two columns where neighbouring cells
        // overlap.
        const uint16_t pixel = At(x + (CellWidth - 2) * i + 8, y + CellHeight / 2);
        if (!IsGlyph(pixel)) break;
        // Bit 15 has moved to bit 10 and is masked off: 0x8821 gives 0x441, then 0x41, which is
        // 'A'.
        text += static_cast<char>((pixel >> 5) & 0x3FF);
    }
    return text;
}

void TableTest::Place(CardSprite& sprite, int card, float x, float y) {
    // Fields not set here, such as Moving and Selected, keep the values the sprite had.
    sprite.Card = card;
    sprite.X = x;
    sprite.Y = y;
    sprite.Visible = true;
    sprite.FaceUp = true;
    sprite.Width = G.CardWidth;
    sprite.Height = G.CardHeight;
}
