// hearts: the options dialog first, then the game's own window. The QApplication lives for the
// whole run so that the dialogs' toolkit keeps serving its windows beside the game's.

#include "app/desktop_check.h"
#include "app/runtime_folder.h"
#include "engine/game_main.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "resources/app_paths.h"
#include "shell/command_line.h"
#include "shell/error_box.h"
#include "shell/options_dialog.h"

#include <QApplication>

#include <cstdio>

namespace {

void ProcessToolkitEvents() {
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    // The command line first: --help and --version answer without a desktop.
    LaunchOptions options;
    const CommandLineVerdict verdict = ReadHeartsCommandLine(ArgumentsOf(argc, argv), options);
    if (verdict.Action != CommandLineVerdict::Run) return ReportCommandLine(verdict);
    if (const std::string problem = PrepareDesktop(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    GiveToolkitARuntimeFolder();
    QApplication app(argc, argv);
    // On a toolkit platform without a screen nobody could close a box: stderr says it alone.
    const QString platform = QGuiApplication::platformName();
    if (platform != "offscreen" && platform != "minimal") SetErrorBox(ShowErrorBox);
    AppDir = ProgramFolder();
    if (AppDir.empty()) {
        std::fprintf(stderr, "Hearts cannot find its own folder (/proc/self/exe).\n");
        return 1;
    }
    SetMessagePump(ProcessToolkitEvents);
    DX.ClassicPicture = options.ClassicPicture;
    if (!RunOptionsDialog(options)) return 0;
    PlayGame();
    return 0;
}
