// The space the unpacking asks for is the space it takes: the game's own archive, its
// backgrounds converted by the real converter, on tmpfs file systems mounted just for the test.

#include "platform/surfaces.h"
#include "resources/app_paths.h"
#include "resources/resource_tree.h"
#include "support/own_mounts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/statvfs.h>

namespace {

namespace fs = std::filesystem;

// Blocks in use times the fragment size, the unit in which statvfs counts f_blocks and f_bfree; -1
// when the file system can't be asked. This is the whole file system's use, so rounding to blocks
// is in it, unlike the plain sum of FileBytesIn.
int64_t UsedBytes(const std::string& folder) {
    struct statvfs about {};
    if (statvfs(folder.c_str(), &about) != 0) return -1;
    return int64_t(about.f_blocks - about.f_bfree) * int64_t(about.f_frsize);
}

// Adds up the lengths of regular files alone. Folders and the unused rest of a file's last block
// count for nothing, which makes the sum comparable to the Bytes of the footprint and not to its
// DiskBytes.
int64_t FileBytesIn(const std::string& folder) {
    int64_t bytes = 0;
    for (const auto& file : fs::recursive_directory_iterator(folder))
        if (file.is_regular_file()) bytes += int64_t(file.file_size());
    return bytes;
}

// Unpacks into a new tmpfs of `size` bytes at `at`; "" when the outcome is as expected.
std::string UnpackOnTmpfs(const std::string& at, int64_t size, bool shouldFit) {
    fs::create_directories(at);
    if (std::string why = MountTmpfs(at, size); !why.empty()) return why;
    // TMPDIR has to name the new mount before the unpacking starts, since everything measured
    // below is read from this file system.
    setenv("TMPDIR", at.c_str(), 1);
    std::string error;
    const bool unpacked = UnpackResources(JpegToBmp, error);
    const UnpackFootprint counted = UnpackedFootprint();
    // Both measurements must come before DeleteResourceTree, which takes away the files they
    // count.
    const int64_t used = UsedBytes(at);
    const int64_t written = unpacked ? FileBytesIn(ResourceRoot) : 0;
    DeleteResourceTree();
    const std::string where = " (tmpfs of " + std::to_string(size) + " bytes)";
    if (!shouldFit) {
        if (unpacked) return "unpacked where it should not fit" + where;
        if (error.find("Unpacking needs") == std::string::npos)
            return "not refused by the space check" + where + ": " + error;
        // `used` was read before DeleteResourceTree, so blocks written and then deleted there
        // still show; the look for an empty folder comes after it.
        if (used != 0 || !fs::is_empty(at)) return "wrote before it refused" + where;
        return "";
    }
    if (!unpacked) return "refused" + where + ": " + error;
    std::printf("%s: counted %lld bytes in files, %lld on the file system; it took %lld\n",
                where.c_str(), static_cast<long long>(counted.Bytes),
                static_cast<long long>(counted.DiskBytes), static_cast<long long>(used));
    if (written != counted.Bytes)
        return "wrote " + std::to_string(written) + " bytes, counted " +
               std::to_string(counted.Bytes);
    // The tolerance is a whole-number hundredth of the count: with 50,000,000 bytes counted,
    // 500,000 apart passes and 500,001 fails.
    if (std::abs(used - counted.DiskBytes) > counted.DiskBytes / 100)
        return "took " + std::to_string(used) + " bytes of the file system, counted " +
               std::to_string(counted.DiskBytes) + " (more than 1% apart)";
    return "";
}

TEST(UnpackSpace, TheGameArchiveNeedsWhatTheCheckCountsAndNoMore) {
#ifndef HEARTS_GAME_ARCHIVE
    GTEST_SKIP() << "this build does not make the game's archive";
#else
    const fs::path archive = HEARTS_GAME_ARCHIVE;
    AppDir = archive.parent_path().string() + "/";
    ArchiveName = archive.filename().string();
    const fs::path base = fs::temp_directory_path() / ("hearts-space-" + std::to_string(getpid()));
    // The lambda's string is "" on success and the reason otherwise; no value at all means that
    // the mounts could not be had, which skips the test instead of failing it.
    const std::optional<std::string> failure = RunWithOwnMounts([&]() -> std::string {
        // First on room enough, to learn what the archive needs here.
        if (std::string why = UnpackOnTmpfs((base / "roomy").string(), 256 << 20, true);
            !why.empty())
            return why;
        const int64_t need = UnpackedFootprint().DiskBytes;
        if (std::string why = UnpackOnTmpfs((base / "exact").string(), need, true); !why.empty())
            return "with exactly what it counted: " + why;
        // One mebibyte (1 << 20 = 1,048,576 bytes) less than the count has to be refused before
        // anything is written.
        return UnpackOnTmpfs((base / "short").string(), need - (1 << 20), false);
    });
    std::error_code ec;
    // The error_code form doesn't throw, so a failed clean-up can't hide the outcome reported
    // below.
    fs::remove_all(base, ec);
    AppDir.clear();
    if (!failure) GTEST_SKIP() << "no mount namespace can be had here, so no tmpfs can be mounted";
    EXPECT_EQ(*failure, "");
#endif
}

} // namespace
