/*
 * Finds out whether a display answers before Qt is started. X is tried first and ends the search
 * when it answers; Wayland comes next and needs both Qt's plugin and a compositor listening on its
 * socket. Each failed attempt adds a sentence to the reason returned.
 */
#include "app/desktop_check.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool XDisplayAnswers() {
    // A null name makes Xlib read DISPLAY itself.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XCloseDisplay(display);
    return true;
}

bool ToolkitSpeaksWayland() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return !platforms.entryList({"libqwayland-*.so"}, QDir::Files).isEmpty();
}

// The compositor's socket: WAYLAND_DISPLAY itself when it is a path, else in XDG_RUNTIME_DIR.
// "" when it answers, else why not.
std::string WaylandSocketProblem(const std::string& name) {
    // The name must not be empty, which the caller checks. With XDG_RUNTIME_DIR at /run/user/1000,
    // wayland-0 becomes /run/user/1000/wayland-0.
    const std::string path = name.front() == '/' ? name : Variable("XDG_RUNTIME_DIR") + "/" + name;
    sockaddr_un address{};
    // An equal length is refused too, since the copy below also takes the closing zero byte.
    if (path.size() >= sizeof address.sun_path) return "its socket's path is too long";
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return std::strerror(errno);
    const bool answered =
        connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // The error text is built before close, which may change errno.
    const std::string why = answered ? "" : path + ": " + std::strerror(errno);
    close(socket);
    return why;
}

} // namespace

std::string PrepareDesktop() {
    if (!Variable("QT_QPA_PLATFORM").empty()) return "";
    const std::string x = Variable("DISPLAY");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    if (x.empty() && wayland.empty())
        return "Hearts needs a graphical desktop: neither DISPLAY nor WAYLAND_DISPLAY is set.";

    std::string problems;
    if (!x.empty()) {
        // QT_QPA_PLATFORM stays unset here, which leaves the choice of platform to Qt.
        if (XDisplayAnswers()) return "";
        problems += " No X server answers at DISPLAY \"" + x + "\".";
    }
    if (!wayland.empty()) {
        if (!ToolkitSpeaksWayland()) {
            problems += " Qt's Wayland support (Debian's package qt6-wayland) is not installed, "
                        "so WAYLAND_DISPLAY \"" +
                        wayland + "\" cannot be used.";
        } else if (const std::string why = WaylandSocketProblem(wayland); !why.empty()) {
            problems += " No Wayland compositor answers at WAYLAND_DISPLAY \"" + wayland + "\" (" +
                        why + ").";
        } else {
            // Has to happen before the QApplication is made, since Qt reads the variable then.
            setenv("QT_QPA_PLATFORM", "wayland", 1);
            return "";
        }
    }
    return "Hearts cannot open the desktop's display." + problems;
}
