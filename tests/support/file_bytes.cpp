/*
 * Moves whole files in binary mode, so no line-end translation alters the bytes, and lists a tree
 * in a repeatable order.
 */
#include "support/file_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open makes the write fail too, so this one test covers both.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ListTree(const std::filesystem::path& folder) {
    std::vector<std::string> paths;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        paths.push_back(std::filesystem::relative(item.path(), folder).string());
    // Directory iteration has no specified order; sorting makes listings comparable.
    std::sort(paths.begin(), paths.end());
    return paths;
}
