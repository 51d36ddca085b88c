#pragma once
// A virtual X server of our own (Xvfb) for running the real program, what a person does at it
// (keys, the pointer, through xdotool) and what the screen shows (through Xlib).

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

struct TopWindow {
    unsigned long Id = 0;
    std::string Title;
    int X = 0, Y = 0, Width = 0, Height = 0;
};

class XSession {
  public:
    // Starts Xvfb on a free display number with one screen of the given size and a black root.
    XSession(int width = 1024, int height = 768);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False when the server did not start; Error() says why.
    bool Ready() const { return display_ != nullptr; }
    const std::string& Error() const { return error_; }
    // ":N", for DISPLAY or -display.
    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The top-level windows that are on screen.
    std::vector<TopWindow> ShownWindows();
    // Waits until a window titled `title` is on screen; false after `seconds`.
    bool WaitForWindow(const std::string& title, double seconds);
    // The screen's colour at (x, y) as 0xRRGGBB.
    uint32_t Pixel(int x, int y);

    // A key pressed and held long enough for a game that reads the keyboard once a frame.
    bool TapKey(const std::string& key);
    bool MovePointer(int x, int y);
    // Runs xdotool with these arguments on this display; true when it succeeded.
    bool XdoTool(const std::vector<std::string>& arguments);

  private:
    std::string error_;
    std::string name_;
    int width_ = 0, height_ = 0;
    int serverPid_ = -1;
    _XDisplay* display_ = nullptr;
};
