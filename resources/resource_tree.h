#pragma once
// The resource tree: the archive beside the program is unpacked into a fresh private temporary
// folder at every start, loaded into memory, and removed again before the first frame (and on
// every way out: errors and signals too).

#include "resources/entry_mapping.h"
#include "resources/unpack_budget.h"

#include <cstdint>
#include <string>
#include <vector>

// The archive's file name beside the program.
extern std::string ArchiveName;

class zebPAK;

// Turns the background JPEG into a Windows bitmap beside it. The platform layer supplies it,
// since decoding pictures is its business.
struct PictureConverter {
    // The size of the file Convert makes of this JPEG, from its header alone; -1 for a picture
    // it would refuse.
    int64_t (*BitmapSize)(const std::vector<unsigned char>& jpeg);
    bool (*Convert)(const std::string& jpegPath, const std::string& bmpPath);
};

// Where the tree is made. The game's writer is the disk (DiskTreeWriter); the fuzzer's keeps
// the files in memory, which is a hundred times faster. Each call sets errno, or says why, when
// it fails; the paths are listed for the signal clean-up before they are made.
struct TreeWriter {
    // Removes the trees of earlier starts that were killed.
    void (*RemoveStaleTrees)(const std::string& parent);
    FreeSpace (*SpaceIn)(const std::string& parent);
    // A fresh private folder in `parent`, listed; "" when none can be made.
    std::string (*MakeRoot)(const std::string& parent);
    bool (*MakeFolder)(const std::string& path);
    bool (*WriteEntry)(zebPAK& pak, int32_t index, const std::string& path, std::string& why);
    // Removes the tree at `root`; "" when done, else why not.
    std::string (*RemoveTree)(const std::string& root);
};
extern const TreeWriter DiskTreeWriter;

// Unpacks AppDir + ArchiveName into a new private folder under $TMPDIR (or /tmp) and points
// ResourceRoot at it. A tree from an earlier call goes first; one is never reused. The background
// JPEGs ("Back_800x600.jpg", "Back_1024x768.jpg") are also converted by `convert` to ".bmp"
// beside them; both files stay. What will be written, the bitmaps included, is counted first and
// refused before anything is made when it outgrows the archive or the free space. On failure (no
// archive, a broken one, too little room, a file that cannot be written or converted) nothing is
// left behind, ResourceRoot is "" and `error` says what went wrong. Until DeleteResourceTree the
// tree also goes at exit and on SIGINT, SIGTERM, SIGHUP and SIGQUIT.
bool UnpackResources(const PictureConverter& convert, std::string& error,
                     const TreeWriter& writer = DiskTreeWriter);
// Removes this run's tree, if there is one, clears ResourceRoot and puts back the signal
// handlers that were there before the unpacking. Safe to call more than once. A removal begun
// on its thread is waited for, and what it left undone is done here.
void DeleteResourceTree();
// Begins removing this run's tree on a thread of its own and returns at once, so that the
// start-up goes on while the files go; nothing may be read from the tree after it. Until
// FinishDeletingResourceTree (or DeleteResourceTree) the tree is still this run's: ResourceRoot
// names it, and its signal clean-up stays with the thread that made it.
void BeginDeletingResourceTree();
// Waits for that removal and ends the tree as DeleteResourceTree does. What the thread threw
// (memory that ran out) is thrown here, the tree left to the removal at the exit.
void FinishDeletingResourceTree();

// A file of the tree as the player can find it: "Royal_QS.BMP in /usr/lib/games/hearts/res044.pak"
// for "<ResourceRoot>res/Royal/QS.BMP" while the tree is up; any other path as it is.
std::string ArchiveNameOfFile(const std::string& path);

struct SkippedEntry {
    int32_t Index = 0;
    std::string Name; // the whole name field
    SkipReason Reason = SkipReason::None;
};
// The entries the last UnpackResources wrote no file for, in directory order.
const std::vector<SkippedEntry>& SkippedEntries();
// What the last UnpackResources counted before it wrote, on the file system it wrote to.
const UnpackFootprint& UnpackedFootprint();
