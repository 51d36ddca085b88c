#pragma once
// The archive of the sharp pictures (platform/hd_art.h), opened for the game: its twins are
// made on threads of their own, which must be done with it before it closes, so its opening
// registers for the shutdown a teardown that stops them first and then closes it.

#include <string>

// Opens `archive`, as OpenHdArt does. False, with the reader's sentence in `problem`, for a file
// that is missing or is not a PAK archive.
bool OpenSharpArchive(const std::string& archive, std::string& problem);
