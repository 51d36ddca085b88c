#include "tests/mkres/built_archive.h"

#include <gtest/gtest.h>

const std::map<std::string, Bytes>& BuiltArchive() {
    static const std::map<std::string, Bytes> entries = ReadPak(ReadWholeFile(HEARTS_PAK));
    return entries;
}

const Bytes& Entry(const std::string& name) {
    static const Bytes none;
    const auto& entries = BuiltArchive();
    const auto it = entries.find(name);
    if (it == entries.end()) {
        ADD_FAILURE() << "no entry " << name;
        return none;
    }
    return it->second;
}
