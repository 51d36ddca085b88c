/*
 * Runs the blocking RunOptionsDialog for real and checks what it returns and what it leaves in the
 * globals G and DX. A helper made before the call waits on a timer for the dialog, then clicks its
 * buttons or closes it from inside the dialog's event loop, which lets the call return.
 */
#include "platform/display_state.h"
#include "rules/game_state.h"
#include "shell/options_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Plays the player's part once the modal options dialog is up.
class PlayerAtTheDialog {
  public:
    // The caller has to keep this object alive until the dialog is up, since the timer dies with
    // it.
    explicit PlayerAtTheDialog(std::function<void(frmStartup&)> act) : Act(std::move(act)) {
        Watch.setInterval(0);
        QObject::connect(&Watch, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<frmStartup*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Stopped first, so the action runs once even if it lets events through.
            Watch.stop();
            Act(*dialog);
        });
        Watch.start();
    }

  private:
    std::function<void(frmStartup&)> Act;
    QTimer Watch;
};

void Click(frmStartup& dialog, const char* name) {
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(name), Qt::LeftButton);
}

class RunOptionsDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tests read these globals, so values from an earlier test must not remain.
        G = GameState{};
        DX = DisplayState{};
    }
};

TEST_F(RunOptionsDialogTest, TheStartButtonLaysOutTheTableAndStartsTheGame) {
    PlayerAtTheDialog player([](frmStartup& dialog) {
        Click(dialog, "Option3");
        Click(dialog, "Check5");
        Click(dialog, "Command1");
    });
    EXPECT_TRUE(RunOptionsDialog());
    EXPECT_EQ(G.DeckFolder, "Roya3");
    EXPECT_EQ(DX.ScreenWidth, 800);
    // The real layout ran, after the speed was stored.
    EXPECT_EQ(G.SouthHandX, 155);
    EXPECT_EQ(G.FlightFrames, 40);
}

TEST_F(RunOptionsDialogTest, TheFourthDeckGetsTheLargeTable) {
    PlayerAtTheDialog player([](frmStartup& dialog) {
        Click(dialog, "Option1");
        Click(dialog, "Command1");
    });
    EXPECT_TRUE(RunOptionsDialog());
    EXPECT_EQ(G.DeckFolder, "Alten");
    EXPECT_EQ(DX.ScreenWidth, 1024);
    EXPECT_EQ(DX.ScreenHeight, 768);
    EXPECT_GT(G.SouthHandX, 155); // the hands sit further out on the larger table
}

TEST_F(RunOptionsDialogTest, LeavingTheDialogEndsTheProgram) {
    PlayerAtTheDialog player([](frmStartup& dialog) { dialog.close(); });
    EXPECT_FALSE(RunOptionsDialog());
    // Still the values of the reset, so no layout ran and no deck was chosen.
    EXPECT_EQ(G.SouthHandX, 0);
    EXPECT_EQ(G.DeckFolder, "");
}

} // namespace
