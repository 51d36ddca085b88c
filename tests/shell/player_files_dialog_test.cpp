// The options dialog with the player's files: choices remembered from one start to the next
// (the command line winning for its start only), a saved match offered or refused in one line,
// and the statistics page with its Reset.

#include "engine/match_keeping.h"
#include "platform/display_state.h"
#include "rules/game_state.h"
#include "rules/random.h"
#include "rules/saved_match.h"
#include "shell/options_dialog.h"
#include "shell/remembered_options.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Acts on the first modal window of the given kind once it is up.
template <typename Window> class PlayerAt {
  public:
    // The dialogs under test block in their own event loop, so this has to be created first, as a
    // named variable that lives until the window is up.
    explicit PlayerAt(std::function<void(Window&)> act) : Act(std::move(act)) {
        // An interval of 0 fires on each pass of the event loop, until the window is the active
        // modal one.
        Watch.setInterval(0);
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window) return;
            // Stopped before acting, because the action may itself run an event loop, in which the
            // timer would fire again.
            Watch.stop();
            Act(*window);
        });
        Watch.start();
    }

  private:
    std::function<void(Window&)> Act;
    QTimer Watch;
};

void Click(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(name);
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The file with its folders.
void Put(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    WriteFile(path, text);
}

bool Ticked(frmStartup& dialog, const char* name) {
    return dialog.findChild<QAbstractButton*>(name)->isChecked();
}

class PlayerFilesDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        // Both folders are redirected into the scratch folder so that the player's own files stay
        // untouched. An unset variable is kept as nullopt, apart from an empty one, so TearDown
        // can unset it again.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            const char* old = std::getenv(name);
            // The text is copied, because setenv may invalidate the pointer getenv gave.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        setenv("XDG_CONFIG_HOME", (scratch_ / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (scratch_ / "state").c_str(), 1);
        // The dialog leaves its results in these globals, so each test starts from fresh ones.
        G = GameState{};
        DX = DisplayState{};
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
    }
    std::string Options() const { return scratch_ / "config/hearts/options"; }
    std::string Match() const { return scratch_ / "state/hearts/match"; }

    ScratchFolder scratch_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

const LaunchOptions Keeping{.KeepPlayerFiles = true};

TEST_F(PlayerFilesDialogTest, ChoicesAreShownAgainAndTheCommandLineWinsForItsStartOnly) {
    // Changes the deck and two boxes, then starts, which writes the choices to the options file.
    PlayerAt<frmStartup> first([](frmStartup& dialog) {
        Click(dialog, "Option3");
        Click(dialog, "Check5");
        Click(dialog, "Check3");
        Click(dialog, "Command1");
    });
    ASSERT_TRUE(RunOptionsDialog(Keeping));
    const std::string remembered = ReadFile(Options());
    EXPECT_TRUE(remembered.starts_with("hearts-options 1\n")) << remembered;

    // The command line asks for another deck and the Jack of Diamonds this time.
    bool shown = false;
    PlayerAt<frmStartup> second([&](frmStartup& dialog) {
        // Check5 and Check3 come from the file; Check4 and Option2 come from the command line,
        // where Deck 1 selects Option2 and the folder Roya2.
        shown = Ticked(dialog, "Check5") && Ticked(dialog, "Check3") && Ticked(dialog, "Check4") &&
                Ticked(dialog, "Option2");
        Click(dialog, "Command1");
    });
    LaunchOptions commandLine = Keeping;
    commandLine.Deck = 1;
    commandLine.JackOfDiamonds = true;
    ASSERT_TRUE(RunOptionsDialog(commandLine));
    EXPECT_TRUE(shown);
    EXPECT_EQ(G.DeckFolder, "Roya2");
    EXPECT_TRUE(G.JackOfDiamonds);
    EXPECT_EQ(ReadFile(Options()), remembered) << "what the command line chose is not kept";

    PlayerAt<frmStartup> third([&](frmStartup& dialog) {
        // The file's own deck is back and the Jack of Diamonds is off again.
        shown = Ticked(dialog, "Option3") && !Ticked(dialog, "Check4");
        Click(dialog, "Command2");
    });
    // Command2 leaves the dialog, so the answer is false.
    EXPECT_FALSE(RunOptionsDialog(Keeping));
    EXPECT_TRUE(shown);
}

TEST_F(PlayerFilesDialogTest, WithoutThePlayersFilesNothingIsReadOrWritten) {
    // The file is there and has something to say, so an unticked Check5 proves that it was not
    // read.
    Put(Options(), "hearts-options 1\nslower-card-speed=1\n");
    // Starts as the wrong answer, so the test fails if the lambda never runs.
    bool ticked = true;
    PlayerAt<frmStartup> player([&](frmStartup& dialog) {
        ticked = Ticked(dialog, "Check5");
        EXPECT_EQ(dialog.findChild<QPushButton*>("ContinueMatch"), nullptr);
        // The statistics page would be a seventh tab.
        EXPECT_EQ(dialog.findChild<QTabBar*>("Tabs")->count(), 6);
        Click(dialog, "Command1");
    });
    ASSERT_TRUE(RunOptionsDialog());
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(G.KeepMatch);
    EXPECT_EQ(ReadFile(Options()), "hearts-options 1\nslower-card-speed=1\n");
    EXPECT_FALSE(fs::exists(scratch_ / "state"));
}

