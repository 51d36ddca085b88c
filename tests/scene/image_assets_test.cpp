// Loading every picture and strip from a resource tree, again once the tree is gone, and the
// failures.

#include "platform_fixture.h"

#include "generated/deck_table.h"
#include "platform/blit.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "rules/game_state.h"
#include "scene/image_assets.h"
#include "support/shutdown_record.h"

#include <filesystem>
#include <map>

namespace {
// A tree whose every picture is 4 x 3 pixels of a colour of its own, with a magenta corner.
class ImageTree {
  public:
    TempFolder Root;
    std::map<std::string, uint16_t> ColorOf; // by path below the root

    // The names have to exist before the deck loop, which takes each card's file name from the
    // global G.
    ImageTree() {
        for (const char* name : {"Back_800x600.bmp", "Back_1024x768.bmp", "Scorepage_800x600.bmp",
                                 "Scorepage.bmp", "line_horz.bmp", "line_vert.bmp", "mouse.bmp"})
            Write(std::string("res/Bitmaps/") + name);
        for (const char* name : {"fntHandParker.bmp", "fntDigit.bmp", "fntDeluxe.bmp"})
            Write(std::string("res/fntFonts/") + name);
        BuildCardImageNames();
        for (const DeckFacts& deck : DeckTable) {
            const std::string folder = std::string("res/") + deck.Folder + "/";
            Write(folder + "S_cardback.bmp");
            Write(folder + "FrameBlue.bmp");
            for (int id = 0; id < 52; ++id)
                Write(folder + G.CardImageName[id]);
        }
    }
    std::string PathOf(const std::string& relative) const { return Root.Path + relative; }

  private:
    // The colour comes from the number of files before this one is entered: the first gets 0x2000,
    // the second 0x2003. As long as each path is written once no two share a colour, and a picture
    // loaded from the wrong file shows it.
    void Write(const std::string& relative) {
        const uint16_t color = static_cast<uint16_t>(0x2000 + ColorOf.size() * 3);
        ColorOf[relative] = color;
        std::filesystem::create_directories(
            std::filesystem::path(Root.Path + relative).parent_path());
        SurfaceHandle s = SolidSurface(4, 3, color);
        WritePixel(s, 0, 0, Magenta565);
        SaveSurfaceBmp(s, Root.Path + relative);
        ReleaseSurface(s);
    }
};

class ImageAssetsTest : public ::testing::Test {
  protected:
    ImageTree Tree;
    std::vector<std::string> Messages;

    void SetUp() override {
        // Tree's constructor has already put card names into G. The reset blanks them, so the
        // names a test finds after a load were built by LoadImages itself.
        G = GameState{};
        DX = DisplayState{};
        ResourceRoot = Tree.Root.Path;
        G.DeckFolder = "Royal";
        G.ScreenModeName = "800x600";
        RecordShutdownsIn(Messages);
    }
    void TearDown() override {
        // ResourceRoot is cleared last, as the tree it names goes away with the fixture.
        ReleaseImages();
        StopRecordingShutdowns();
        ForgetPictures();
        ResourceRoot.clear();
    }

    // The surface shows the picture of `relative`, with the magenta corner keyed or not.
    void ExpectPicture(SurfaceHandle s, const std::string& relative, bool keyed) {
        SCOPED_TRACE(relative);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(Tree.ColorOf.count(relative));
        EXPECT_EQ(ReadPixel(s, 2, 1), Tree.ColorOf[relative]);
        // The same blit serves both kinds of picture: with the magenta key set the corner keeps
        // the target's 0x0001, without it the magenta is copied.
        SurfaceHandle target = SolidSurface(4, 3, 0x0001);
        BltFast(target, 0, 0, s, {}, true);
        EXPECT_EQ(ReadPixel(target, 0, 0), keyed ? 0x0001 : Magenta565);
        ReleaseSurface(target);
    }

