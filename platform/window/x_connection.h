#pragma once
// An X server that goes away (closed, crashed, the session ended) takes every window with it.
// Xlib reports it to one handler for the whole process, which by default ends the process on
// the spot: the game's own handler ends it through ShutdownDX instead, so that everything is
// released and the resource tree removed as on any other failure.

// Takes over Xlib's handler of a lost connection, when SDL's video runs on X.
void WatchXConnection();
