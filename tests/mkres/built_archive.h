#pragma once
// The archive and pictures this build made, read once for all tests.

#include "tests/mkres/archive_reader.h"

const std::map<std::string, Bytes>& BuiltArchive();

// The entry, or a failure and an empty buffer.
const Bytes& Entry(const std::string& name);
