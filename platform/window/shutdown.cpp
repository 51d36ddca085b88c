#include "platform/shutdown.h"

#include "platform/window/connection_lost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
enum class ShutdownStage { NotStarted, TearingDown, Ending };

// The one shutdown: how far it got, and what its first call asked and said.
struct ShutdownState {
    ShutdownStage Stage = ShutdownStage::NotStarted;
    std::string Message;
    bool BoxPossible = false;
};

std::vector<Teardown> Teardowns; // in the order of registration
ShutdownState Shutdown;
ShutdownReporter Reporter;
ErrorBox ProgramErrorBox = nullptr;

bool MessageBoxPossible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr) return true;
    return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

// Everything is released and the message is out: the process ends, or a test's shutdown throws,
// after which the next shutdown starts afresh.
[[noreturn]] void EndShutdown() {
    if (Reporter) {
        ShutdownReported reported{Shutdown.Message};
        Shutdown = ShutdownState{};
        throw reported;
    }
    const int code = Shutdown.Message.empty() ? 0 : 1;
    // SDL's video would close its windows on a lost X server, and wait for it.
    if (!XConnectionLost()) SDL_Quit();
    std::exit(code);
}
} // namespace

std::string ErrorBoxText(const std::string& operation, int32_t number,
                         const std::string& description) {
    return "Error in function " + operation + "() " + "\r\n" +
           "Error Number: " + std::to_string(number) + "\r\n" + description;
}

void AtShutdown(Teardown teardown) {
    if (std::find(Teardowns.begin(), Teardowns.end(), teardown) == Teardowns.end())
        Teardowns.push_back(teardown);
}

void SetShutdownReporter(ShutdownReporter reporter) {
    Reporter = std::move(reporter);
}

void SetErrorBox(ErrorBox show) {
    ProgramErrorBox = show;
}

void ShutdownDX(const std::string& message) {
    if (Shutdown.Stage == ShutdownStage::Ending) EndShutdown();
    if (Shutdown.Stage == ShutdownStage::NotStarted) {
        Shutdown.Message = message;
        Shutdown.BoxPossible = MessageBoxPossible();
        // Only now: a copy that runs out of memory leaves the next call to start the shutdown.
        Shutdown.Stage = ShutdownStage::TearingDown;
    }
    // Each teardown is taken off the list before it runs: one that fails and reports carries on
    // here in that inner call, which must not run it again.
    while (!Teardowns.empty()) {
        const Teardown teardown = Teardowns.back();
        Teardowns.pop_back();
        teardown();
    }
    Shutdown.Stage = ShutdownStage::Ending;

    // A copy: a reporter that calls again ends this shutdown, and the state goes with it.
    const std::string shown = Shutdown.Message;
    if (Reporter) {
        SDL_Quit();
        Reporter(shown);
    } else if (!shown.empty()) {
        std::fprintf(stderr, "%s\n", shown.c_str());
        std::fflush(stderr);
        // A lost X server takes the desktop the box would be shown on.
        if (XConnectionLost())
            ;
        else if (ProgramErrorBox != nullptr)
            ProgramErrorBox(shown);
        else if (Shutdown.BoxPossible)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hearts", shown.c_str(), nullptr);
    }
    EndShutdown();
}
