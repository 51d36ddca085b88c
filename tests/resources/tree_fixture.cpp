/*
 * Gives each unpacking test a fresh program folder and a private TMPDIR, and supplies the archive
 * entries and the fake converter. Both settings and the converter's record are process-wide, so
 * SetUp resets them before a test and TearDown removes the tree and puts TMPDIR back.
 */
#include "tree_fixture.h"

#include "resources/app_paths.h"
#include "resources/resource_tree.h"

#include <cstdlib>

std::vector<ConverterCall> ConverterCalls;
bool FakeConverterFails = false;

int64_t FakeBitmapSize(const std::vector<unsigned char>& jpeg) {
    // The 2 stands for the "BM" that FakeConvert puts in front, so the 8 bytes of "jpeg 800" give
    // 10. Both functions must change together.
    return 2 + static_cast<int64_t>(jpeg.size());
}

bool FakeConvert(const std::string& jpegPath, const std::string& bmpPath) {
    const std::string jpeg = ReadFile(jpegPath);
    ConverterCalls.push_back({jpegPath, bmpPath, jpeg});
    WriteFile(bmpPath, "BM" + jpeg);
    return !FakeConverterFails;
}

std::vector<FixtureEntry> GameLikeEntries() {
    return {
        {"fntFonts_fntDigit.bmp", "font strip"},
        {"Sounds_CARD_FLIP.WAV" + std::string(36, ' '), "flip"},
        {"README.txt", "no prefix: must not overwrite the file before"},
        {"Sounds_SHUFFLE.WAV", ""},
        {"Bitmaps_Back_800x600.jpg", "jpeg 800"},
        {"Bitmaps_Back_1024x768.jpg", "jpeg 1024"},
        {"Bitmaps_mouse.bmp", std::string("BM\0\x01pointer", 11)},
        {"dummy", "placeholder"},
        {"Royal_AC.BMP", "royal ace"},
        {"Roya2_AC.BMP", "paris ace"},
        {"Roya3_KS.BMP", "tigullio king"},
        {"Alten_10C.BMP", "dondorf ten"},
    };
}

void ResourceTreeTest::SetUp() {
    if (const char* old = std::getenv("TMPDIR")) oldTmpDir = old;
    setenv("TMPDIR", temp.Path().c_str(), 1);
    AppDir = program.Path().string() + "/";
    ArchiveName = "res044.pak";
    ConverterCalls.clear();
    FakeConverterFails = false;
}

void ResourceTreeTest::TearDown() {
    // Runs after a failed ASSERT too, so a test that stopped early leaves no tree behind.
    DeleteResourceTree();
    if (oldTmpDir)
        setenv("TMPDIR", oldTmpDir->c_str(), 1);
    else
        unsetenv("TMPDIR");
    AppDir.clear();
}

void ResourceTreeTest::WriteArchive(const std::string& bytes) {
    ::WriteFile(program / "res044.pak", bytes);
}
