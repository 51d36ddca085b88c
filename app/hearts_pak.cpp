// hearts-pak: the extractor window on its own, to browse any Quake II PAK archive and save one of
// its entries to a file.

#include "app/runtime_folder.h"
#include "resources/app_paths.h"
#include "shell/command_line.h"
#include "shell/pak_extractor_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QString archive;
    const CommandLineVerdict verdict = ReadPakCommandLine(ArgumentsOf(argc, argv), archive);
    if (verdict.Action != CommandLineVerdict::Run) return ReportCommandLine(verdict);
    GiveToolkitARuntimeFolder();
    QApplication app(argc, argv);
    // The open and save dialogs start in the program's own folder, where the game's archive lies.
    AppDir = ProgramFolder();
    Form1 window;
    window.show();
    if (!archive.isEmpty()) window.OpenArchive(archive);
    return app.exec();
}
