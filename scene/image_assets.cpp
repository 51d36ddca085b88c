#include "scene/image_assets.h"

#include "generated/deck_table.h"
#include "platform/hd_art.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "rules/game_state.h"

#include <algorithm>

ImageAssets Images;

namespace {

// The card height of the deck in the deck table; a deck not in the table keeps the height it had.
void SetCardHeightOfDeck(const std::string& deckFolder) {
    for (const DeckFacts& deck : DeckTable)
        if (deckFolder == deck.Folder) G.CardHeight = deck.CardHeight;
}

// A card picture may be up to twice the deck's card either way (a deck not in the table: the
// table's bound): the table draws it at the card's size, and its sharp twin is made from its size.
PictureBound CardBoundOfDeck(const std::string& deckFolder) {
    for (const DeckFacts& deck : DeckTable)
        if (deckFolder == deck.Folder)
            return {2 * deck.CardWidth, 2 * deck.CardHeight,
                    "the game allows for a card it draws at " +
                        SizeText(deck.CardWidth, deck.CardHeight)};
    return {};
}

// Only the pointer's corner square is ever drawn; a picture up to twice that either way is
// taken, as for a card, and a larger one would only be held (and made sharp) for nothing.
PictureBound PointerBound() {
    return {2 * PointerSize, 2 * PointerSize,
            "the game allows for the pointer it draws at " + SizeText(PointerSize, PointerSize)};
}

constexpr int KeyMagenta = 2;

// The folder the pictures were first read from. The tree is gone once the game runs, and a
// reload after a lost display must ask the picture loader for the same paths, which it then
// serves from memory.
const std::string& PictureRoot() {
    static std::string root;
    if (!ResourceRoot.empty()) root = ResourceRoot;
    return root;
}

// `file` is the picture's place in the tree ("res/Bitmaps/mouse.bmp"); its sharp twin, when
// there is one, is the same picture for big screens.
void LoadPicture(SurfaceHandle& surface, const std::string& file, const PictureBound& bound = {}) {
    CreateSurfaceFromFile(surface, PictureRoot() + file, G.UseVidMem, bound);
    AttachHdPicture(surface, file);
}

void LoadKeyed(SurfaceHandle& surface, const std::string& file, const PictureBound& bound = {}) {
    LoadPicture(surface, file, bound);
    SetSurfaceColorKey(surface, KeyMagenta);
}

// The keyboard's focus frame is the pass-mark frame in another colour and half as wide, cut to
// the card's outline (the card back's): drawn over the pass mark, a marked card with the focus
// shows both, the focus along the edge and the mark just inside it, and neither reaches further
// into the card than the mark alone, so the card's index stays whole.
constexpr uint16_t FocusColour = Rgb565(255, 204, 0);

void MakeFocusFrame(const std::string& deck) {
    ReleaseSurface(Images.FocusFrame);
    const int width = SurfaceWidth(Images.PassMarkFrame);
    const int height = SurfaceHeight(Images.PassMarkFrame);
    int markWidth = 0;
    while (markWidth < width / 4 &&
           ReadPixel(Images.PassMarkFrame, markWidth, height / 2) != Magenta565)
        ++markWidth;
    const int band = std::max(markWidth / 2, 1);
    Images.FocusFrame = CreatePictureSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool onCard = ReadPixel(Images.CardBack, x, y) != Magenta565;
            const bool inBand = x < band || x >= width - band || y < band || y >= height - band;
            WritePixel(Images.FocusFrame, x, y, onCard && inBand ? FocusColour : Magenta565);
        }
    SetSurfaceColorKey(Images.FocusFrame, KeyMagenta);
    AttachHdPicture(Images.FocusFrame, deck + "FrameFocus.bmp");
}

void LoadFont(clsDXBitmapFont& font, const std::string& file) {
    font.CreateSpriteFromFile(PictureRoot() + "res/fntFonts/" + file, 19, 27, 20, G.UseVidMem);
    font.SetTransColor(KeyMagenta);
    AttachHdPicture(font.dds, "res/fntFonts/" + file);
}

// The folder of a deck inside the resource tree ("res/Royal/"); empty for an empty name.
std::string DeckPath(const std::string& deckFolder) {
    return deckFolder.empty() ? std::string() : "res/" + deckFolder + "/";
}

} // namespace

void LoadImages() {
    const bool smallScreen = G.ScreenModeName == "800x600";
    const std::string bitmaps = "res/Bitmaps/";

    LoadPicture(Images.Background,
                bitmaps + (smallScreen ? "Back_800x600.bmp" : "Back_1024x768.bmp"));

    const std::string deck = DeckPath(G.DeckFolder);
    SetCardHeightOfDeck(G.DeckFolder);
    const PictureBound card = CardBoundOfDeck(G.DeckFolder);

    LoadKeyed(Images.CardBack, deck + "S_cardback.bmp", card);
    BuildCardImageNames();
    for (int id = 0; id < 52; ++id)
        LoadKeyed(Images.CardFaces[id], deck + G.CardImageName[id], card);

    LoadKeyed(Images.ScorePage,
              bitmaps + (smallScreen ? "Scorepage_800x600.bmp" : "Scorepage.bmp"));
    LoadKeyed(Images.PassMarkFrame, deck + "FrameBlue.bmp", card);
    MakeFocusFrame(deck);
    LoadKeyed(Images.LineHorz1, bitmaps + "line_horz.bmp");
    LoadKeyed(Images.LineVert, bitmaps + "line_vert.bmp");
    LoadKeyed(Images.LineHorz2, bitmaps + "line_horz.bmp");
    LoadKeyed(Images.MousePointer, bitmaps + "mouse.bmp", PointerBound());

    LoadFont(Images.PointerFont, "fntHandParker.bmp");
    LoadFont(Images.ClockFont, "fntDigit.bmp");
    LoadFont(Images.CaptionFont, "fntDeluxe.bmp");
    // The score lines write in the pointer's hand: all twelve share the one decoded strip.
    for (int i = 0; i <= 10; ++i)
        LoadFont(Images.ScoreFonts[i], "fntHandParker.bmp");
}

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
    ReleaseSurface(Images.FocusFrame);
    ReleaseSurface(Images.LineHorz1);
    ReleaseSurface(Images.LineVert);
    ReleaseSurface(Images.LineHorz2);
}
