#pragma once
// The one way out of the game: orderly release of everything the platform opened, removal of
// the resource tree, then the message (box and stderr) and the end of the process.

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

// Releases input, sound, surfaces, the window and the pictures kept in memory, deletes the
// resource tree, shows `message` (when not empty) in a box and on stderr, and ends the
// process: exit code 0 for an empty message, 1 otherwise. A call made while one is running
// (a release step that fails and reports) returns at once.
void ShutdownDX(const std::string& message);

// The program's own fatal-error box: the widget toolkit's, which lives for the whole run and so
// can show a box on any desktop. Where none is given (tests, tools), SDL's box is shown when a
// display server is in use. Either way the message goes to stderr as well.
using ErrorBox = void (*)(const std::string& message);
void SetErrorBox(ErrorBox show);

// For tests: with a reporter set, ShutdownDX releases everything as usual and then hands the
// message to the reporter and returns, instead of showing it and ending the process.
// An empty function restores the normal ending.
using ShutdownReporter = std::function<void(const std::string& message)>;
void SetShutdownReporter(ShutdownReporter reporter);
