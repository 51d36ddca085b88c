// The options dialog's pictures, at the sizes its image controls have: the banner's, and the
// deck table's for each deck's sample card.

#include "generated/deck_table.h"
#include "tests/mkres/archive_reader.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DialogPictures, HaveTheDialogSizes) {
    struct Picture {
        const char* File;
        int Width, Height;
    };
    std::vector<Picture> pictures = {{"banner.png", 518, 263}};
    for (const DeckFacts& deck : DeckTable)
        pictures.push_back({deck.Picture, deck.PictureWidth, deck.PictureHeight});
    for (const Picture& p : pictures) {
        const Size s =
            PngSize(ReadWholeFile(std::string(HEARTS_DIALOG_PICTURES_DIR) + "/" + p.File));
        EXPECT_EQ(s.Width, p.Width) << p.File;
        EXPECT_EQ(s.Height, p.Height) << p.File;
    }
}
