#pragma once
// A resource tree kept in memory, for the fuzzer: the unpacking's writer and a picture converter
// that make their files here instead of on disk, which takes a thousand system calls off every
// run. The paths are the ones the disk would get, under $TMPDIR.

#include "resources/resource_tree.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct MemoryTree {
    std::set<std::string> Folders;
    std::map<std::string, std::vector<unsigned char>> Files;
    // What it claims to have room for; small enough that the space check refuses some inputs.
    FreeSpace Space{int64_t{16} << 20, 4096, 4096};
};
// The one the writer and the converter below work on.
MemoryTree& TheMemoryTree();

extern const TreeWriter MemoryTreeWriter;
// Makes a "bitmap" ten times the JPEG's size, as a real background grows; refuses an empty one.
extern const PictureConverter MemoryConverter;
