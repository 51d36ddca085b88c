#pragma once
// frmStartup, the options dialog shown before the game: six tabs of information and options, an
// exit button and the start button. exec() gives Accepted once the start button has stored the
// options (the game then starts), Rejected when the player closed the dialog or chose Exit (the
// program ends).

#include "shell/command_line.h"
#include "shell/deck_choices.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

class frmStartup : public QDialog {
    Q_OBJECT
  public:
    // setUpTableLayout is the table layout set-up the start button runs once the deck, the speed
    // and the variant it reads are stored (the game passes SetUpTableLayout).
    explicit frmStartup(std::function<void()> setUpTableLayout, QWidget* parent = nullptr);

    // Shows the page of CurrentTab and hides the other five.
    void show_tabs();
    // Sets the boxes the command line asked for, as if the player had clicked them (Koupes
    // still takes the Jack of Diamonds away).
    void Preselect(const LaunchOptions& options);

    int CurrentTab = 0;
    // While true, any way of closing the dialog ends the program; the start button clears it.
    bool ExitOnUnload = false;

  protected:
    void done(int result) override;

  private:
    void BuildHeader();
    void BuildTabs();
    void BuildButtons();
    QFrame* BuildDeckPage();
    QFrame* BuildKeysPage();
    QFrame* BuildRulesPage();
    QFrame* BuildCreditsPage();
    QFrame* BuildLicencePage();
    QFrame* BuildOptionsPage();
    QFrame* NewPage(int index);

    void TabClick(int index);
    void Check6Click(bool checked);
    void DeckClick(int deck);
    void Label11Click();
    void Command1Click();

    std::function<void()> SetUpLayout;

    QTabBar* Tabs = nullptr;
    std::array<QFrame*, 6> Frame1{};
    // The deck buttons and their pictures, top to bottom in the deck table's order.
    std::array<QRadioButton*, DeckChoices.size()> DeckButtons{};
    std::array<QLabel*, DeckChoices.size()> DeckPictures{};
    QCheckBox* Check1 = nullptr; // "Use VidMem", never shown
    QCheckBox* Check2 = nullptr; // "Windowed", never shown
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* RotatePassBox = nullptr;
    QCheckBox* HurryDealBox = nullptr;
};

// Shows frmStartup modally with the game's table layout set-up and the command line's choices;
// true when the game is to start.
bool RunOptionsDialog(const LaunchOptions& options = {});
