/*
 * Lets the player open an archive, browse its entries and save one of them. The open button gets a
 * path from the dialog functions and passes it to OpenArchive, which refills the list and turns on
 * extraction once the reader has accepted the file. A list row and an entry's index in the archive
 * are the same number, so the current row alone tells which entry to describe or save. When
 * opening or saving fails, a warning box shows the reader's own error text.
 */
#include "shell/pak_extractor_window.h"

#include "resources/app_paths.h"
#include "shell/file_name_parts.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Archive paths and entry names are bytes to the reader; the window speaks Unicode.
std::string PathBytes(const QString& path) {
    // encodeName gives the bytes the file system uses, so a name with letters outside ASCII still
    // finds its file.
    return QFile::encodeName(path).toStdString();
}
QString PathText(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
// Entry names are 8-bit text from the archive, shown without their padding.
QString EntryText(const std::string& nameField) {
    // Latin-1 has a character for each byte value, so a byte above 127 is shown rather than
    // rejected as broken text.
    return QString::fromLatin1(TrimmedEntryName(nameField));
}

QLabel* CaptionLabel(const char* name, const char* text, QWidget* parent, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(12, y, 191, 16);
    return label;
}

// A value under its caption, on a light grey ground.
QLabel* ValueLabel(const char* name, QWidget* parent, int y) {
    auto* label = new QLabel("---", parent);
    label->setObjectName(name);
    label->setGeometry(12, y, 191, 20);
    label->setIndent(4);
    // Without this a label leaves its parent's ground showing, and the grey below would not be
    // painted.
    label->setAutoFillBackground(true);
    QPalette grey = label->palette();
    grey.setColor(QPalette::Window, QColor(224, 224, 224));
    // The text colour is fixed along with the ground: a dark desktop theme would otherwise put
    // pale text on pale grey.
    grey.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(grey);
    return label;
}

} // namespace

// CustomizeWindowHint drops the default window decorations, so just those listed appear. There is
// no maximize button, which suits the fixed size set below.
Form1::Form1(PakFileDialogs dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Dialogs(std::move(dialogs)) {
    setObjectName("Form1");
    setWindowTitle("QuakeII Pak-file-extractor");
    setFixedSize(499, 387);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 8, 260, 16);

    auto* credit = new QLabel("Hearts' archive browser, GNU GPL", this);
    credit->setObjectName("Label2");
    QFont small = credit->font();
    small.setPointSize(small.pointSize() - 1);
    credit->setFont(small);
    credit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    credit->setGeometry(276, 8, 215, 16);

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    List1->setGeometry(8, 28, 260, 351);
    // This signal follows the keyboard as well as the mouse, and it passes -1 when no row is
    // current any more.
    connect(List1, &QListWidget::currentRowChanged, this, &Form1::List1Click);

    auto* frame = new QGroupBox("Selected file", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(276, 28, 215, 238);
    // Positions from here to the extract button count from the frame's corner. Each value sits 18
    // pixels under its caption and each pair 50 below the last: 24 and 42, 74 and 92, 124 and 142.
    CaptionLabel("Label3", "Filename", frame, 24);
    Label4 = ValueLabel("Label4", frame, 42);
    CaptionLabel("Label6", "File offset in .pak", frame, 74);
    Label7 = ValueLabel("Label7", frame, 92);
    CaptionLabel("Label5", "Filesize", frame, 124);
    Label8 = ValueLabel("Label8", frame, 142);

    Command2 = new QPushButton("Extract file to folder", frame);
    Command2->setObjectName("Command2");
    Command2->setGeometry(12, 190, 191, 30);
    // There is nothing to extract until OpenArchive has succeeded once.
    Command2->setEnabled(false);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2Click);

    auto* open = new QPushButton("Open .pak-file", this);
    open->setObjectName("Command3");
    open->setGeometry(276, 294, 215, 30);
    connect(open, &QPushButton::clicked, this, &Form1::Command3Click);

    auto* exitButton = new QPushButton("Exit", this);
    exitButton->setObjectName("Command1");
    exitButton->setGeometry(276, 349, 215, 30);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
}

void Form1::Command3Click() {
    const QString chosen =
        Dialogs.OpenFile(this, "Open .pak-file", PathText(AppDir), "QuakeII PAK-Files (*.pak)");
    if (!chosen.isEmpty()) OpenArchive(chosen);
}

void Form1::OpenArchive(const QString& chosen) {
    // The reader keeps the archive it had when a new one fails, so the window keeps showing
    // that one too instead of mixing the new name with the old entries.
    if (!Pak.OpenQ2Pak(PathBytes(chosen))) {
        // Both texts go into a single arg call. With chained calls, a "%2" inside a file name
        // would be taken for a place to fill.
        Complain(QString("%1 is not a readable Quake II PAK archive.\n%2")
                     .arg(PathText(GetFileName(PathBytes(chosen))), PathText(Pak.LastError())));
        return;
    }
    Label1->setText("Files in " + PathText(GetFileName(PathBytes(chosen))));
    Label1->setToolTip(chosen);
    // Clearing can report row -1 to List1Click while Pak already holds the new archive; the range
    // check there ignores it.
    List1->clear();
    // NumEntrys serves as the last index, not as a count: with 2, rows 0, 1 and 2 are filled.
    for (int32_t i = 0; i <= Pak.NumEntrys(); ++i)
        List1->addItem(EntryText(Pak.EntryName(i)));
    // The labels may still describe an entry of the previous archive, and losing the current row
    // does not reset them.
    ClearEntryLabels();
    Command2->setEnabled(true);
}

void Form1::List1Click(int index) {
    if (index < 0 || index > Pak.NumEntrys()) return;
    Label4->setText(EntryText(Pak.EntryName(index)));
    Label7->setText(QString::number(Pak.EntryOffset(index)) + " Bytes");
    Label8->setText(QString::number(Pak.EntrySize(index)) + " Bytes");
}

void Form1::Command2Click() {
    if (Pak.FileLoaded().empty()) return;
    const int index = List1->currentRow();
    // With no row current the index is -1, which must not reach the reader as an entry.
    if (index < 0) return;
    const std::string name = ProposedSaveName(Pak.EntryName(index));
    const std::string ext = GetFileExtension(name);
    // The extension comes without its dot: "pcx" gives "*.pcx", and a name with no extension gives
    // "*", which matches all files.
    const QString pattern = ext.empty() ? "*" : "*." + QString::fromLatin1(ext);
    // The name is joined straight to AppDir, so AppDir has to end in its own separator.
    const QString chosen =
        Dialogs.SaveFile(this, "Save recource-file", PathText(AppDir) + QString::fromLatin1(name),
                         "Recource-file (" + pattern + ")");
    if (chosen.isEmpty()) return;
    if (!Pak.SaveFileFromPAK(index, PathBytes(chosen)))
        Complain(QString("Could not save %1.\n%2")
                     .arg(EntryText(Pak.EntryName(index)), PathText(Pak.LastError())));
}

// Puts back the same placeholder that ValueLabel starts with.
void Form1::ClearEntryLabels() {
    for (QLabel* value : {Label4, Label7, Label8})
        value->setText("---");
}

// The box is modal, so the caller goes on only after the player has closed it.
void Form1::Complain(const QString& text) {
    QMessageBox::warning(this, windowTitle(), text);
}
