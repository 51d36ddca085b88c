/*
 * Parses each archive on first use and keeps the map for the rest of the run, so returned
 * references stay good between tests. Both entry lookups share one helper.
 */
#include "tests/mkres/built_archive.h"

#include <gtest/gtest.h>

const std::map<std::string, Bytes>& BuiltArchive() {
    // A malformed archive is reported only in the test that asks first.
    static const std::map<std::string, Bytes> entries = ReadPak(ReadWholeFile(HEARTS_PAK));
    return entries;
}

namespace {

const Bytes& EntryOf(const std::map<std::string, Bytes>& entries, const std::string& name) {
    // Static, so the reference returned for a missing name stays valid.
    static const Bytes none;
    const auto it = entries.find(name);
    if (it == entries.end()) {
        ADD_FAILURE() << "no entry " << name;
        return none;
    }
    return it->second;
}

} // namespace

const Bytes& Entry(const std::string& name) {
    return EntryOf(BuiltArchive(), name);
}

const std::map<std::string, Bytes>& BuiltHdArchive() {
    static const std::map<std::string, Bytes> entries = ReadPak(ReadWholeFile(HEARTS_HD_PAK));
    return entries;
}

const Bytes& HdEntry(const std::string& name) {
    return EntryOf(BuiltHdArchive(), name);
}
