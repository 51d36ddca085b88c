/*
 * Fills both members of PakFileDialogs with lambdas that pass their arguments on to Qt's static
 * file dialogs, which return an empty string when the player cancels.
 */
#include "shell/pak_file_dialogs.h"

#include <QFileDialog>

PakFileDialogs SystemFileDialogs() {
    PakFileDialogs dialogs;
    dialogs.OpenFile = [](QWidget* parent, const QString& title, const QString& folder,
                          const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    };
    dialogs.SaveFile = [](QWidget* parent, const QString& title, const QString& proposedPath,
                          const QString& filter) {
        return QFileDialog::getSaveFileName(parent, title, proposedPath, filter);
    };
    return dialogs;
}
