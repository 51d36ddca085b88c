#pragma once
// The archives and pictures this build made, read once for all tests.

#include "tests/mkres/archive_reader.h"

const std::map<std::string, Bytes>& BuiltArchive();

// The entry, or a failure and an empty buffer.
const Bytes& Entry(const std::string& name);

// The same for the sharp archive, res044hd.pak.
const std::map<std::string, Bytes>& BuiltHdArchive();
const Bytes& HdEntry(const std::string& name);
