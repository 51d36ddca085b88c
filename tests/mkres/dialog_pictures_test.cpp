// The options dialog's pictures, at the sizes its image controls have.

#include "tests/mkres/archive_reader.h"

#include <gtest/gtest.h>

TEST(DialogPictures, HaveTheDialogSizes) {
    struct Picture {
        const char* File;
        int Width, Height;
    };
    for (const Picture& p :
         {Picture{"banner.png", 518, 263}, Picture{"deck_Royal.png", 121, 150},
          Picture{"deck_Roya2.png", 109, 159}, Picture{"deck_Roya3.png", 111, 157},
          Picture{"deck_Alten.png", 121, 150}}) {
        const Size s =
            PngSize(ReadWholeFile(std::string(HEARTS_DIALOG_PICTURES_DIR) + "/" + p.File));
        EXPECT_EQ(s.Width, p.Width) << p.File;
        EXPECT_EQ(s.Height, p.Height) << p.File;
    }
}
