#pragma once
// The one way out of the game: what the game opened is released, then the message (box and
// stderr) is shown and the process ends. The shutdown knows none of the subsystems: each one
// that opens something registers its own teardown when it opens it.

#include <cstdint>
#include <functional>
#include <string>

// Error numbers of the set-up failures. Picture files follow the classic runtime numbers; a
// failing display or device call reports the system's generic failure code.
inline constexpr int32_t ErrOutOfMemory = 7;
inline constexpr int32_t ErrFileNotFound = 53;
inline constexpr int32_t ErrInvalidPicture = 481;
inline constexpr int32_t ErrCallFailed = -2147467259; // 0x80004005

// "Error in function <operation>() ", CR LF, "Error Number: <number>", CR LF, <description>.
std::string ErrorBoxText(const std::string& operation, int32_t number,
                         const std::string& description);

// A subsystem's release of what it opened, run by ShutdownDX. It must be harmless when there is
// nothing (left) to release.
using Teardown = void (*)();

// Registers `teardown` for the shutdown. ShutdownDX runs the teardowns in the reverse order of
// their registration, so what was opened on top of something closes first (the input of the
// window before the window). A teardown registered already keeps its one entry and its place:
// subsystems open again after a lost display or a full-screen switch.
void AtShutdown(Teardown teardown);

// Asks whether a message box could be shown at all (a display server is in use, not a headless
// driver) before anything is released: once the display is closed SDL no longer knows which
// driver it used. Then runs the teardowns, each once, shows `message` (when not empty) on stderr
// and in a box, and ends the process: exit code 0 for an empty message, 1 otherwise.
//
// It never returns, and there is only ever one shutdown. A teardown that fails and reports
// through ShutdownDX while the shutdown runs does not start another: that call carries on the
// shutdown under way, running the teardowns not yet run and ending with the first message; its
// own message is dropped, and the failed teardown is left where it failed, as the process's end
// there would leave it. A call made once the teardowns are done (from the box) ends at once with
// the first message.
[[noreturn]] void ShutdownDX(const std::string& message);

// The program's own fatal-error box: the widget toolkit's, which lives for the whole run and so
// can show a box on any desktop. Where none is given (tests, tools), SDL's box is shown when a
// display server is in use. Either way the message goes to stderr as well.
using ErrorBox = void (*)(const std::string& message);
void SetErrorBox(ErrorBox show);

// For tests: with a reporter set, ShutdownDX releases everything as usual, hands the message to
// the reporter instead of showing it, and then, instead of ending the process, throws
// ShutdownReported with the message. Once it is thrown the next ShutdownDX is a new shutdown.
// An empty function restores the normal ending.
using ShutdownReporter = std::function<void(const std::string& message)>;
void SetShutdownReporter(ShutdownReporter reporter);

// Deliberately no std::exception: no handler of the game's own may take a shutdown for an error
// it can deal with (the start-up catches std::bad_alloc only).
struct ShutdownReported {
    std::string Message;
};
