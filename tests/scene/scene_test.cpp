/*
 * Checks what DrawTable puts on the screen by reading single pixels back. A test fills the global
 * G through Place and the counts, calls DrawTable and compares colours: a face has the colour of
 * its card, while backs, frame, baize and page have one each, so a colour tells which picture lies
 * on top. DrawTable paints over what is there, so tests that draw repeatedly call DrawBackground
 * before each DrawTable. Text is read back with TextAt, and the clock's wording is tested by
 * itself at the end.
 */
#include "table_fixture.h"

#include "platform/display_state.h"
#include "scene/scene.h"

#include <ctime>
#include <functional>

namespace {

using SceneTest = TableTest;

// Eight clock glyphs of 19 pixels, 17 apart, ending five pixels from the right edge.
constexpr int ClockLeft = 800 - 5 - (17 * 7 + 19);

TEST_F(SceneTest, LayersLieInTheirOrderFromPilesUpToTheDeck) {
    // One sprite of every group on the same spot; hiding them from the top down uncovers the
    // next group each time.
    const float x = 300, y = 200;
    // The pile and the table cards are drawn up to their counts; the hands have no count here and
    // go by Visible.
    G.PileCount0 = 1;
    Place(G.Pile0[0], 1, x, y);
    G.TableCount = 1;
    Place(G.TableCards[0], 10, x, y);
    Place(G.Hand2[0], 11, x, y);
    Place(G.Hand1[0], 12, x, y);
    Place(G.Hand3[0], 13, x, y);
    Place(G.Hand0[0], 14, x, y);
    G.DeckTop = 52; // only the last entry lies on the table
    Place(G.Deck[51], 15, x, y);

    struct Layer {
        const char* name;
        bool* visible;
        uint16_t colour;
    };
    const Layer layers[] = {
        {"deck", &G.Deck[51].Visible, FaceColour(15)},
        {"human's hand", &G.Hand0[0].Visible, FaceColour(14)},
        {"left hand", &G.Hand3[0].Visible, FaceColour(13)},
        {"right hand", &G.Hand1[0].Visible, FaceColour(12)},
        {"top hand", &G.Hand2[0].Visible, FaceColour(11)},
        {"table", &G.TableCards[0].Visible, FaceColour(10)},
        {"pile (face down)", &G.Pile0[0].Visible, FixtureColour::Back},
    };
    for (const Layer& layer : layers) {
        DrawBackground();
        DrawTable();
        EXPECT_EQ(At(x + 50, y + 70), layer.colour) << layer.name << " should be on top";
        *layer.visible = false;
    }
    DrawBackground();
    DrawTable();
    EXPECT_EQ(At(x + 50, y + 70), FixtureColour::Baize);
}

TEST_F(SceneTest, WithinAGroupLaterEntriesCoverEarlierOnes) {
    G.TableCount = 3;
    for (int i = 0; i < 4; ++i)
        Place(G.TableCards[i], 20 + i, 100, 100);
    for (int slot = 0; slot < 13; ++slot)
        Place(G.Hand1[slot], slot, 500, 100);
    // All thirteen slots share one spot; with slot 12 hidden, slot 11 shows.
    G.Hand1[12].Visible = false;
    DrawTable();
    // The fourth table entry is beyond TableCount and is not drawn.
    EXPECT_EQ(At(150, 150), FaceColour(22));
    EXPECT_EQ(At(550, 150), FaceColour(11));
}

TEST_F(SceneTest, APassMarkFramesItsCardAndLaterSlotsCoverTheFrame) {
    const int w = G.CardWidth;
    Place(G.Hand0[3], 30, 200, 400);
    // This card starts 33 pixels to the right of the marked one, so the marked card shows from x =
    // 200 to 232 and its right frame line is covered.
    Place(G.Hand0[4], 31, 233, 400);
    G.Hand0[3].Selected = true;
    // Only the human's cards carry marks.
    Place(G.Hand3[0], 32, 20, 100);
    G.Hand3[0].Selected = true;
    DrawTable();

    EXPECT_EQ(At(201, 450), FixtureColour::Frame) << "left edge of the marked card";
    EXPECT_EQ(At(220, 401), FixtureColour::Frame) << "top edge, left of the next card";
    EXPECT_EQ(At(215, 450), FaceColour(30)) << "inside the frame the card shows";
    EXPECT_EQ(At(200 + w - 2, 401), FaceColour(31)) << "the next slot covers the frame";
    EXPECT_EQ(At(234, 401), FaceColour(31)) << "an unmarked card has no frame";
    EXPECT_EQ(At(21, 101), FaceColour(32));
}

TEST_F(SceneTest, APileShowsBacksAndPastElevenCardsOnlyItsLastOnes) {
    struct Case {
        int count;
        int firstDrawn;
    };
    for (const Case c : {Case{1, 0}, Case{11, 0}, Case{12, 11}}) {
        SCOPED_TRACE(c.count);
        G.PileCount2 = c.count;
        for (int i = 0; i < 12; ++i) {
            Place(G.Pile2[i], i, 120 * (i % 6), 200 * (i / 6));
            // At a count of 12 all the entries are visible, so it is DrawTable's own limit and not
            // this flag that leaves out entries 0 to 10 and shows entry 11 alone.
            G.Pile2[i].Visible = i < c.count;
        }
        DrawBackground();
        DrawTable();
        for (int i = 0; i < 12; ++i) {
            const bool drawn = i >= c.firstDrawn && i < c.count;
            EXPECT_EQ(At(120 * (i % 6) + 5, 200 * (i / 6) + 5),
                      drawn ? FixtureColour::Back : FixtureColour::Baize)
                << "entry " << i;
        }
    }
}

TEST_F(SceneTest, APileEntryThatIsNotVisibleIsSkipped) {
    G.PileCount0 = 2;
    Place(G.Pile0[0], 0, 10, 10);
    Place(G.Pile0[1], 1, 300, 10);
    // Hidden but within the count of 2: it is passed over, and the entry after it is still drawn.
    G.Pile0[0].Visible = false;
    DrawTable();
    EXPECT_EQ(At(15, 15), FixtureColour::Baize);
    EXPECT_EQ(At(305, 15), FixtureColour::Back);
}

TEST_F(SceneTest, ThePartnershipGameNeverDrawsPilesOneAndThree) {
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "standard" : "partnership");
        G.StandardGame = standard;
        for (int n = 0; n < 4; ++n) {
            PileCountOf(n) = 1;
            Place(PileOf(n)[0], n, 10 + 150 * n, 10);
        }
        // Without a fresh background the backs of piles 1 and 3 from the standard pass would still
        // show in the partnership pass.
        DrawBackground();
        DrawTable();
        for (int n = 0; n < 4; ++n) {
            const bool drawn = standard || n == 0 || n == 2;
            EXPECT_EQ(At(15 + 150 * n, 15), drawn ? FixtureColour::Back : FixtureColour::Baize)
                << "pile " << n;
        }
    }
}

