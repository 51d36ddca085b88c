#include "resources/stale_trees.h"

#include <algorithm>
#include <dirent.h>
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
    const uid_t me = geteuid();
    while (const dirent* entry = readdir(folder)) {
        const std::string_view mark = OwnerMarkOfTree(entry->d_name);
        if (mark.empty() || !OwnerIsGone(mark)) continue;
        const std::string path = parent + "/" + entry->d_name;
        struct stat about {};
        if (lstat(path.c_str(), &about) != 0 || !S_ISDIR(about.st_mode) || about.st_uid != me)
            continue;
        // remove_all removes links themselves, never what they point at.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    closedir(folder);
}
