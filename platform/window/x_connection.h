#pragma once
// An X server that goes away (closed, crashed, the session ended) takes every window with it.
// Xlib reports it to one handler for the whole process, which by default ends the process on
// the spot: the game's own handler ends it through ShutdownDX instead, so that everything is
// released and the resource tree removed as on any other failure.

// Takes over Xlib's handler of a lost connection, when SDL's video runs on X.
void WatchXConnection();

// True when SDL's video runs on an X server with no window manager that speaks the desktop's
// protocol (EWMH): one announces itself with _NET_SUPPORTING_WM_CHECK on the root window,
// naming a window of its own that names itself the same way. Nobody is there to make a window
// full screen, or to answer SDL's request for it.
bool XServerHasNoWindowManager();
