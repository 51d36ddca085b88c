#pragma once
// What the game keeps for the player between runs: where it goes (the XDG base directories),
// how a file is written (never half: a private temporary beside it, synced, renamed over it, the
// folder synced) and how it is read back (never through a link, a pipe or a folder, never more
// than a small file can hold). Nothing here knows what the files say.

#include <string>

// The folders of the game's files, "" when none can be found: $XDG_CONFIG_HOME/hearts and
// $XDG_STATE_HOME/hearts, each variable taken only when it holds an absolute path, else
// ~/.config/hearts and ~/.local/state/hearts. Neither folder is made here.
std::string ConfigFolder();
std::string StateFolder();

// Makes `folder` and any missing parents with mode 0700; true when it is a folder of ours that
// is not a link. `error` says why not.
bool MakePrivateFolder(const std::string& folder, std::string& error);

// Writes `text` as the whole of `path`: either the old file or the new one is there at any
// moment, whatever stops the program. False with `error` set when it could not be written; the
// old file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

// Removes the temporaries of writers in `folder` whose process is gone (a start after a kill).
void RemoveStrayTemporaries(const std::string& folder);

// The largest file the game reads back.
inline constexpr std::size_t LargestPlayerFile = 64 * 1024;

enum class ReadOutcome { Read, Missing, Refused };
// Reads `path` into `text` when it is a regular file of at most LargestPlayerFile bytes, checked
// before and after it is opened. Refused sets `why` to a short reason ("it is a symbolic link").
ReadOutcome ReadPlayerFile(const std::string& path, std::string& text, std::string& why);

// Moves `path` aside to `path` + ".bad", replacing an older one; whatever it is (a link or a
// folder too), it leaves the way free for a new file. False when it stays where it is.
bool MoveAside(const std::string& path);

// Removes `path` for good; true when it is gone (or was never there).
bool RemovePlayerFile(const std::string& path);
