#pragma once
// The file an archive entry is copied into, made so that a failed copy never leaves a partial
// file and never harms what was there:
//  - Where nothing is yet, a new file is made exclusively (O_EXCL, never through a link that is
//    there already) with mode 0666 less the umask; a failed copy removes it, since we made it.
//  - An existing regular file (or a link to one) is replaced whole or not at all: the copy goes
//    into a new hidden file beside it (".<name>.XXXXXX"), which gets the old file's permission
//    bits (and, where we may give it away, its owner and group) and is renamed over it only once
//    the copy is complete and closed. A failed copy removes the hidden file and leaves the old
//    one as it was. A link keeps pointing where it
//    did; the file it points to is the one replaced. The folder must let us make a file.
//  - Until it is complete, the file written (new or hidden) is also removed should SIGINT,
//    SIGTERM, SIGHUP or SIGQUIT end the program (see tree_cleanup.h); one file at a time.
//  - The archive being read (the same file on the same device, under any name) is refused, and
//    so is anything that is not a regular file (a folder, a named pipe, a device, a socket):
//    such a target is never opened.

#include "resources/pak_descriptor.h"

#include <string>
#include <sys/stat.h>

class PakOutputFile {
  public:
    PakOutputFile() = default;
    PakOutputFile(const PakOutputFile&) = delete;
    PakOutputFile& operator=(const PakOutputFile&) = delete;
    // Removes the file written unless Commit succeeded.
    ~PakOutputFile();

    // Checks `target` and opens the file the copy goes into; `archive` describes the archive
    // being read. False, with a sentence in `why`, when the target is refused or no file can be
    // made.
    bool Open(const std::string& target, const struct stat& archive, std::string& why);
    int Descriptor() const { return fd_.Get(); }
    // Closes the copy and, when it replaces a file, renames it over that file. False with errno
    // set when either fails.
    bool Commit();

  private:
    PakDescriptor fd_;
    std::string writing_;  // the file being written: the target itself or a hidden file beside it
    std::string replaced_; // the existing file the copy replaces; "" for a new file
    bool committed_ = false;
};