    // LoadImages must have run first, since the paths of the faces come from G.CardImageName,
    // which it fills. The background is the one picture expected without a key.
    void ExpectAllOfTheDeck(const std::string& deck, const std::string& background,
                            const std::string& scorePage) {
        const std::string d = "res/" + deck + "/";
        ExpectPicture(Images.Background, "res/Bitmaps/" + background, false);
        ExpectPicture(Images.CardBack, d + "S_cardback.bmp", true);
        for (int id = 0; id < 52; ++id)
            ExpectPicture(Images.CardFaces[id], d + G.CardImageName[id], true);
        EXPECT_EQ(Images.CardFaces[52], nullptr);
        ExpectPicture(Images.ScorePage, "res/Bitmaps/" + scorePage, true);
        ExpectPicture(Images.PassMarkFrame, d + "FrameBlue.bmp", true);
        ExpectPicture(Images.LineHorz1, "res/Bitmaps/line_horz.bmp", true);
        ExpectPicture(Images.LineVert, "res/Bitmaps/line_vert.bmp", true);
        ExpectPicture(Images.LineHorz2, "res/Bitmaps/line_horz.bmp", true);
        EXPECT_NE(Images.LineHorz1, Images.LineHorz2); // two surfaces of one file
        ExpectPicture(Images.MousePointer, "res/Bitmaps/mouse.bmp", true);

        ExpectPicture(Images.PointerFont.dds, "res/fntFonts/fntHandParker.bmp", true);
        ExpectPicture(Images.ClockFont.dds, "res/fntFonts/fntDigit.bmp", true);
        ExpectPicture(Images.CaptionFont.dds, "res/fntFonts/fntDeluxe.bmp", true);
        for (int i = 0; i <= 10; ++i) {
            ExpectPicture(Images.ScoreFonts[i].dds, "res/fntFonts/fntHandParker.bmp", true);
            EXPECT_EQ(Images.ScoreFonts[i].dds, Images.PointerFont.dds); // one strip, shared
            // The cell size comes from the load, not from the file: the strip in this tree is just
            // 4 x 3 pixels.
            EXPECT_EQ(Images.ScoreFonts[i].width, 19);
            EXPECT_EQ(Images.ScoreFonts[i].height, 27);
        }
        EXPECT_EQ(Images.ScoreFonts[11].dds, nullptr);
    }
};
} // namespace

TEST_F(ImageAssetsTest, LoadsEveryPictureFromItsFileWithItsKey) {
    ASSERT_EQ(G.CardImageName[0], "");
    LoadImages();
    // The message is evaluated when the assertion fails, so front() is not called on an empty
    // vector.
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(G.CardImageName[0], "AC.BMP"); // the names are built on the way
    ExpectAllOfTheDeck("Royal", "Back_800x600.bmp", "Scorepage_800x600.bmp");
}

// The heights come from the deck table, whose test holds the shipped decks' heights.
TEST_F(ImageAssetsTest, EachDeckHasItsOwnCardsBackFrameAndHeight) {
    for (const DeckFacts& deck : DeckTable) {
        SCOPED_TRACE(deck.Folder);
        const bool smallTable = std::string(deck.ScreenMode) == "800x600";
        G.DeckFolder = deck.Folder;
        G.ScreenModeName = deck.ScreenMode;
        // Zero here keeps the height of the previous deck from passing for this one's.
        G.CardHeight = 0;
        LoadImages();
        ASSERT_TRUE(Messages.empty()) << Messages.front();
        EXPECT_EQ(G.CardHeight, deck.CardHeight);
        ExpectAllOfTheDeck(deck.Folder, smallTable ? "Back_800x600.bmp" : "Back_1024x768.bmp",
                           smallTable ? "Scorepage_800x600.bmp" : "Scorepage.bmp");
    }
}

