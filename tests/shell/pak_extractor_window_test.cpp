/*
 * Drives a real Form1 by mouse clicks on its widgets, looked up by object name, and checks the
 * labels, the list and the files on disk. SetUp writes a five-entry archive into a temporary
 * folder and gives the window two fake file dialogs, which note what they were asked and return an
 * answer held in the fixture. A test has to set that answer before it clicks, because the fake
 * reads it during the click. Tests that expect a message box put a MessageBoxCatcher in place
 * first.
 */
#include "message_box_catcher.h"
#include "resources/app_paths.h"
#include "shell/pak_extractor_window.h"
#include "support/file_bytes.h"
#include "support/pak_bytes.h"
#include "text_fit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

// What a fake dialog was asked. Where is the starting folder for the open dialog and the proposed
// path for the save dialog.
struct DialogCall {
    QString Title, Where, Filter;
};

class PakExtractorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        // AppDir is a global and needs the closing slash: the tests expect the open dialog to
        // start at exactly this text and proposed save paths to be this text plus a name.
        AppDir = Dir() + "/";
        Good = Dir() + "/good.pak";
        // Each entry is there for an edge: a path before the name, a name without extension,
        // trailing blanks, a last part of "..", and no data at all. Positions keeps the offsets in
        // the same order, so a list row indexes it directly.
        Positions = WritePak(Good, {
                                       {"pics/Royal_AC.BMP", "ace of clubs"},
                                       {"readme", "no dot here"},
                                       {std::string("padded.wav") + std::string(10, ' '), "blanks"},
                                       {"a/b\\..", "dots"},
                                       {"empty.txt", ""},
                                   });
        // The fakes capture the fixture, not the answers, so an answer changed after the window is
        // built still counts.
        PakFileDialogs fakes;
        fakes.OpenFile = [this](QWidget*, const QString& title, const QString& folder,
                                const QString& filter) {
            Opened = DialogCall{title, folder, filter};
            return QString::fromStdString(OpenAnswer);
        };
        fakes.SaveFile = [this](QWidget*, const QString& title, const QString& proposed,
                                const QString& filter) {
            Saved = DialogCall{title, proposed, filter};
            return QString::fromStdString(SaveAnswer);
        };
        Window = std::make_unique<Form1>(fakes);
        Window->show();
    }
    // The global would otherwise still name this test's folder after it is deleted.
    void TearDown() override { AppDir.clear(); }

    std::string Dir() const { return Folder.path().toStdString(); }
    template <typename T> T* Find(const char* name) {
        // An EXPECT, because gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        T* widget = Window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* label) { return Find<QLabel>(label)->text(); }
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    void Open(const std::string& path) {
        OpenAnswer = path;
        Click("Command3");
    }
    void Select(int row) { Find<QListWidget>("List1")->setCurrentRow(row); }
    QStringList ListRows() {
        QStringList rows;
        auto* list = Find<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

    // Declared before Window, so the window is destroyed first and the folder is deleted after it.
    QTemporaryDir Folder;
    std::string Good;
    std::vector<int> Positions;
    std::string OpenAnswer, SaveAnswer;
    // Empty until the dialog is asked, which lets a test tell a dialog that never came up from one
    // that was cancelled.
    std::optional<DialogCall> Opened, Saved;
    std::unique_ptr<Form1> Window;
};

// The blanks after padded.wav are gone, while folders and ".." stay as stored.
const QStringList GoodRows = {"pics/Royal_AC.BMP", "readme", "padded.wav", "a/b\\..", "empty.txt"};

TEST_F(PakExtractorWindowTest, StartsWithNothingOpen) {
    EXPECT_EQ(Window->windowTitle(), "QuakeII Pak-file-extractor");
    EXPECT_EQ(Window->size(), QSize(499, 387));
    EXPECT_EQ(Text("Label1"), "");
    EXPECT_EQ(Text("Label3"), "Filename");
    EXPECT_EQ(Text("Label6"), "File offset in .pak");
    EXPECT_EQ(Text("Label5"), "Filesize");
    for (const char* value : {"Label4", "Label7", "Label8"}) {
        EXPECT_EQ(Text(value), "---") << value;
        EXPECT_EQ(Find<QLabel>(value)->palette().color(QPalette::Window), QColor(224, 224, 224));
    }
    EXPECT_EQ(Find<QPushButton>("Command2")->text(), "Extract file to folder");
    EXPECT_EQ(Find<QPushButton>("Command3")->text(), "Open .pak-file");
    EXPECT_EQ(Find<QPushButton>("Command1")->text(), "Exit");
    EXPECT_FALSE(Find<QPushButton>("Command2")->isEnabled());
    EXPECT_TRUE(ListRows().isEmpty());
}

TEST_F(PakExtractorWindowTest, OpeningListsTheEntriesInDirectoryOrder) {
    Open(Good);
    ASSERT_TRUE(Opened);
    EXPECT_EQ(Opened->Title, "Open .pak-file");
    EXPECT_EQ(Opened->Where, QString::fromStdString(AppDir));
    EXPECT_EQ(Opened->Filter, "QuakeII PAK-Files (*.pak)");
    EXPECT_EQ(Text("Label1"), "Files in good.pak");
    EXPECT_EQ(ListRows(), GoodRows);
    EXPECT_TRUE(Find<QPushButton>("Command2")->isEnabled());
}

TEST_F(PakExtractorWindowTest, SelectingAnEntryShowsItsNamePositionAndSize) {
    Open(Good);
    struct Case {
        int Row;
        const char* Name;
        int Size;
    };
    // Out of order, and with a size of 0, which has to show as "0 Bytes" and not as the "---" of
    // no selection.
    const Case cases[] = {{2, "padded.wav", 6}, {0, "pics/Royal_AC.BMP", 12}, {4, "empty.txt", 0}};
    for (const Case& c : cases) {
        Select(c.Row);
        EXPECT_EQ(Text("Label4"), c.Name);
        EXPECT_EQ(Text("Label7"), QString("%1 Bytes").arg(Positions[c.Row]));
        EXPECT_EQ(Text("Label8"), QString("%1 Bytes").arg(c.Size));
    }
}

TEST_F(PakExtractorWindowTest, CancellingTheOpenDialogChangesNothing) {
    Open(Good);
    // Something is selected first, so a cancel that cleared the labels would show.
    Select(1);
    Open("");
    EXPECT_EQ(Text("Label1"), "Files in good.pak");
    EXPECT_EQ(ListRows(), GoodRows);
    EXPECT_EQ(Text("Label4"), "readme");
}

TEST_F(PakExtractorWindowTest, ABrokenArchiveIsReportedAndTheOpenOneStays) {
    struct Case {
        const char* File;
        std::string Bytes; // empty: the file does not exist
    };
    // In turn: a signature in the wrong case with enough bytes after it, a header cut off after 5
    // bytes, a directory said to be 64 bytes long at offset 12 of a 12-byte file, and no file. The
    // explicit lengths keep the NUL bytes, at which a plain string literal would end.
    const Case cases[] = {
        {"lower.pak", std::string("pack") + std::string(60, '\0')},
        {"short.pak", "PACK\x0c"},
        {"beyond.pak", std::string("PACK\x0c\0\0\0\x40\0\0\0", 12)},
        {"missing.pak", ""},
    };
    for (const Case& c : cases) {
        // gtest has run SetUp once already; running it again gives each case a new window and a
        // rewritten good.pak in the same folder.
        SetUp();
        Open(Good);
        Select(0);
        const std::string path = Dir() + "/" + c.File;
        if (!c.Bytes.empty()) WriteFile(path, c.Bytes);
        MessageBoxCatcher boxes;
        Open(path);
        EXPECT_EQ(boxes.Count, 1) << c.File;
        EXPECT_TRUE(boxes.Text.contains(c.File)) << boxes.Text.toStdString();
        EXPECT_EQ(Text("Label1"), "Files in good.pak") << c.File;
        EXPECT_EQ(ListRows(), GoodRows) << c.File;
        EXPECT_EQ(Text("Label4"), "pics/Royal_AC.BMP") << c.File;
        EXPECT_TRUE(Find<QPushButton>("Command2")->isEnabled());

        // The entries shown are still the ones that can be saved.
        Select(1);
        SaveAnswer = Dir() + "/out.bin";
        Click("Command2");
        EXPECT_EQ(ReadFile(SaveAnswer), "no dot here") << c.File;
    }
}

TEST_F(PakExtractorWindowTest, OpeningAnotherArchiveReplacesTheListAndClearsTheValues) {
    Open(Good);
    Select(0);
    const std::string other = Dir() + "/other.pak";
    WritePak(other, {{"Sounds_SIGN1.WAV", "x"}});
    Open(other);
    EXPECT_EQ(Text("Label1"), "Files in other.pak");
    EXPECT_EQ(ListRows(), QStringList{"Sounds_SIGN1.WAV"});
    for (const char* value : {"Label4", "Label7", "Label8"})
        EXPECT_EQ(Text(value), "---");
}

TEST_F(PakExtractorWindowTest, ExtractingWritesExactlyTheEntrysBytes) {
    Open(Good);
    struct Case {
        int Row;
        const char* Proposed; // after the program's folder
        const char* Filter;
        std::string Data;
    };
    // The proposal keeps what follows the last slash, so pics/Royal_AC.BMP becomes Royal_AC.BMP,
    // and the filter takes its extension, or a bare * where there is none.
    const Case cases[] = {
        {0, "Royal_AC.BMP", "Recource-file (*.BMP)", "ace of clubs"},
        {1, "readme", "Recource-file (*)", "no dot here"},
        {2, "padded.wav", "Recource-file (*.wav)", "blanks"},
        // A name that would lead out of the chosen folder proposes nothing at all.
        {3, "", "Recource-file (*)", "dots"},
        {4, "empty.txt", "Recource-file (*.txt)", ""},
    };
    for (const Case& c : cases) {
        Select(c.Row);
        SaveAnswer = Dir() + "/saved_" + std::to_string(c.Row);
        // Forgets the previous case's call, so the check below proves that this click asked.
        Saved.reset();
        Click("Command2");
        ASSERT_TRUE(Saved) << c.Row;
        EXPECT_EQ(Saved->Title, "Save recource-file");
        EXPECT_EQ(Saved->Where, QString::fromStdString(AppDir + c.Proposed)) << c.Row;
        EXPECT_EQ(Saved->Filter, c.Filter) << c.Row;
        // empty.txt expects no bytes, so comparing contents alone could miss a file that was never
        // made.
        ASSERT_TRUE(std::filesystem::exists(SaveAnswer)) << c.Row;
        EXPECT_EQ(ReadFile(SaveAnswer), c.Data) << c.Row;
    }
}

TEST_F(PakExtractorWindowTest, ExtractingWithNothingSelectedOrCancelledDoesNothing) {
    Open(Good);
    MessageBoxCatcher boxes;
    Click("Command2");
    EXPECT_FALSE(Saved);

    Select(0);
    SaveAnswer = "";
    Click("Command2");
    EXPECT_TRUE(Saved);
    EXPECT_EQ(boxes.Count, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1); // good.pak only
}

TEST_F(PakExtractorWindowTest, AFailedSaveIsReported) {
    Open(Good);
    Select(0);
    SaveAnswer = Dir() + "/no/such/folder/file.bmp";
    MessageBoxCatcher boxes;
    Click("Command2");
    EXPECT_EQ(boxes.Count, 1);
    EXPECT_EQ(boxes.Title, "QuakeII Pak-file-extractor");
    EXPECT_TRUE(boxes.Text.contains("pics/Royal_AC.BMP")) << boxes.Text.toStdString();
}

// The save dialog lets the user pick the archive that is open, and agreeing to replace it would
// have emptied it: the reader refuses, and the window says so.
TEST_F(PakExtractorWindowTest, ExtractingOntoTheOpenArchiveIsRefusedAndLeavesItWhole) {
    const std::string before = ReadFile(Good);
    const std::string link = Dir() + "/link.pak";
    // The same file under a second path, which comparing path texts would not notice.
    std::filesystem::create_symlink(Good, link);
    Open(Good);
    Select(0);
    for (const std::string& target : {Good, link}) {
        SaveAnswer = target;
        MessageBoxCatcher boxes;
        Click("Command2");
        EXPECT_EQ(boxes.Count, 1) << target;
        EXPECT_TRUE(boxes.Text.contains("pics/Royal_AC.BMP")) << boxes.Text.toStdString();
        // The message gives the path as picked, so the link is named and not the file it leads to.
        EXPECT_TRUE(
            boxes.Text.contains(QString::fromStdString(target) + " is the archive being read"))
            << boxes.Text.toStdString();
        EXPECT_EQ(ReadFile(Good), before);
    }
    EXPECT_EQ(ListRows(), GoodRows);
}

TEST_F(PakExtractorWindowTest, NoTextIsCutOff) {
    EXPECT_EQ(TextsCutOff(Window.get()), QStringList());
    // Checked again, since opening and selecting put longer texts into the labels.
    Open(Good);
    Select(0);
    EXPECT_EQ(TextsCutOff(Window.get()), QStringList());
}

TEST_F(PakExtractorWindowTest, ExitClosesTheWindow) {
    Click("Command1");
    EXPECT_FALSE(Window->isVisible());
}

} // namespace