TEST_F(SceneTest, TheDeckShowsTheCardsAroundItsTopWithTheNextToDealUppermost) {
    struct Case {
        int deckTop;
        int lowest; // drawn last, on top
        int highest;
    };
    // The lowest entry is DeckTop - 1 but not below 0, the highest is seven above that but not
    // beyond 51. DeckTop 10 gives 9 to 16, 46 gives 45 to 51 because 52 is cut off, and 0 and 1
    // give the same window, 0 to 7.
    const Case cases[] = {{0, 0, 7},    {1, 0, 7},    {10, 9, 16}, {45, 44, 51},
                          {46, 45, 51}, {51, 50, 51}, {52, 51, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deckTop);
        G.DeckTop = c.deckTop;
        // Entry i on a grid where no entry covers another's sample point (20, 5).
        auto gridX = [](int i) { return 100 * ((51 - i) % 7); };
        // Entry 51 lies at (0, 0) and entry 0 at (200, 420). Lower entries are drawn later but
        // start at least 100 pixels to the right or 60 below, so none reaches back over a higher
        // one's sample point.
        auto gridY = [](int i) { return 60 * ((51 - i) / 7); };
        for (int i = 0; i < 52; ++i)
            Place(G.Deck[i], i, gridX(i), gridY(i));
        DrawBackground();
        DrawTable();
        for (int i = 0; i < 52; ++i) {
            const bool drawn = i >= c.lowest && i <= c.highest;
            // Where an entry is not drawn, a neighbour's card may show instead of the baize, so
            // the test asks whether the pixel has the entry's own colour.
            EXPECT_EQ(At(gridX(i) + 20, gridY(i) + 5) == FaceColour(i), drawn) << "entry " << i;
        }

        // All on one spot: the lowest entry drawn lies on top.
        for (int i = 0; i < 52; ++i)
            Place(G.Deck[i], i, 300, 300);
        DrawBackground();
        DrawTable();
        EXPECT_EQ(At(350, 350), FaceColour(c.lowest));
    }
}

TEST_F(SceneTest, SpritePositionsRoundTiesToEven) {
    struct Case {
        float x;
        int left;
    };
    // The first two are ties: 100.5 goes down to 100 and 101.5 up to 102. Neither cutting off the
    // fraction nor rounding halves up would give both.
    for (const Case c :
         {Case{100.5f, 100}, Case{101.5f, 102}, Case{102.4f, 102}, Case{102.6f, 103}}) {
        SCOPED_TRACE(c.x);
        Place(G.Hand0[0], 5, c.x, 300.5f);
        DrawBackground();
        DrawTable();
        EXPECT_EQ(At(c.left, 301), FaceColour(5));
        EXPECT_EQ(At(c.left - 1, 301), FixtureColour::Baize);
        EXPECT_EQ(At(c.left, 300), FaceColour(5)) << "300.5 rounds to 300";
        EXPECT_EQ(At(c.left, 299), FixtureColour::Baize);
    }
}

