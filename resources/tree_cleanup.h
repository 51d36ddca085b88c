#pragma once
// The resource tree must go however the program ends, a Ctrl+C or a kill included. A signal
// handler may not allocate or list folders, so every path of the tree is written down here before
// it is made, and the handler removes them with unlink and rmdir alone, newest first, then lets
// the signal end the program as it would have. A file written outside the tree (an entry saved
// by the extractor) can be guarded the same way while it is incomplete.
//
// The handler only ever runs on the thread that began the list or guarded the file: a signal that
// another thread takes (the toolkit's threads take any) is passed on to that thread, so the
// removal never runs beside the making of the paths it removes. That thread must end the list
// and release the file before it ends.

#include <csignal>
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
// Forgets the list and puts back the signal handlers that were there before, unless a file is
// still guarded.
void EndTreeCleanup();

// Holds the signals above off in the calling thread while it lives, so that a file can be made
// and guarded, or finished and released, as one step.
class CleanupSignalsHeld {
  public:
    CleanupSignalsHeld();
    ~CleanupSignalsHeld();
    CleanupSignalsHeld(const CleanupSignalsHeld&) = delete;
    CleanupSignalsHeld& operator=(const CleanupSignalsHeld&) = delete;

  private:
    sigset_t before_;
};
// Removes `path` too should one of the signals end the program, until ReleaseGuardedFile;
// installs the handlers as BeginTreeCleanup does while no list is there. One file at a time:
// guarding a second throws std::logic_error.
void GuardFileOnSignal(const std::string& path);
// Forgets the guarded file; safe when there is none.
void ReleaseGuardedFile();
