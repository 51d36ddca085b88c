/*
 * Checks, through tables of input and expected output, how a file's name and extension are cut
 * from a path and how a name stored in an archive is reduced to a bare one for saving.
 */
#include "shell/file_name_parts.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string In, Out;
};

TEST(FileNameParts, GetFileNameKeepsWhatFollowsTheLastSlashOfEitherKind) {
    const Case cases[] = {
        {"a/b\\c.pcx", "c.pcx"},      {"c.pcx", "c.pcx"}, {"a\\b/c", "c"},
        {"/abs/path/x.wav", "x.wav"}, {"dir/", ""},       {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileName(c.In), c.Out) << c.In;
}

TEST(FileNameParts, GetFileExtensionGivesUpToThreeCharactersAfterTheLastDot) {
    const Case cases[] = {
        {"c.pcx", "pcx"},   {"a.b", "b"},   {"photo.jpeg", "jpe"},
        {"a.b.wav", "wav"}, {"trail.", ""}, {"readme", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileExtension(c.In), c.Out) << c.In;
}

TEST(FileNameParts, TheProposedSaveNameStaysInsideTheChosenFolder) {
    // The explicit lengths keep the NULs in the strings: 12 letters and 3 NULs make 15. The name
    // ends at the first NUL before folders are removed, or the last row would give y.
    const Case cases[] = {
        {std::string("Royal_AC.BMP\0\0\0", 15), "Royal_AC.BMP"},
        {"padded.wav    ", "padded.wav"},
        {"../../etc/passwd", "passwd"},
        {"..\\..\\boot.ini", "boot.ini"},
        {"a/..", ""},
        {"b\\.", ""},
        {"..", ""},
        {std::string("x.txt\0../../y", 13), "x.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedSaveName(c.In), c.Out) << c.In;
}

} // namespace
