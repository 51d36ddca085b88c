/*
 * Finds the game's per-user folders, then writes, reads, sets aside and removes small files in
 * them. Writing goes through a temporary in the target's own folder, whose name carries the
 * writer's owner mark; RemoveStrayTemporaries later takes that name apart to tell leftovers of
 * dead processes from files still being written. Reading checks the name first and the opened
 * descriptor second, and hands over text only when both agree. No state is kept between calls:
 * results come back as return values, with the reason in a string the caller passes.
 */
#include "resources/player_files.h"

#include "resources/stale_trees.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A writer's temporary: "." + the file's name + ".tmp-" + its owner's mark + "-" + six letters.
constexpr std::string_view TemporaryMark = ".tmp-";
// Shared by the code that builds temporary names and the code that parses them; temporaries left
// with another length would no longer be recognised.
constexpr std::size_t RandomLetters = 6;

// Gives an absolute path or "". The result is a copy, so it outlives the static storage getpwuid
// may reuse.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    // No usable $HOME: the password database knows the user's home.
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') return user->pw_dir;
    return "";
}

// An XDG variable counts only when it holds an absolute path; otherwise the default under the
// home folder.
std::string GameFolderUnder(const char* variable, const char* underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') return std::string(value) + "/hearts";
    const std::string home = HomeFolder();
    if (home.empty()) return "";
    // With the variable unset and a home of "/home/me", ".local/state" gives
    // "/home/me/.local/state/hearts".
    return home + "/" + underHome + "/hearts";
}

// Takes the error number by value, so building the string cannot disturb it.
std::string SystemError(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// "/a/save" gives "/a", "/save" gives "/" rather than an empty string, and a bare "save" gives
// ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomTail() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string tail;
    // The letters make a clash unlikely but do not rule it out; O_EXCL in WriteFileAtomically does
    // that. The "- 1" keeps the array's closing null character out of the 36 choices.
    for (std::size_t i = 0; i < RandomLetters; ++i)
        tail += Letters[device() % (sizeof Letters - 1)];
    return tail;
}

// One write may take less than it was given: if 4096 of 5000 bytes go, the next round offers the
// remaining 904. An interrupted call wrote nothing, so it is repeated from the same place.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A folder can be opened for reading only, which is enough to fsync its entries.
bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// Null means a regular file. The mode must come from lstat, since stat would report a link's
// target and the first test could not match.
const char* WhyNotRegular(mode_t mode) {
    if (S_ISLNK(mode)) return "it is a symbolic link";
    if (S_ISFIFO(mode)) return "it is a named pipe";
    if (S_ISDIR(mode)) return "it is a folder";
    if (!S_ISREG(mode)) return "it is not a regular file";
    return nullptr;
}

std::string TooLarge() {
    return "it is larger than " + std::to_string(LargestPlayerFile / 1024) + " KB";
}

} // namespace

std::string ConfigFolder() {
    return GameFolderUnder("XDG_CONFIG_HOME", ".config");
}

std::string StateFolder() {
    return GameFolderUnder("XDG_STATE_HOME", ".local/state");
}

// For "/a/b" the loop makes "/a", then "/a/b" when no further slash is found. Folders that already
// exist keep their mode.
bool MakePrivateFolder(const std::string& folder, std::string& error) {
    if (folder.empty() || folder[0] != '/') {
        error = "no folder for the game's files (HOME is not set)";
        return false;
    }
    // Each missing part is made private as the base directory rules ask.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST also covers something that is not a folder: in the middle of the path the next
        // mkdir fails on it, at the end the lstat below catches it.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = SystemError(part.c_str(), errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) {
        error = SystemError(folder.c_str(), errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
        error = folder + " is not a folder of this user";
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    // The temporary must share the target's folder, because rename cannot cross file systems.
    const std::string folder = FolderOf(path);
    const std::string stem =
        folder + "/." + NameOf(path) + std::string(TemporaryMark) + OwnerMark() + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = stem + RandomTail();
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another draw; a full disk or a missing permission
        // would fail the same way again.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = SystemError(folder.c_str(), errno);
        return false;
    }
    const bool written = WriteAll(fd, text);
    // Each errno is saved at once because the fsync and close that follow may overwrite it. The
    // descriptor is closed before any result is judged, so no failure leaks it.
    const int writeError = errno;
    const bool synced = written && fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = close(fd) == 0;
    if (!written || !synced || !closed) {
        error = SystemError(path.c_str(), !written ? writeError : !synced ? syncError : errno);
        unlink(temporary.c_str());
        return false;
    }
    // Until this succeeds the old file is whole under its name, so every earlier failure just
    // drops the temporary. A link at the path is itself replaced, not its target.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = SystemError(path.c_str(), errno);
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is on disk.
    if (!SyncFolder(folder)) {
        error = SystemError(folder.c_str(), errno);
        return false;
    }
    return true;
}

