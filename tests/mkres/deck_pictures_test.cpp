// The card pictures of each deck: the card size of the deck table, which the game draws them
// at, magenta outside the rounded card, and nothing inside the card that the colour key would
// punch out.

#include "generated/deck_table.h"
#include "tests/mkres/built_archive.h"

#include <gtest/gtest.h>

#include <set>

void PrintTo(const DeckFacts& d, std::ostream* os) {
    *os << d.Folder;
}

namespace {

std::vector<std::string> CardFiles() {
    std::vector<std::string> files = {"S_cardback.bmp"};
    for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
        for (const char* suit : {"C", "D", "H", "S"})
            files.push_back(std::string(rank) + suit + ".BMP");
    return files;
}

class DeckPictures : public testing::TestWithParam<DeckFacts> {};

} // namespace

TEST_P(DeckPictures, FacesAndBackAreCardsOnMagenta) {
    const DeckFacts deck = GetParam();
    for (const std::string& file : CardFiles()) {
        SCOPED_TRACE(std::string(deck.Folder) + "_" + file);
        const Bitmap card = ReadBmp(Entry(std::string(deck.Folder) + "_" + file));
        ASSERT_EQ(card.Width, deck.CardWidth);
        ASSERT_EQ(card.Height, deck.CardHeight);
        const int w = card.Width - 1, h = card.Height - 1;
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
            EXPECT_EQ(card.At(x, y), PureMagenta) << "corner " << x << "," << y;
        // The card reaches the middle of every edge: it fills its picture.
        for (auto [x, y] : {std::pair{w / 2, 0}, {w / 2, h}, {0, h / 2}, {w, h / 2}})
            EXPECT_FALSE(KeyedAway(card.At(x, y))) << "edge " << x << "," << y;
        // Inside the outline no pixel may vanish under the key, and no edge is left pinkish:
        // every pixel is either pure magenta or no magenta-like colour at all.
        int holes = 0, fringe = 0;
        for (int y = 0; y < card.Height; ++y)
            for (int x = 0; x < card.Width; ++x) {
                const Pixel p = card.At(x, y);
                const bool inner = x > 6 && y > 6 && x < w - 6 && y < h - 6;
                if (inner && KeyedAway(p)) ++holes;
                if (p != PureMagenta && p.R > 200 && p.B > 200 && p.G < 120) ++fringe;
            }
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(fringe, 0);
    }
}

TEST_P(DeckPictures, PassFrameIsABlueBandAroundMagenta) {
    const DeckFacts deck = GetParam();
    const Bitmap frame = ReadBmp(Entry(std::string(deck.Folder) + "_FrameBlue.bmp"));
    ASSERT_EQ(frame.Width, deck.CardWidth);
    ASSERT_EQ(frame.Height, deck.CardHeight);
    const int w = frame.Width - 1, h = frame.Height - 1;
    EXPECT_EQ(frame.At(0, 0), PureMagenta);
    EXPECT_EQ(frame.At(w / 2, h / 2), PureMagenta) << "the card shows through the frame";
    for (auto [x, y] : {std::pair{1, h / 2}, {w - 1, h / 2}, {w / 2, 1}, {w / 2, h - 1}}) {
        const Pixel p = frame.At(x, y);
        EXPECT_TRUE(p.B > 120 && p.B > p.R + 60 && p.B > p.G) << "not blue at " << x << "," << y;
    }
    // Thin enough to leave the card readable.
    EXPECT_EQ(frame.At(12, h / 2), PureMagenta);
}

INSTANTIATE_TEST_SUITE_P(AllDecks, DeckPictures, testing::ValuesIn(DeckTable),
                         [](const auto& info) { return std::string(info.param.Folder); });

TEST(DeckPictures, EveryCardOfADeckLooksDifferent) {
    for (const DeckFacts& deck : DeckTable) {
        std::set<Bytes> seen;
        for (const std::string& file : CardFiles())
            EXPECT_TRUE(seen.insert(Entry(std::string(deck.Folder) + "_" + file)).second)
                << deck.Folder << "_" << file << " repeats another picture";
    }
}
