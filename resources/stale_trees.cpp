#include "resources/stale_trees.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view TreePrefix = "hearts-";
// mkdtemp's six letters and the dash before them.
constexpr std::size_t RandomTail = 7;

// The start time of process `pid` in clock ticks since boot (field 22 of /proc/PID/stat), or ""
// when there is no such process. The command name (field 2) may hold blanks and parentheses, so
// the fields are counted from the last ')'.
std::string StartTimeOf(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return "";
    std::size_t at = close + 1;
    for (int field = 3; field <= 22; ++field) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) return "";
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (field == 22) return line.substr(at, end - at);
        at = end;
    }
    return "";
}

// "4026531836" for "pid:[4026531836]", "" when it cannot be read.
std::string PidNamespace() {
    std::error_code ec;
    const std::string link = std::filesystem::read_symlink("/proc/self/ns/pid", ec).string();
    const std::size_t open = link.find('[');
    const std::size_t close = link.find(']');
    if (ec || open == std::string::npos || close == std::string::npos || close < open) return "";
    return link.substr(open + 1, close - open - 1);
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Which mount a folder is on. The device alone misses a bind mount of a folder of the same file
// system, so the mount's own id is compared too where the kernel gives it (Linux 5.8 and later).
struct MountPlace {
    dev_t Device = 0;
    uint64_t MountId = 0; // 0 where unknown
    bool operator==(const MountPlace&) const = default;
};

bool PlaceOf(int fd, MountPlace& place) {
    struct stat about {};
    if (fstat(fd, &about) != 0) return false;
    place = {about.st_dev, 0};
    struct statx more {};
    if (statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &more) == 0 &&
        (more.stx_mask & STATX_MNT_ID) != 0)
        place.MountId = more.stx_mnt_id;
    return true;
}

// Removes what folder `name` in `parentFd` holds, then the folder itself, never leaving the mount
// `place` the tree is on: a folder mounted inside the tree (a bind mount of someone's home, a
// removable disk) is neither entered nor removed, and the folders that hold it stay. Names are
// opened relative to their folder and never through a link, so nothing renamed or linked
// meanwhile leads the walk outside the tree.
void RemoveOnMount(int parentFd, const char* name, const MountPlace& place) {
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    MountPlace here;
    if (!PlaceOf(fd, here) || here != place) {
        close(fd);
        return;
    }
    DIR* folder = fdopendir(fd);
    if (folder == nullptr) {
        close(fd);
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string_view child = entry->d_name;
        if (child == "." || child == "..") continue;
        struct stat inside {};
        if (fstatat(fd, entry->d_name, &inside, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(inside.st_mode))
            RemoveOnMount(fd, entry->d_name, place);
        else
            unlinkat(fd, entry->d_name, 0);
    }
    closedir(folder);
    unlinkat(parentFd, name, AT_REMOVEDIR);
}

} // namespace

std::string OwnerMark() {
    const std::string pid = std::to_string(getpid());
    return pid + "." + StartTimeOf(pid) + "." + PidNamespace();
}

std::string_view OwnerMarkOfTree(std::string_view folderName) {
    if (!folderName.starts_with(TreePrefix) ||
        folderName.size() < TreePrefix.size() + RandomTail + 1 ||
        folderName[folderName.size() - RandomTail] != '-')
        return {};
    return folderName.substr(TreePrefix.size(), folderName.size() - TreePrefix.size() - RandomTail);
}

bool OwnerIsGone(std::string_view mark) {
    const std::size_t firstDot = mark.find('.');
    const std::size_t secondDot = mark.find('.', firstDot + 1);
    if (firstDot == std::string_view::npos || secondDot == std::string_view::npos) return false;
    const std::string_view pid = mark.substr(0, firstDot);
    const std::string_view start = mark.substr(firstDot + 1, secondDot - firstDot - 1);
    const std::string_view space = mark.substr(secondDot + 1);
    if (!AllDigits(pid) || !AllDigits(start) || !AllDigits(space)) return false;
    if (space != PidNamespace()) return false;
    return StartTimeOf(std::string(pid)) != start;
}

void RemoveStaleTrees(const std::string& parent) {
    DIR* folder = opendir(parent.c_str());
    if (folder == nullptr) return;
    const int parentFd = dirfd(folder);
    MountPlace parentPlace;
    if (!PlaceOf(parentFd, parentPlace)) {
        closedir(folder);
        return;
    }
    const uid_t me = geteuid();
    while (const dirent* entry = readdir(folder)) {
        const std::string_view mark = OwnerMarkOfTree(entry->d_name);
        if (mark.empty() || !OwnerIsGone(mark)) continue;
        struct stat about {};
        if (fstatat(parentFd, entry->d_name, &about, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(about.st_mode) || about.st_uid != me)
            continue;
        // A tree is made on the mount of the folder it is in; one on another is a mount itself.
        RemoveOnMount(parentFd, entry->d_name, parentPlace);
    }
    closedir(folder);
}