void RemoveStrayTemporaries(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        const std::size_t mark = name.find(TemporaryMark);
        if (name.empty() || name[0] != '.' || mark == std::string_view::npos) continue;
        const std::string_view rest = name.substr(mark + TemporaryMark.size());
        // For ".save.tmp-12.34.56-abc123" the rest is "12.34.56-abc123": 15 characters, the dash
        // at index 8, the mark "12.34.56" before it. The length test comes first so that the
        // unsigned subtraction cannot wrap, and it demands a mark that is not empty.
        if (rest.size() <= RandomLetters + 1 || rest[rest.size() - RandomLetters - 1] != '-')
            continue;
        // A mark that is malformed or from another process namespace counts as still owned, so its
        // file stays.
        if (!OwnerIsGone(rest.substr(0, rest.size() - RandomLetters - 1))) continue;
        const std::string path = folder + "/" + std::string(name);
        struct stat info {};
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid())
            unlink(path.c_str());
    }
    closedir(dir);
}

ReadOutcome ReadPlayerFile(const std::string& path, std::string& text, std::string& why) {
    text.clear();
    struct stat before {};
    if (lstat(path.c_str(), &before) != 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        why = std::strerror(errno);
        return ReadOutcome::Refused;
    }
    // Refusing here means a pipe or device found under the name is not opened at all.
    if (const char* reason = WhyNotRegular(before.st_mode)) {
        why = reason;
        return ReadOutcome::Refused;
    }
    if (static_cast<std::size_t>(before.st_size) > LargestPlayerFile) {
        why = TooLarge();
        return ReadOutcome::Refused;
    }
    // Opened without following a link and without waiting on a pipe, in case the name was
    // swapped since the look above; what was opened is looked at again.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return ReadOutcome::Refused;
    }
    struct stat opened {};
    // Device and inode together identify a file, so a different regular file put under the name in
    // between is refused too.
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != before.st_dev ||
        opened.st_ino != before.st_ino) {
        close(fd);
        why = "it changed while it was opened";
        return ReadOutcome::Refused;
    }
    char buffer[4096];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            close(fd);
            text.clear();
            return ReadOutcome::Refused;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // The size is checked again because the file may grow after the lstat. Exactly 65536 bytes
        // pass, one more is refused, and the text exceeds the limit by at most one buffer before
        // it is dropped.
        if (text.size() > LargestPlayerFile) {
            close(fd);
            text.clear();
            why = TooLarge();
            return ReadOutcome::Refused;
        }
    }
    close(fd);
    return ReadOutcome::Read;
}

bool MoveAside(const std::string& path) {
    const std::string aside = path + ".bad";
    if (rename(path.c_str(), aside.c_str()) == 0) return true;
    // A folder cannot replace a file nor a file a full folder: the older one goes first. The
    // removal never follows a link.
    std::error_code ec;
    std::filesystem::remove_all(aside, ec);
    return rename(path.c_str(), aside.c_str()) == 0;
}

bool RemovePlayerFile(const std::string& path) {
    // A name that is already absent counts as success; a folder does not, since unlink refuses it.
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}
