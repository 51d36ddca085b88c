#pragma once
// A program folder holding res044.pak and a private $TMPDIR for the trees, for the tests of the
// unpacking; and a stand-in picture converter that records its calls.

#include "resources/resource_tree.h"
#include "support/file_bytes.h"
#include "support/pak_bytes.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

struct ConverterCall {
    std::string Jpeg;
    std::string Bitmap;
    std::string JpegBytes; // what the JPEG held when the converter was called
};

// Writes "BM" + the JPEG's bytes to the bitmap path and records the call; fails (after writing)
// while FakeConverterFails is set.
bool FakeConvert(const std::string& jpegPath, const std::string& bmpPath);
// The size of what FakeConvert writes.
int64_t FakeBitmapSize(const std::vector<unsigned char>& jpeg);
inline constexpr PictureConverter FakeConverter = {FakeBitmapSize, FakeConvert};
extern std::vector<ConverterCall> ConverterCalls;
extern bool FakeConverterFails;

// Entries like the game's archive: every folder, both backgrounds, padding of both kinds, a
// placeholder and an entry without a prefix.
std::vector<FixtureEntry> GameLikeEntries();

class ResourceTreeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void WriteArchive(const std::string& bytes);
    // Everything in the trees' parent folder; empty means nothing was left behind.
    std::vector<std::string> LeftInTemp() const { return ListTree(temp.Path()); }

    ScratchFolder program; // the program's folder: the archive and nothing else
    ScratchFolder temp;    // $TMPDIR while the test runs

  private:
    std::optional<std::string> oldTmpDir;
};