// Other holds Royal's pictures under a name that the deck table does not list, so the load
// succeeds, finds no height to set and leaves the 140 given below.
TEST_F(ImageAssetsTest, UnknownDeckKeepsTheCardHeight) {
    // SetUp blanked the names, and the copies below need them before LoadImages runs.
    BuildCardImageNames();
    std::filesystem::create_directories(Tree.PathOf("res/Other"));
    for (const char* f : {"S_cardback.bmp", "FrameBlue.bmp"})
        std::filesystem::copy_file(Tree.PathOf(std::string("res/Royal/") + f),
                                   Tree.PathOf(std::string("res/Other/") + f));
    for (int id = 0; id < 52; ++id)
        std::filesystem::copy_file(Tree.PathOf("res/Royal/" + G.CardImageName[id]),
                                   Tree.PathOf("res/Other/" + G.CardImageName[id]));
    G.DeckFolder = "Other";
    G.CardHeight = 140;
    LoadImages();
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(G.CardHeight, 140);
}

TEST_F(ImageAssetsTest, LoadsAgainFromMemoryOnceTheTreeIsGone) {
    LoadImages();
    // ResourceRoot keeps its value, so the second load asks for the same paths as the first and
    // has to be served from memory.
    std::filesystem::remove_all(Tree.PathOf("res"));
    LoadImages(); // replaces (and releases) every surface of the first load
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_NE(Images.Background, nullptr);
    ExpectAllOfTheDeck("Royal", "Back_800x600.bmp", "Scorepage_800x600.bmp");
}

// Pictures and strips are loaded by two functions, and each reports a missing file under its own
// name. The entry is the path without its res/ and with the slash turned into an underscore:
// res/Royal/QH.BMP becomes Royal_QH.BMP.
TEST_F(ImageAssetsTest, MissingPictureOrStripEndsWithTheLoadersErrorBox) {
    const struct {
        const char* File;
        const char* Entry; // the file as the archive names it, for the player
        const char* Operation;
    } cases[] = {
        {"res/Bitmaps/mouse.bmp", "Bitmaps_mouse.bmp", "CreateSurfaceFromFile"},
        {"res/Royal/QH.BMP", "Royal_QH.BMP", "CreateSurfaceFromFile"},
        {"res/fntFonts/fntDigit.bmp", "fntFonts_fntDigit.bmp",
         "clsDXBitmapFont.CreateSpriteFromFile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        ForgetPictures();
        // Each case gets a whole tree, so the file removed for one is there for the next. It hides
        // the fixture's Tree, hence the new ResourceRoot.
        ImageTree tree;
        ResourceRoot = tree.Root.Path;
        std::filesystem::remove(tree.PathOf(c.File));
        // Otherwise front() would still be the message of the case before.
        Messages.clear();
        ShutdownMessageOf(LoadImages);
        ASSERT_FALSE(Messages.empty());
        EXPECT_EQ(Messages.front(), std::string("Error in function ") + c.Operation +
                                        "() \r\nError Number: 53\r\nFile not found: " + c.Entry +
                                        " in " + AppDir + "res044.pak");
    }
}

// In the threadsafe style the child process runs this test again from its start, with a fixture,
// tree and removed file of its own.
TEST_F(ImageAssetsTest, MissingPictureExitsNonZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove(Tree.PathOf("res/Bitmaps/line_vert.bmp"));
    // With recording on, the shutdown would be noted in Messages; the child has to exit for real
    // with code 1.
    StopRecordingShutdowns();
    EXPECT_EXIT(LoadImages(), testing::ExitedWithCode(1),
                "Error in function CreateSurfaceFromFile\\(\\) \r\nError Number: 53\r\nFile not "
                "found: Bitmaps_line_vert\\.bmp in .*res044\\.pak");
}

// The last loaded entries, CardFaces[51] and ScoreFonts[10], show that the arrays are released to
// their end. TearDown calls ReleaseImages once more, so releasing with nothing loaded has to work
// too.
TEST_F(ImageAssetsTest, ReleaseLetsEverythingGo) {
    LoadImages();
    ReleaseImages();
    EXPECT_EQ(Images.Background, nullptr);
    EXPECT_EQ(Images.CardFaces[51], nullptr);
    EXPECT_EQ(Images.LineHorz2, nullptr);
    EXPECT_EQ(Images.PassMarkFrame, nullptr);
    EXPECT_EQ(Images.ScoreFonts[10].dds, nullptr);
    EXPECT_EQ(Images.CaptionFont.dds, nullptr);
}
