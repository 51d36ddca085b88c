/*
 * Runs or joins an X server and lets the tests act on it and look at it. The constructors lead to
 * Connect, which fills in the display, its name and the screen's size; a failure is kept as text
 * and leaves the display null, which the Xlib queries check for. Windows and pictures are read
 * over that connection, while keys and pointer moves go through separate xdotool runs on the same
 * display name. A server process is signalled only if this session started it.
 */
#include "support/x_session.h"

#include "program_run.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Windows come and go while they are listed: a query about one that has just gone is no
// failure, where Xlib's own handler would end the whole test program.
int IgnoreXError(Display*, XErrorEvent*) {
    // Xlib ignores this value. The failed call itself returns zero or null, and that is what the
    // callers test.
    return 0;
}

// Reads the display number Xvfb writes to `fd` once it accepts connections.
std::string ReadDisplayNumber(int fd, double seconds) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 50 ms lets the loop look at the deadline even when nothing arrives.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // End of file means every write end is closed, so the server has gone and no number will
        // come.
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The number can arrive in pieces; it is complete only at the newline, which is cut off.
        if (text.find('\n') != std::string::npos) {
            text.erase(text.find('\n'));
            return text;
        }
    }
    return "";
}

} // namespace

XSession::XSession() {
    Connect(nullptr);
    if (display_ == nullptr) error_ = "cannot connect to the X server $DISPLAY names";
}

XSession::XSession(int width, int height) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "no pipe for Xvfb";
        return;
    }
    // The write end becomes the server's descriptor 3; dup2 clears its close-on-exec flag.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -displayfd lets the server pick a free display number and report it, and -noreset keeps it
    // from resetting when its last client leaves.
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3",         "-screen", "0",
                                     screen, "-br",        "-nolisten", "tcp",     "-noreset"};
    // The pointers lead into the strings of args, so args must be complete by now and outlive the
    // spawn call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our copy of the write end closed, a server that dies early shows up as end of file
    // instead of a wait for the full timeout.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        error_ = "Xvfb cannot be started (is the xvfb package installed?)";
        return;
    }
    // Stored before the number is read, so the destructor ends the server even when the steps
    // below fail.
    serverPid_ = pid;
    const std::string number = ReadDisplayNumber(fds[0], 30);
    close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not say which display it runs";
        return;
    }
    const std::string name = ":" + number;
    Connect(name.c_str());
    if (display_ == nullptr) error_ = "cannot connect to Xvfb on " + name;
}

XSession::~XSession() {
    if (display_ != nullptr) XCloseDisplay(display_);
    // The test also matters for -1, the value without a server of our own: kill would take it as
    // every process it may signal.
    if (serverPid_ > 0) {
        kill(serverPid_, SIGTERM);
        int status = 0;
        // Waits for the server to end and reaps it, so that no zombie is left.
        waitpid(serverPid_, &status, 0);
    }
}

void XSession::KillServer() {
    // Our own connection goes first: Xlib would end this process when it found it broken.
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
    if (serverPid_ <= 0) return;
    kill(serverPid_, SIGKILL);
    int status = 0;
    waitpid(serverPid_, &status, 0);
    // The process is reaped and its id may be used again; this keeps the destructor from
    // signalling it.
    serverPid_ = -1;
}

void XSession::AnnounceWindowManager(bool gone) {
    if (display_ == nullptr) return;
    const Window root = DefaultRootWindow(display_);
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    // Never mapped, so it does not show. It lasts until it is destroyed here or the connection
    // closes.
    Window own = XCreateSimpleWindow(display_, root, -1, -1, 1, 1, 0, 0, 0);
    auto* named = reinterpret_cast<unsigned char*>(&own);
    // Format 32 data is passed to Xlib as an array of longs, which is what a Window is, so its
    // address can be given as it stands.
    XChangeProperty(display_, own, check, XA_WINDOW, 32, PropModeReplace, named, 1);
    XChangeProperty(display_, root, check, XA_WINDOW, 32, PropModeReplace, named, 1);
    // The root's property stays and now names a window that does not exist.
    if (gone) XDestroyWindow(display_, own);
    // Waits until the server has handled the requests, so programs started afterwards see the
    // property.
    XSync(display_, False);
}

void XSession::Connect(const char* name) {
    // The handler is set for the whole process, not for this connection alone.
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(name);
    if (display_ == nullptr) return;
    name_ = DisplayString(display_);
    XWindowAttributes root;
    if (XGetWindowAttributes(display_, DefaultRootWindow(display_), &root) != 0) {
        width_ = root.width;
        height_ = root.height;
    }
}

std::vector<TopWindow> XSession::Windows() {
    std::vector<TopWindow> found;
    if (display_ == nullptr) return found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        // The window has gone since the tree was read.
        if (XGetWindowAttributes(display_, children[i], &a) == 0) continue;
        TopWindow w;
        w.Id = children[i];
        w.X = a.x;
        w.Y = a.y;
        w.Width = a.width;
        w.Height = a.height;
        w.Viewable = a.map_state == IsViewable;
        // XFetchName hands out Latin-1 names alone, and SDL's UTF-8 ones not at all: the raw
        // bytes of the name are what the tests compare.
        XTextProperty name;
        if (XGetWMName(display_, children[i], &name) != 0 && name.value != nullptr) {
            w.Name.assign(reinterpret_cast<const char*>(name.value), name.nitems);
            XFree(name.value);
        }
        found.push_back(w);
    }
    if (children != nullptr) XFree(children);
    return found;
}

std::vector<TopWindow> XSession::ShownWindows() {
    std::vector<TopWindow> shown = Windows();
    std::erase_if(shown, [](const TopWindow& w) { return !w.Viewable; });
    return shown;
}

bool XSession::WaitForWindow(const std::string& name, double seconds) {
    return WaitUntil(
        [&] {
            for (const TopWindow& w : ShownWindows())
                if (w.Name == name) return true;
            return false;
        },
        seconds, 5);
}

Snapshot XSession::GrabArea(int x, int y, int width, int height) {
    Snapshot shot;
    if (display_ == nullptr) return shot;
    // An area reaching off the screen is an X error, which the handler swallows; the image is then
    // null and the snapshot empty.
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.Width = width;
    shot.Height = height;
    shot.Pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            shot.Pixels[static_cast<size_t>(row) * width + column] =
                static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

Snapshot XSession::Grab() {
    return GrabArea(0, 0, width_, height_);
}

uint32_t XSession::Pixel(int x, int y) {
    const Snapshot shot = GrabArea(x, y, 1, 1);
    // Black is 0 as well, so the result alone does not tell a black pixel from a failed grab.
    return shot.Pixels.empty() ? 0 : shot.Pixels[0];
}

bool XSession::XdoTool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Names this session's server, which need not be the one in the test's own $DISPLAY.
    return RunTool(argv, {"DISPLAY=" + name_}) == 0;
}

bool XSession::TapKey(const std::string& key) {
    if (!XdoTool({"keydown", key})) return false;
    // About seven frames at 60 a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    return XdoTool({"keyup", key});
}

bool XSession::MovePointer(int x, int y) {
    return XdoTool({"mousemove", std::to_string(x), std::to_string(y)});
}
