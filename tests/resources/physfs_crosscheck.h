#pragma once
// Reads an archive with PhysicsFS, which knows the same format, and checks that our reader gives
// the same names, sizes and bytes for every entry.

#include <string>

void ExpectSameAsPhysFs(const std::string& archivePath);