std::string PartnershipMatch() {
    SavedMatch match;
    match.Id = "00000000000000aa";
    match.Variant[1] = true; // partnership
    match.Names = {"Mia ", "Ian ", "Bob "};
    match.Totals = {26, 0, 0, 0};
    match.History = {{26, 0, 0, 0}};
    match.FirstDealDone = true;
    match.StartSeat = 3;
    match.Tally.Deals = 1;
    match.Tally.Points = 26;
    // The test calls this twice, once to write the file and once to compare, so the generator is
    // seeded with a fixed number to give the same text both times.
    Randomize(8);
    match.Random = RandomState();
    return FormatMatch(match);
}

TEST_F(PlayerFilesDialogTest, ASavedMatchIsOfferedAsTheDefaultAndBringsItsVariant) {
    Put(Match(), PartnershipMatch());
    bool offered = false;
    PlayerAt<frmStartup> player([&](frmStartup& dialog) {
        auto* resume = dialog.findChild<QPushButton*>("ContinueMatch");
        ASSERT_NE(resume, nullptr);
        offered = resume->isDefault() && resume->text() == "Continue the match" &&
                  !dialog.findChild<QPushButton*>("Command1")->isDefault();
        // The Enter key takes the default button.
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(RunOptionsDialog(Keeping));
    EXPECT_TRUE(offered);
    EXPECT_EQ(G.MatchToContinue, PartnershipMatch());
    EXPECT_FALSE(G.StandardGame) << "the saved match's variant";
    EXPECT_TRUE(G.KeepMatch);
}

TEST_F(PlayerFilesDialogTest, ARefusedMatchIsSaidInOneLineAndANewMatchStarts) {
    Put(Match(), "hearts-match 7\n");
    QString said;
    PlayerAt<frmStartup> player([&](frmStartup& dialog) {
        EXPECT_EQ(dialog.findChild<QPushButton*>("ContinueMatch"), nullptr);
        if (auto* notice = dialog.findChild<QLabel*>("MatchNotice")) said = notice->text();
        Click(dialog, "Command1");
    });
    ASSERT_TRUE(RunOptionsDialog(Keeping));
    EXPECT_EQ(said, "The saved match could not be read (it is of a version this game does not "
                    "know); a new match starts.");
    // The refused content is kept unchanged under the same name with .bad added.
    EXPECT_EQ(ReadFile(Match() + ".bad"), "hearts-match 7\n");
    EXPECT_TRUE(G.MatchToContinue.empty());
}

TEST_F(PlayerFilesDialogTest, TheStatisticsPageShowsEachVariantAndResetsAfterAsking) {
    Statistics statistics;
    statistics.LastCounted = "00000000000000aa";
    // The 40 and 250 are not shown themselves: the row below has 250 / 40 = 6.25 as 6.3, and the
    // other six numbers as they stand.
    statistics.Variants["standard"] = {4, 1, 40, 250, 2, 3, -4, 120};
    statistics.Variants["partnership"] = {1, 1, 8, 60, 0, 1, 60, 60};
    std::string error;
    ASSERT_TRUE(WriteStatistics(statistics, error)) << error;
    // Cancel goes first: it has to leave the stored statistics for the second round, which reads
    // them again for its own dialog.
    for (const bool confirm : {false, true}) {
        frmStartup dialog([] {});
        std::string problem;
        dialog.AddStatisticsPage(ReadStatistics(problem), QString::fromStdString(problem));
        EXPECT_EQ(problem, "");
        auto* tabs = dialog.findChild<QTabBar*>("Tabs");
        EXPECT_EQ(tabs->tabText(6), "Statistics");
        tabs->setCurrentIndex(6);
        auto* table = dialog.findChild<QTableWidget*>("StatisticsTable");
        // The dialog is never shown here, so isVisible would be false; isVisibleTo tells whether
        // the page would show with it.
        EXPECT_TRUE(dialog.findChild<QFrame*>("StatisticsPage")->isVisibleTo(&dialog));
        ASSERT_EQ(table->rowCount(), 2);
        // Partnership comes before Standard, though it was stored second.
        EXPECT_EQ(table->item(0, 0)->text(), "Partnership");
        EXPECT_EQ(table->item(1, 0)->text(), "Standard");
        QStringList row;
        for (int c = 1; c < table->columnCount(); ++c)
            row << table->item(1, c)->text();
        EXPECT_EQ(row, (QStringList{"4", "1", "6.3", "2", "3", "-4", "120"}));

        QString asked;
        // Created before the click, because the click does not return until the question has been
        // answered.
        PlayerAt<QMessageBox> player([&](QMessageBox& box) {
            asked = box.text();
            box.button(confirm ? QMessageBox::Reset : QMessageBox::Cancel)->click();
        });
        Click(dialog, "StatisticsReset");
        EXPECT_TRUE(asked.contains("Forget the statistics")) << asked.toStdString();
        // The table follows the answer at once, without a new dialog.
        EXPECT_EQ(table->rowCount(), confirm ? 0 : 2);
    }
    // Read back from storage: the reset drops the counts but keeps the id of the last counted
    // match.
    const Statistics after = ReadStatistics(error);
    EXPECT_TRUE(after.Variants.empty());
    EXPECT_EQ(after.LastCounted, "00000000000000aa") << "the last match is still not counted twice";
}

} // namespace
