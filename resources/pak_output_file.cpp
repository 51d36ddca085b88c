#include "resources/pak_output_file.h"

#include "resources/tree_cleanup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>

namespace {

// Room for the hidden file's prefix and suffix within a file name's 255 bytes.
constexpr std::size_t HiddenNameKept = 200;

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool CannotWrite(const std::string& target, std::string& why) {
    why = "Cannot write " + target + ": " + std::strerror(errno);
    return false;
}

// "<folder>/.<name>.XXXXXX" beside `path`, for mkstemp.
std::string HiddenPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "/." + name.substr(0, HiddenNameKept) + ".XXXXXX";
}

} // namespace

PakOutputFile::~PakOutputFile() {
    if (writing_.empty()) return;
    const CleanupSignalsHeld held;
    if (!committed_) ::unlink(writing_.c_str());
    ReleaseGuardedFile();
}

bool PakOutputFile::Open(const std::string& target, const struct stat& archive, std::string& why) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT) return CannotWrite(target, why);
        // Nothing there: a file of our own, which a link made meanwhile cannot redirect. It is
        // ours to remove should a signal end the program before it is complete.
        const CleanupSignalsHeld held;
        fd_.Reset(
            ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd_.Get() < 0) return CannotWrite(target, why);
        writing_ = target;
        GuardFileOnSignal(writing_);
        return true;
    }
    if (existing.st_dev == archive.st_dev && existing.st_ino == archive.st_ino) {
        why = target + " is the archive being read; choose another file";
        return false;
    }
    if (!S_ISREG(existing.st_mode)) {
        why = "Cannot save to " + target + ": it is " + KindOf(existing.st_mode) +
              ", not a regular file";
        return false;
    }

    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved) == nullptr) return CannotWrite(target, why);
    std::string hidden = HiddenPattern(resolved);
    {
        const CleanupSignalsHeld held;
        fd_.Reset(::mkstemp(hidden.data()));
        if (fd_.Get() < 0) return CannotWrite(target, why);
        writing_ = hidden;
        GuardFileOnSignal(writing_);
    }
    replaced_ = resolved;
    // The replacement keeps the owner of the file it replaces where we may give it one (run as
    // root, it would otherwise take a user's file away from them), and mkstemp makes the file
    // private: it is as open as the file it replaces. The owner goes first, since a change of
    // owner may clear mode bits.
    if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
        ::fchown(fd_.Get(), existing.st_uid, existing.st_gid) != 0 && ::geteuid() == 0)
        return CannotWrite(target, why);
    if (::fchmod(fd_.Get(), existing.st_mode & 0777) != 0) return CannotWrite(target, why);
    return true;
}

bool PakOutputFile::Commit() {
    // The copy stops being removed on a signal the moment it is in place, not before.
    const CleanupSignalsHeld held;
    if (!fd_.Close()) return false;
    if (!replaced_.empty() && ::rename(writing_.c_str(), replaced_.c_str()) != 0) return false;
    committed_ = true;
    ReleaseGuardedFile();
    return true;
}
