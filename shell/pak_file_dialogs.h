#pragma once
// The open and save dialogs of the extractor window, behind two functions so that the window can
// be driven without a real dialog.

#include <QString>

#include <functional>

class QWidget;

struct PakFileDialogs {
    // The archive chosen for opening, "" when the player cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& folder,
                          const QString& filter)>
        OpenFile;
    // The file chosen for saving, "" when the player cancelled. proposedPath is the folder to
    // start in with the proposed file name.
    std::function<QString(QWidget* parent, const QString& title, const QString& proposedPath,
                          const QString& filter)>
        SaveFile;
};

// Qt's own file dialogs.
PakFileDialogs SystemFileDialogs();
