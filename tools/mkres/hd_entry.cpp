/*
 * Cuts the name at its last dot, so a.b.bmp becomes a.b.png; without a dot it throws.
 */
#include "tools/mkres/hd_entry.h"

#include <stdexcept>

std::string HdEntryName(const std::string& classic, const std::string& extension) {
    const size_t dot = classic.rfind('.');
    if (dot == std::string::npos) throw std::runtime_error("no extension in " + classic);
    return classic.substr(0, dot) + extension;
}
