/*
 * Builds a small archive of awkward entries, and takes the game's own archive where the build
 * names one, and hands each to ExpectSameAsPhysFs.
 */
#include "physfs_crosscheck.h"

#include "support/file_bytes.h"
#include "support/pak_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(PhysFsCrossCheck, AFixtureArchiveReadsTheSameInBothReaders) {
    std::string binary(70000, '\0');
    // 7 and 256 share no factor, so all 256 byte values come up before the pattern repeats: 273
    // full rounds and 112 bytes more.
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 7 % 256);
    // 6 + 49 + 1 characters leave no room for a closing NUL.
    const std::string longName = "Roya3_" + std::string(49, 'n') + "X"; // fills all 56 bytes
    ScratchFolder scratch;
    WriteFile(scratch / "fixture.pak", BuildPak({
                                           {"Sounds_CARD_FLIP.WAV", "RIFF\0\0WAVE"},
                                           {"Bitmaps_Back_800x600.jpg", binary},
                                           {"Royal_AC.BMP", ""},
                                           {"Sounds_PAD.WAV   ", "pad"},
                                           {"dummy", "x"},
                                           {longName, "long"},
                                       }));
    ExpectSameAsPhysFs(scratch / "fixture.pak");
}

#ifdef HEARTS_GAME_ARCHIVE
TEST(PhysFsCrossCheck, TheGameArchiveReadsTheSameInBothReaders) {
    ExpectSameAsPhysFs(HEARTS_GAME_ARCHIVE);
}
#endif

} // namespace
