// hearts: the options dialog first, then the game's own window. The QApplication lives for the
// whole run so that the dialogs' toolkit keeps serving its windows beside the game's.

#include "engine/game_main.h"
#include "resources/app_paths.h"
#include "shell/options_dialog.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Without a desktop to show the dialog on, the toolkit would abort with a core dump; say what is
// missing instead.
bool DesktopAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

void ProcessToolkitEvents() {
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (!DesktopAvailable()) {
        std::fprintf(stderr, "Hearts needs a graphical desktop: neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set.\n");
        return 1;
    }
    QApplication app(argc, argv);
    AppDir = ProgramFolder();
    if (AppDir.empty()) {
        std::fprintf(stderr, "Hearts cannot find its own folder (/proc/self/exe).\n");
        return 1;
    }
    SetMessagePump(ProcessToolkitEvents);
    if (!RunOptionsDialog()) return 0;
    PlayGame();
    return 0;
}
