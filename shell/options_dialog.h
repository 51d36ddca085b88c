#pragma once
// frmStartup, the options dialog shown before the game: six tabs of information and options, an
// exit button and the start button. exec() gives Accepted once the start button has stored the
// options (the game then starts), Rejected when the player closed the dialog or chose Exit (the
// program ends).

#include "engine/match_keeping.h"
#include "shell/command_line.h"
#include "shell/deck_choices.h"
#include "shell/remembered_options.h"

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

    // The player's files. The choices of every remembered box and of the deck, and back.
    Choices CurrentChoices() const;
    void ApplyChoices(const Choices& choices);
    // A saved match is offered with "Continue the match", the default button; a refused one is
    // said in one line under the buttons.
    void OfferSavedMatch(const SavedMatchLook& look);
    // The "Statistics" tab after the others; `problem` says why the kept ones could not be read.
    void AddStatisticsPage(const Statistics& statistics, const QString& problem);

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
    void ContinueClick();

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
    QCheckBox* CheckTableInfo = nullptr; // names and scores on the table

    QFrame* StatisticsFrame = nullptr; // the tab after Frame1's, when there is one
    std::string MatchToContinue;
    QCheckBox* ExpertBox = nullptr; // "Expert computer players", below the rule options
    QCheckBox* RotatePassBox = nullptr;
    QCheckBox* HurryDealBox = nullptr;
};

// Shows frmStartup modally with the game's table layout set-up and the command line's choices;
// true when the game is to start.
bool RunOptionsDialog(const LaunchOptions& options = {});
