#pragma once
// An X server for the tests that run the real programs: a virtual one of the test's own (Xvfb),
// or the one $DISPLAY names (xvfb-run's). What a person does at it goes through xdotool, what
// the screen shows is read through Xlib.

#include "support/screen_snapshot.h"

#include <cstdint>
#include <string>
#include <vector>

// Xlib's macros (None, Status, ...) stay out of the tests: only this helper's source sees them.
struct _XDisplay;

struct TopWindow {
    unsigned long Id = 0;
    // The bytes of the window's name as its program set them, in whatever encoding (SDL names
    // its windows in UTF-8); empty for a window without a name.
    std::string Name;
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Viewable = false;
};

class XSession {
  public:
    // Connects to the server $DISPLAY names.
    XSession();
    // Starts Xvfb on a free display number with one screen of the given size and a black root,
    // and connects to it. The server ends with the session.
    XSession(int width, int height);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False when there is no connection; Error() says why.
    bool Ready() const { return display_ != nullptr; }
    const std::string& Error() const { return error_; }
    // ":N", for DISPLAY or -display.
    const std::string& Name() const { return name_; }
    // The screen's size.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Every top-level window, on screen or not. A window that goes while it is listed is left
    // out rather than reported as an error.
    std::vector<TopWindow> Windows();
    // The top-level windows that are on screen.
    std::vector<TopWindow> ShownWindows();
    // Waits until a window named `name` is on screen; false after `seconds`.
    bool WaitForWindow(const std::string& name, double seconds);

    // The whole screen.
    Snapshot Grab();
    // The screen's colour at (x, y) as 0xRRGGBB; 0 outside it.
    uint32_t Pixel(int x, int y);

    // A key pressed and held long enough for a game that reads the keyboard once a frame.
    bool TapKey(const std::string& key);
    bool MovePointer(int x, int y);
    // Kills the virtual X server as a crash would (SIGKILL), after closing this session's own
    // connection to it; the session is not Ready() after that.
    void KillServer();

    // Announces a window manager as one does: the root window's _NET_SUPPORTING_WM_CHECK names
    // a window of this session's that names itself; `gone`: a window that no longer exists, as a
    // manager that crashed leaves it. Nobody answers a manager's requests all the same.
    void AnnounceWindowManager(bool gone);

    // Runs xdotool with these arguments on this display; true when it succeeded.
    bool XdoTool(const std::vector<std::string>& arguments);

  private:
    // Opens the display `name` names (nullptr: $DISPLAY) and learns the screen's size.
    void Connect(const char* name);
    Snapshot GrabArea(int x, int y, int width, int height);

    std::string error_;
    std::string name_;
    int width_ = 0, height_ = 0;
    int serverPid_ = -1;
    _XDisplay* display_ = nullptr;
};
