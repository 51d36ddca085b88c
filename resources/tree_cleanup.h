#pragma once
// The resource tree must go however the program ends, a Ctrl+C or a kill included. A signal
// handler may not allocate or list folders, so every path of the tree is written down here before
// it is made, and the handler removes them with unlink and rmdir alone, newest first, then lets
// the signal end the program as it would have.

#include <cstddef>
#include <string>

// Starts an empty list with room for `capacity` paths and installs the handlers for SIGINT,
// SIGTERM, SIGHUP and SIGQUIT, except for those that are ignored now, which stay ignored. Any
// earlier list is ended first.
void BeginTreeCleanup(std::size_t capacity);
// Makes a fresh private folder "hearts-<owner mark>-XXXXXX" under `parent` with mkdtemp and lists
// it, with the signals held off in between so it cannot exist unlisted. Returns its path without a
// trailing '/', or "" when it could not be made.
std::string MakeListedTempFolder(const std::string& parent);
// Lists a path that is about to be made. Throws std::length_error past the capacity.
void ListTreePath(const std::string& path, bool folder);
// Forgets the list and puts back the signal handlers that were there before.
void EndTreeCleanup();
