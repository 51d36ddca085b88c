/*
 * Takes a snapshot of an installed folder, switches its write permission off and on, and reads
 * single values out of the text and image files in it. Two snapshots of the same root can be
 * compared with ==, which shows an entry added, removed or changed between them. The readers take
 * the first match in plain text and do no real parsing; the XML pair shares one search for the
 * opening tag.
 */
#include "installed_tree.h"

#include "program_run.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Uses lstat so that a symbolic link is recorded as itself, not as the file it points to. An entry
// that cannot be examined is left out of the map.
TreeState StateOfTree(const std::string& root) {
    TreeState state;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        if (lstat(e.path().c_str(), &st) != 0) continue;
        std::ostringstream what;
        // Only the mode is octal: a 5-byte file with mode 0644 starts "100644 5 ".
        what << std::oct << st.st_mode << std::dec << " " << st.st_size << " " << st.st_mtim.tv_sec
             << "." << st.st_mtim.tv_nsec;
        state[e.path().string()] = what.str();
    }
    return state;
}

bool InstallInto(const std::string& prefix, std::string& log) {
    return RunToolCapturing({CMAKE_PROGRAM, "--install", HEARTS_BUILD_DIR, "--prefix", prefix},
                            log) == 0;
}

namespace {

// Links are skipped because fs::permissions follows them and would change the target, which may
// lie outside the root. Errors from changing permissions are ignored.
void ChangeWrite(const std::string& root, fs::perms perms, fs::perm_options how) {
    std::error_code ec;
    fs::permissions(root, perms, how, ec);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
        if (!e.is_symlink()) fs::permissions(e.path(), perms, how, ec);
}

} // namespace

void MakeReadOnly(const std::string& root) {
    ChangeWrite(root, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
}

void MakeWritable(const std::string& root) {
    // Folders first need their write bit back before what is in them can be removed, so the
    // walk gives it to the root before it lists the root.
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add, ec);
    ChangeWrite(root, fs::perms::owner_write, fs::perm_options::add);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DesktopKey(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    // The "=" belongs to the match, so "Name" does not find "Name[de]=".
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

namespace {

// Where the first element named exactly `tag` opens.
size_t OpeningOf(const std::string& xml, const std::string& tag) {
    for (size_t at = xml.find("<" + tag); at != std::string::npos;
         at = xml.find("<" + tag, at + 1)) {
        // Rejects longer names: looking for "p", the "<p" of "<project>" is followed by "r", and
        // the search goes on.
        const char after = at + tag.size() + 1 < xml.size() ? xml[at + tag.size() + 1] : '\0';
        if (after == '>' || after == ' ' || after == '/') return at;
    }
    return std::string::npos;
}

} // namespace

std::string XmlElement(const std::string& xml, const std::string& tag) {
    const size_t open = OpeningOf(xml, tag);
    if (open == std::string::npos) return "";
    const size_t start = xml.find('>', open);
    const size_t end = xml.find("</" + tag + ">", start);
    if (start == std::string::npos || end == std::string::npos) return "";
    return xml.substr(start + 1, end - start - 1);
}

std::string XmlAttribute(const std::string& xml, const std::string& tag, const std::string& name) {
    const size_t open = OpeningOf(xml, tag);
    if (open == std::string::npos) return "";
    const size_t close = xml.find('>', open);
    // Cut off at the tag's end, so that a later element's attribute is not found.
    const std::string element = xml.substr(open, close - open);
    // The leading space keeps "id" from matching inside "appid".
    const size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    const size_t start = at + name.size() + 3;
    return element.substr(start, element.find('"', start) - start);
}

bool PngSize(const std::string& path, int& width, int& height) {
    const std::string data = ReadText(path);
    // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16
    // and the height at 20, ending at byte 24.
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        data.compare(12, 4, "IHDR") != 0)
        return false;
    // Without the unsigned casts, a byte of 0x80 or more could turn negative and spoil the higher
    // bits. Bytes 0, 0, 1, 0 give 256.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(data[at]) << 24) |
               (static_cast<unsigned char>(data[at + 1]) << 16) |
               (static_cast<unsigned char>(data[at + 2]) << 8) |
               static_cast<unsigned char>(data[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return true;
}
