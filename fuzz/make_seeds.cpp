// Writes the fuzzer's first inputs: small archives shaped like the game's, and the odd shapes the
// reader must refuse or take apart with care.

#include "support/file_bytes.h"
#include "support/pak_bytes.h"

#include <cstdio>
#include <utility>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Accepts a folder that is already there; a failure throws and ends the program.
    std::filesystem::create_directories(folder);
    // Points at the four bytes "data" that some seeds below put right behind the 12-byte header,
    // which is why their directories start at 16.
    const std::string entry = DirectoryRecord("Sounds_A.WAV", 12, 4);
    // Nine files each made of the whole archive: the unpacking would write nine times its size.
    const int32_t nineSize = 12 + 9 * 64;
    // The header and nine records of 64 bytes make 12 + 576 = 588 bytes. Each record starts at 0
    // and spans all 588, so unpacking would write 9 * 588 = 5292.
    std::string nineFiles = PakHeaderBytes(12, 9 * 64);
    for (char letter = 'A'; letter < 'A' + 9; ++letter)
        nineFiles += DirectoryRecord(std::string("Sounds_") + letter + ".WAV", 0, nineSize);
    // The sizes below are wrong on purpose. A directory of 100 bytes is no multiple of 64, though
    // two whole records follow it; 4096 bytes are claimed in an archive of 80; the cut at 40 falls
    // inside the only record, which runs from 16 to 80; and 65537 records are announced with one
    // present. The name with a zero byte needs its length of 16 given, or the string would end at
    // that byte.
    const std::vector<std::pair<const char*, std::string>> seeds = {
        {"game-like.pak", BuildPak({
                              {"fntFonts_fntDigit.bmp", "font"},
                              {"Sounds_CARD_FLIP.WAV" + std::string(36, ' '), "flip"},
                              {"Bitmaps_Back_800x600.jpg", "jpeg"},
                              {"Bitmaps_Back_1024x768.jpg", ""},
                              {"Royal_AC.BMP", "ace"},
                              {"Roya2_AC.BMP", ""},
                              {"Roya3_KS.BMP", "king"},
                              {"Alten_10C.BMP", "ten"},
                              {"dummy", "x"},
                              {"README.txt", "no prefix"},
                          })},
        {"hostile-names.pak", BuildPak({
                                  {"Sounds_../../evil", "x"},
                                  {"Bitmaps_/tmp/evil", "x"},
                                  {"Royal_..\\evil", "x"},
                                  {std::string("Roya2_A\0/../evil", 16), "x"},
                                  {"Sounds_", "x"},
                              })},
        {"three-entries.pak", BuildPak({{"a", "1"}, {"b", "22"}, {"c", ""}})},
        {"directory-of-100.pak", PakHeaderBytes(16, 100) + "data" + entry + entry},
        {"empty-directory.pak", PakHeaderBytes(12, 0)},
        {"entry-past-the-end.pak",
         PakHeaderBytes(16, 64) + "data" + DirectoryRecord("Sounds_A.WAV", 12, 4096)},
        {"truncated.pak", (PakHeaderBytes(16, 64) + "data" + entry).substr(0, 40)},
        {"entries-outgrow-the-archive.pak", nineFiles},
        {"directory-of-65537.pak", PakHeaderBytes(12, 65537 * 64) + entry},
    };
    for (const auto& [name, bytes] : seeds)
        WriteFile(folder / name, bytes);
    return 0;
}
