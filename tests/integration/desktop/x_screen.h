#pragma once
// The virtual X server's screen as the test sees it: its pixels and its top-level windows.

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The colours the game's screens are told apart by: the green table cloth, black (the root
// window, the bars), white (a card face, the dialog).
inline bool IsBaize(Rgb c) {
    return c.g > c.r + 40 && c.g > c.b + 30;
}
inline bool IsBlack(Rgb c) {
    return c.r + c.g + c.b < 60;
}
inline bool IsWhite(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

struct Snapshot {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels; // 0xRRGGBB, row after row
    Rgb At(int x, int y) const;
};

struct TopWindow {
    unsigned long Id = 0;
    std::string Name;
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool Viewable = false;
};

// Xlib's macros (None, Status, ...) stay out of the tests: only this file's source sees them.
struct _XDisplay;

class XScreen {
  public:
    // Opens $DISPLAY; Open() says whether that worked.
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool Open() const { return display_ != nullptr; }
    Snapshot Grab();
    // The root window's children that are mapped and have a name.
    std::vector<TopWindow> Windows();

  private:
    _XDisplay* display_ = nullptr;
};