TEST_F(SceneTest, FaceDownSpritesShowTheBack) {
    Place(G.Hand2[0], 7, 300, 10);
    G.Hand2[0].FaceUp = false;
    G.TableCount = 1;
    Place(G.TableCards[0], 8, 300, 250);
    G.TableCards[0].FaceUp = false;
    DrawTable();
    EXPECT_EQ(At(310, 20), FixtureColour::Back);
    EXPECT_EQ(At(310, 260), FixtureColour::Back);
}

TEST_F(SceneTest, AtTheEndOfADealOnlyTheScorePageClockAndCaptionRemain) {
    for (const bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "standard" : "partnership");
        G.StandardGame = standard;
        G.GamePhase = PhaseEndOfMatch;
        // Both cards are placed to the right of the page, where baize shows if they are not drawn.
        // The partnership game leaves out pile 1 anyway, so that check counts in the standard
        // pass.
        Place(G.Hand1[0], 3, 680, 220);
        G.PileCount1 = 1;
        Place(G.Pile1[0], 4, 690, 20);
        DrawBackground();
        DrawTable();

        EXPECT_EQ(At(700, 250), FixtureColour::Baize) << "the hand is hidden";
        EXPECT_EQ(At(700, 30), FixtureColour::Baize) << "the pile is hidden";
        EXPECT_EQ(At(156, 4), FixtureColour::Page);
        EXPECT_EQ(At(155, 4), FixtureColour::Baize);
        EXPECT_EQ(At(156 + PageWidth - 1, 4 + PageHeight - 1), FixtureColour::Page);
        // The first line lies under the heading, so its right end (300 pixels on) is looked at.
        EXPECT_EQ(At(223 + 299, 117), FixtureColour::LineHorz);
        EXPECT_EQ(At(223 + 300, 117), FixtureColour::Page);
        EXPECT_EQ(At(223, 430), FixtureColour::LineHorz);
        EXPECT_EQ(At(222, 430), FixtureColour::Page);
        // The vertical line belongs to the partnership page; the pixels left of it and above it
        // fix its corner at (336, 64).
        EXPECT_EQ(At(336, 64), standard ? FixtureColour::Page : FixtureColour::LineVert);
        EXPECT_EQ(At(335, 64), FixtureColour::Page);
        EXPECT_EQ(At(336, 63), FixtureColour::Page);
        EXPECT_EQ(TextAt(5, 572), TableCaption);
        EXPECT_EQ(TextAt(ClockLeft, 572).size(), 8u);
    }
}

TEST_F(SceneTest, TheClockShowsTheLocalTimeWholeInTheBottomRightCorner) {
    auto expected = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        ClockText text;
        FormatClock(local.tm_hour, local.tm_min, text);
        return std::string(text.data());
    };
    // The text is taken before and after drawing, since the minute may turn in between; either one
    // is right.
    const std::string before = expected();
    DrawTable();
    const std::string after = expected();

    const int left = ClockLeft;
    EXPECT_EQ(At(left - 1, 572 + 13), FixtureColour::Baize);
    const std::string shown = TextAt(left, 572);
    EXPECT_TRUE(shown == before || shown == after) << shown;
    // Columns 8 and 18 of the glyph share one colour, so a match shows that its right edge is not
    // cut off. It ends at x = 794 of 800.
    EXPECT_EQ(At(left + 17 * 7 + 18, 572), At(left + 17 * 7 + 8, 572)) << "the last glyph is whole";
}

// Hours 0 and 12 both read 12, 13 reads 01, and PM starts at 12. One-digit hours and minutes get a
// leading zero, which keeps the text at eight characters.
TEST(FormatClock, TwelveHourClockWithTwelveForTheHourZero) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    const Case cases[] = {{0, 0, "12:00 AM"},   {0, 59, "12:59 AM"}, {9, 5, "09:05 AM"},
                          {11, 59, "11:59 AM"}, {12, 0, "12:00 PM"}, {13, 7, "01:07 PM"},
                          {21, 5, "09:05 PM"},  {23, 59, "11:59 PM"}};
    for (const Case& c : cases) {
        ClockText text;
        FormatClock(c.hour, c.minute, text);
        EXPECT_STREQ(text.data(), c.text) << c.hour << ":" << c.minute;
    }
}

} // namespace
