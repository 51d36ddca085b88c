#pragma once
// Form1, the PAK extractor window: open a Quake II PAK archive, see its entries, look at one
// entry's name, position and size, and save one entry to a file.

#include "resources/zeb_pak.h"
#include "shell/pak_file_dialogs.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class Form1 : public QWidget {
    Q_OBJECT
  public:
    explicit Form1(PakFileDialogs dialogs = SystemFileDialogs(), QWidget* parent = nullptr);
    // Opens the archive at `path` and lists its entries; a file that is no readable archive is
    // reported in a box and the list stays as it was.
    void OpenArchive(const QString& path);

  private:
    void Command3Click(); // "Open .pak-file"
    void List1Click(int index);
    void Command2Click(); // "Extract file to folder"
    void ClearEntryLabels();
    void Complain(const QString& text);

    zebPAK Pak;
    PakFileDialogs Dialogs;
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QPushButton* Command2 = nullptr;
};
