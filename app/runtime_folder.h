#pragma once
// Where XDG_RUNTIME_DIR is not set, Qt makes "runtime-<user>" in the temporary folder and leaves
// it there after every run. The programs give it a private folder of their own instead, named
// like the game's resource trees so that a start that was killed has it removed by the next one.

// Before the QApplication is made, while no other thread runs: points XDG_RUNTIME_DIR at a new
// private folder in $TMPDIR (or /tmp), removed again at exit, when it is not set. Changes
// nothing when it is set, or when no folder can be made.
void GiveToolkitARuntimeFolder();
