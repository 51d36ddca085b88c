#include "x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

Rgb Snapshot::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return {};
    const uint32_t p = Pixels[static_cast<size_t>(y) * Width + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>(p & 0xFF)};
}

namespace {

// Windows come and go while they are listed: a query about one that has just gone is no
// failure, where Xlib's own handler would end the whole test program.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

XScreen::XScreen() {
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(nullptr);
}

XScreen::~XScreen() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

Snapshot XScreen::Grab() {
    Snapshot shot;
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, root, &attributes);
    XImage* image =
        XGetImage(display_, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.Width = attributes.width;
    shot.Height = attributes.height;
    shot.Pixels.resize(static_cast<size_t>(shot.Width) * shot.Height);
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            shot.Pixels[static_cast<size_t>(y) * shot.Width + x] =
                static_cast<uint32_t>(p & 0xFFFFFF);
        }
    XDestroyImage(image);
    return shot;
}

std::vector<TopWindow> XScreen::Windows() {
    std::vector<TopWindow> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) == 0) continue;
        // SDL names its windows in UTF-8, which XFetchName does not hand out; the raw bytes of
        // the name are all the test needs.
        XTextProperty name;
        if (XGetWMName(display_, children[i], &name) == 0 || name.value == nullptr) continue;
        found.push_back({children[i],
                         std::string(reinterpret_cast<const char*>(name.value), name.nitems), a.x,
                         a.y, a.width, a.height, a.map_state == IsViewable});
        XFree(name.value);
    }
    if (children != nullptr) XFree(children);
    return found;
}
