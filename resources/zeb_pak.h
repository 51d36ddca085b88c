#pragma once
// zebPAK: reads the directory of a Quake II PAK archive and copies single entries out to files.
// It never writes an archive.
//
// Every extent is checked against the archive's size before anything is allocated or read, so a
// damaged or hostile archive can only make a call fail, never read past the file or allocate more
// than the file holds.
//
// The archive is opened once, by OpenQ2Pak, and every later read comes from that open file: an
// archive renamed over or removed meanwhile is still read as it was when its directory was
// read, never a mix of two files. Reads go by position (pread), so threads may share it.
//
// Errors:
//  - OpenQ2Pak and SaveFileFromPAK return false and leave a sentence in LastError().
//  - EntryName, EntryOffset and EntrySize throw std::out_of_range for an index outside
//    0..NumEntrys() (or when no archive is loaded), as a subscript out of range would.

#include "resources/pak_descriptor.h"
#include "resources/pak_directory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

class zebPAK {
  public:
    // The entry's name field, exactly 56 characters with whatever padding the archive holds
    // (NULs or blanks); TrimmedEntryName strips it.
    std::string EntryName(int32_t index) const;
    int32_t EntryOffset(int32_t index) const;
    int32_t EntrySize(int32_t index) const;
    // The highest entry index, the count minus one: callers loop from 0 up to and including it.
    // 0 before any archive is loaded, -1 for a loaded archive without entries.
    int32_t NumEntrys() const { return numEntrys_; }
    // The path given to the last successful OpenQ2Pak, "" before one.
    const std::string& FileLoaded() const { return fileLoaded_; }
    // The size the loaded archive had when its directory was read; 0 before one.
    int64_t ArchiveSize() const { return archiveInfo_.st_size; }

    // Loads the archive's directory, replacing any earlier one. Returns true when it did.
    // Nothing there ("No archive at P"), something that is not a regular file ("P is not a
    // regular file": a folder, a named pipe or a device, none of which is opened), a file that
    // does not start with "PACK" and a broken archive (cut-off header, negative numbers, a
    // directory or an entry reaching past the end of the file, a directory too short for one
    // entry, a directory of more than MaxPakEntries entries) load nothing: the earlier directory
    // and FileLoaded stay as they were. A directory length that is not a multiple of 64 is
    // rounded as length / 64 - 1 with halves to even (100 bytes read two entries), and those
    // entries must lie inside the file. Only the header and the directory are read, and the
    // directory's size is checked from the header before it is allocated.
    bool OpenQ2Pak(const std::string& PAKpath);

    // Writes entry `index` of the loaded archive to SaveToPath. A zero-length entry gives an
    // empty file. Where nothing is yet, a new file is made exclusively (mode 0666 less the
    // umask). An existing regular file, or a link to one, is replaced whole through a hidden
    // file in its folder that takes its permission bits, so it is either the entry's copy or
    // untouched. Refused without opening it: the archive being read, under whatever name (a hard
    // link, a symbolic link), and anything that is not a regular file (a folder, a named pipe, a
    // device, a socket). Fails, leaving no partial or hidden file and the old file as it was,
    // for a bad index, no archive, an archive cut short in place since it was opened, or a
    // write error; the message names the cause, as in "Cannot copy entry 12 of A to P: No
    // space left on device".
    bool SaveFileFromPAK(int32_t index, const std::string& SaveToPath);

    // Reads entry `index` of the loaded archive into `bytes`: whole, or its first `limit` bytes
    // when it is longer. False for a bad index, no archive, an archive cut short in place since
    // it was opened, or a read error. It changes nothing of the reader (LastError included), so
    // threads may read side by side.
    bool ReadEntry(int32_t index, std::vector<unsigned char>& bytes,
                   std::size_t limit = SIZE_MAX) const;

    // Why the last OpenQ2Pak or SaveFileFromPAK failed; "" after a success.
    const std::string& LastError() const { return lastError_; }

  private:
    const PakEntry& Entry(int32_t index) const;
    bool Fail(std::string message);

    PakDescriptor archive_; // the file the directory was read from
    struct stat archiveInfo_ {};
    std::vector<PakEntry> directory_;
    int32_t numEntrys_ = 0;
    std::string fileLoaded_;
    std::string lastError_;
};

// An entry's name field as a file name: up to its first NUL, without trailing blanks.
std::string TrimmedEntryName(const std::string& nameField);
