/*
 * Builds the text of a fatal error and ends the program. Input and sound close before the display,
 * and the kept pictures and resource tree go last. Only then is the message handed to a reporter,
 * or printed, boxed and followed by the process's exit.
 */
#include "platform/shutdown.h"

#include "platform/display.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/surfaces.h"
#include "resources/resource_tree.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {
bool ShuttingDown = false;
ShutdownReporter Reporter;
ErrorBox ProgramErrorBox = nullptr;
} // namespace

std::string ErrorBoxText(const std::string& operation, int32_t number,
                         const std::string& description) {
    // Operation "Blt" with number 7 gives "Error in function Blt() ", then "Error Number: 7", then
    // the description, parted by CR LF.
    return "Error in function " + operation + "() " + "\r\n" +
           "Error Number: " + std::to_string(number) + "\r\n" + description;
}

void SetShutdownReporter(ShutdownReporter reporter) {
    Reporter = std::move(reporter);
}

void SetErrorBox(ErrorBox show) {
    ProgramErrorBox = show;
}

void ShutdownDX(const std::string& message) {
    // A release step that fails reports through here again; the first call finishes the job.
    if (ShuttingDown) return;
    ShuttingDown = true;

    ShowSystemCursor(true);
    UnAcquireMouse();
    UnAcquireKeyBoard();
    CloseInput();
    CloseSound();
    // Asked before the display goes: afterwards SDL no longer knows which driver it used.
    const bool boxPossible = MessageBoxPossible();
    CloseDisplay();
    ForgetPictures();
    DeleteResourceTree();

    if (Reporter) {
        SDL_Quit();
        Reporter(message);
        // With a reporter that returns, control goes back to the caller, and the cleared flag lets
        // a later call run the releases again.
        ShuttingDown = false;
        return;
    }
    if (!message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
        if (ProgramErrorBox != nullptr)
            ProgramErrorBox(message);
        else if (boxPossible)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hearts", message.c_str(), nullptr);
    }
    SDL_Quit();
    std::exit(message.empty() ? 0 : 1);
}
