/*
 * Checks the two directions between names in the archive and files in the unpacked tree.
 * MapEntryName turns a padded name field into a folder and a file name, or into a reason to skip
 * the entry; EntryNameOfTreeFile leads from a tree path back to the entry name, or to "" for a
 * path that no entry could have made. Most cases stand in tables, and the round trips feed the
 * result of the first function into the second.
 */
#include "resources/entry_mapping.h"

#include <gtest/gtest.h>

namespace {

// Pads with NULs to the 56 bytes of a name field. NULs inside `name` are kept, and a longer name
// would be cut.
std::string Field(const std::string& name) {
    std::string field = name;
    field.resize(56, '\0');
    return field;
}

// One field with the outcome expected for it; Folder and FileName are empty for a skipped entry.
struct MappingCase {
    std::string Field;
    SkipReason Skip;
    std::string Folder;
    std::string FileName;
};

// The name splits at its first underscore: "Roya3_S_cardback.bmp" becomes res/Roya3 and
// "S_cardback.bmp". SIGN1 fills its field without a NUL, 16 characters and 40 blanks, so the
// padding may be blanks alone, NULs alone or blanks before NULs, while a blank within a name
// stays. "dummy" counts only at the start of the field, and there "dumm" is enough.
TEST(MapEntryName, PrefixesPickTheFolderAndThePaddingIsDropped) {
    const std::vector<MappingCase> cases = {
        {Field("fntFonts_fntDigit.bmp"), SkipReason::None, "res/fntFonts", "fntDigit.bmp"},
        {Field("Sounds_CARD_FLIP.WAV"), SkipReason::None, "res/Sounds", "CARD_FLIP.WAV"},
        {Field("Bitmaps_Back_800x600.jpg"), SkipReason::None, "res/Bitmaps", "Back_800x600.jpg"},
        {Field("Royal_AC.BMP"), SkipReason::None, "res/Royal", "AC.BMP"},
        {Field("Roya2_10C.BMP"), SkipReason::None, "res/Roya2", "10C.BMP"},
        {Field("Roya3_S_cardback.bmp"), SkipReason::None, "res/Roya3", "S_cardback.bmp"},
        {Field("Alten_KS.BMP"), SkipReason::None, "res/Alten", "KS.BMP"},
        {"Sounds_SIGN1.WAV" + std::string(40, ' '), SkipReason::None, "res/Sounds", "SIGN1.WAV"},
        {Field("Sounds_SIGN2.WAV   "), SkipReason::None, "res/Sounds", "SIGN2.WAV"},
        {Field("Sounds_A B.WAV"), SkipReason::None, "res/Sounds", "A B.WAV"},
        {Field("Royal_dummy.bmp"), SkipReason::None, "res/Royal", "dummy.bmp"},
        // Exact and case-sensitive.
        {Field("sounds_CARD_FLIP.WAV"), SkipReason::NoPrefix, "", ""},
        {Field("Sounds-CARD_FLIP.WAV"), SkipReason::NoPrefix, "", ""},
        {Field("Roya4_AC.BMP"), SkipReason::NoPrefix, "", ""},
        {Field("README.txt"), SkipReason::NoPrefix, "", ""},
        {Field(""), SkipReason::NoPrefix, "", ""},
        {Field("dummy"), SkipReason::Dummy, "", ""},
        {Field("dumm"), SkipReason::Dummy, "", ""},
        {Field("Dummy"), SkipReason::NoPrefix, "", ""},
    };
    for (const MappingCase& c : cases) {
        // c_str() ends the trace at the first NUL, which leaves out the padding.
        SCOPED_TRACE(c.Field.c_str());
        const EntryTarget target = MapEntryName(c.Field);
        EXPECT_EQ(target.Skip, c.Skip);
        EXPECT_EQ(target.Folder, c.Folder);
        EXPECT_EQ(target.FileName, c.FileName);
    }
}

// Whatever the archive says, a written file stays one name inside its folder.
TEST(MapEntryName, NamesThatWouldLeaveTheirFolderAreRefused) {
    // Such names are refused, not repaired. The explicit lengths 20 and 14 carry the NUL and the
    // text behind it into the string; a plain literal would stop at the NUL and test a harmless
    // name. The last three have nothing left once the padding is dropped, and an empty file name
    // is refused as well.
    const std::vector<std::string> hostile = {
        Field("Sounds_../../../etc/passwd"),
        Field("Sounds_.."),
        Field("Sounds_."),
        Field("Sounds_..hidden"),
        Field("Bitmaps_/etc/passwd"),
        Field("Bitmaps_sub/file.bmp"),
        Field("Royal_..\\..\\win.ini"),
        Field("Royal_a\\b"),
        Field(std::string("Sounds_A.WAV\0../../x", 20)),
        Field(std::string("Sounds_A\0B.WAV", 14)),
        Field("Sounds_"),
        Field("Sounds_    "),
        "Roya3_" + std::string(50, ' '),
    };
    for (const std::string& field : hostile) {
        SCOPED_TRACE(field.c_str());
        const EntryTarget target = MapEntryName(field);
        EXPECT_EQ(target.Skip, SkipReason::UnsafeName);
        EXPECT_EQ(target.FileName, "");
    }
}

// A file of the tree leads back to the entry it came from, for messages about missing files.
TEST(EntryNameOfTreeFile, IsTheMappingBackwards) {
    // There and back must give the same spelling, capitals included.
    for (const char* entry : {"Royal_QS.BMP", "Sounds_CARD_FLIP.WAV", "Alten_10C.BMP",
                              "Bitmaps_Back_800x600.jpg", "fntFonts_fntDigit.bmp"}) {
        const EntryTarget target = MapEntryName(Field(entry));
        EXPECT_EQ(EntryNameOfTreeFile(target.Folder + "/" + target.FileName), entry);
    }
    // Only a single name directly inside a known folder has an entry. "Royalty" merely begins like
    // a known folder, and "res/Royal/" has no file name.
    for (const char* outside : {"res/QS.BMP", "res/Royal/", "res/Royal/../x", "res/Royalty/QS.BMP",
                                "other/Royal/QS.BMP", "res/Royal/sub/QS.BMP"})
        EXPECT_EQ(EntryNameOfTreeFile(outside), "") << outside;
}

// The backgrounds' bitmaps are made by the unpacking: a missing one is its JPEG entry missing.
TEST(EntryNameOfTreeFile, NamesABackgroundsBitmapByItsJpegEntry) {
    // Only the two listed background sizes in res/Bitmaps change from .bmp to .jpg. Another size
    // or another folder keeps its name, and so does a path that already ends in .jpg.
    const struct {
        const char* File;
        const char* Entry;
    } cases[] = {
        {"res/Bitmaps/Back_800x600.bmp", "Bitmaps_Back_800x600.jpg"},
        {"res/Bitmaps/Back_1024x768.bmp", "Bitmaps_Back_1024x768.jpg"},
        {"res/Bitmaps/Back_800x600.jpg", "Bitmaps_Back_800x600.jpg"},
        // Bitmaps of the archive's own keep their names.
        {"res/Bitmaps/Scorepage_800x600.bmp", "Bitmaps_Scorepage_800x600.bmp"},
        {"res/Bitmaps/Back_640x480.bmp", "Bitmaps_Back_640x480.bmp"},
        {"res/Royal/Back_800x600.BMP", "Royal_Back_800x600.BMP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryNameOfTreeFile(c.File), c.Entry) << c.File;
    // Takes the bitmap's name from BackgroundBitmapName instead of spelling it out, so that this
    // function and the way back can't drift apart unnoticed.
    for (const char* jpeg : {"Back_800x600.jpg", "Back_1024x768.jpg"}) {
        const EntryTarget target = MapEntryName(Field(std::string("Bitmaps_") + jpeg));
        EXPECT_EQ(EntryNameOfTreeFile(target.Folder + "/" + BackgroundBitmapName(jpeg)),
                  std::string("Bitmaps_") + jpeg);
    }
}

} // namespace
