/*
 * Loads the game's pictures and fonts into the shared Images and releases them again. LoadImages
 * reads the screen mode, the deck folder and G.UseVidMem from G, builds each path on PictureRoot,
 * and sets G.CardHeight for the deck along the way. Changing the mode or the deck in G alters no
 * picture until LoadImages runs again.
 */
#include "presentation/image_assets.h"

#include "engine/game_state.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"

ImageAssets Images;

// The height follows the deck's folder name: "Roya3" gives 153. A name not listed leaves
// G.CardHeight as it was.
void SetCardHeightOfDeck(const std::string& deckFolder) {
    if (deckFolder == "Royal") G.CardHeight = 151;
    if (deckFolder == "Roya2" || deckFolder == "Roya3") G.CardHeight = 153;
    if (deckFolder == "Alten") G.CardHeight = 196;
}

namespace {
constexpr int KeyMagenta = 2;

// The folder the pictures were first read from. The tree is gone once the game runs, and a
// reload after a lost display must ask the picture loader for the same paths, which it then
// serves from memory.
const std::string& PictureRoot() {
    static std::string root;
    // An emptied ResourceRoot does not overwrite the kept path, so a later load still builds the
    // same names.
    if (!ResourceRoot.empty()) root = ResourceRoot;
    return root;
}

void LoadKeyed(SurfaceHandle& surface, const std::string& path) {
    CreateSurfaceFromFile(surface, path, G.UseVidMem);
    SetSurfaceColorKey(surface, KeyMagenta);
}

void LoadFont(clsDXBitmapFont& font, const std::string& file) {
    font.CreateSpriteFromFile(PictureRoot() + "res/fntFonts/" + file, 19, 27, 20, G.UseVidMem);
    font.SetTransColor(KeyMagenta);
}
} // namespace

// An empty folder name gives an empty string rather than "res//"; "Royal" gives "res/Royal/".
std::string DeckPath(const std::string& deckFolder) {
    return deckFolder.empty() ? std::string() : "res/" + deckFolder + "/";
}

void LoadImages() {
    // Every mode but "800x600" gets the larger background and score page.
    const bool smallScreen = G.ScreenModeName == "800x600";
    const std::string bitmaps = PictureRoot() + "res/Bitmaps/";

    // The background gets no colour key, unlike the pictures loaded through LoadKeyed.
    CreateSurfaceFromFile(Images.Background,
                          bitmaps + (smallScreen ? "Back_800x600.bmp" : "Back_1024x768.bmp"),
                          G.UseVidMem);

    const std::string deck = PictureRoot() + DeckPath(G.DeckFolder);
    SetCardHeightOfDeck(G.DeckFolder);

    LoadKeyed(Images.CardBack, deck + "S_cardback.bmp");
    // Comes before the loop, which takes each face's file name from G.CardImageName.
    BuildCardImageNames();
    for (int id = 0; id < 52; ++id)
        LoadKeyed(Images.CardFaces[id], deck + G.CardImageName[id]);

    LoadKeyed(Images.ScorePage,
              bitmaps + (smallScreen ? "Scorepage_800x600.bmp" : "Scorepage.bmp"));
    LoadKeyed(Images.PassMarkFrame, deck + "FrameBlue.bmp");
    LoadKeyed(Images.LineHorz1, bitmaps + "line_horz.bmp");
    LoadKeyed(Images.LineVert, bitmaps + "line_vert.bmp");
    LoadKeyed(Images.LineHorz2, bitmaps + "line_horz.bmp");
    LoadKeyed(Images.MousePointer, bitmaps + "mouse.bmp");

    LoadFont(Images.PointerFont, "fntHandParker.bmp");
    LoadFont(Images.ClockFont, "fntDigit.bmp");
    LoadFont(Images.CaptionFont, "fntDeluxe.bmp");
    for (int i = 0; i <= 10; ++i)
        LoadFont(Images.ScoreFonts[i], "fntHandParker.bmp");
}

// Mirrors LoadImages: a picture or font added there needs its release here.
void ReleaseImages() {
    ReleaseSurface(Images.Background);
    ReleaseSurface(Images.MousePointer);
    Images.PointerFont.Release();
    Images.ClockFont.Release();
    for (clsDXBitmapFont& font : Images.ScoreFonts)
        font.Release();
    ReleaseSurface(Images.CardBack);
    for (SurfaceHandle& face : Images.CardFaces)
        ReleaseSurface(face);
    ReleaseSurface(Images.ScorePage);
    Images.CaptionFont.Release();
    ReleaseSurface(Images.PassMarkFrame);
    ReleaseSurface(Images.LineHorz1);
    ReleaseSurface(Images.LineVert);
    ReleaseSurface(Images.LineHorz2);
}
