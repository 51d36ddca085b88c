/*
 * Shows the start-up options and turns the player's choices into the game's settings. The
 * constructor builds the widgets, and from then on the boxes and deck buttons themselves hold the
 * choices. Preselect and ApplyChoices set them from outside, CurrentChoices reads them back, and
 * Command1Click copies them into G and DX. ContinueClick first sets the variant boxes from the
 * saved match and then takes that same path. Closing ends in done(), where ExitOnUnload decides
 * whether a game can start, so it must be cleared before accept() is called.
 */
#include "shell/options_dialog.h"

#include "platform/display_state.h"
#include "resources/resource_tree.h"
#include "rules/game_state.h"
#include "rules/saved_match.h"
#include "shell/deck_choices.h"
#include "shell/statistics_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

frmStartup::frmStartup(std::function<void()> setUpTableLayout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      SetUpLayout(std::move(setUpTableLayout)) {
    setObjectName("frmStartup");
    setWindowTitle("Hearts");
    setFixedSize(538, 562);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    // A greyed-out caption still reads on the grey page: about 3.5:1, where the style's own
    // disabled grey nearly vanishes into it.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        grey.setColor(QPalette::Disabled, role, QColor(96, 96, 96));
    setPalette(grey);
    setAutoFillBackground(true);
    // The small type of a classic options box: every caption fits on its line.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    BuildHeader();
    BuildTabs();
    BuildButtons();

    // What the dialog does once it is built, before the player sees it.
    ArchiveName = "res044.pak";
    CurrentTab = 0;
    show_tabs();
    Tabs->setCurrentIndex(0);
    ExitOnUnload = true;
}

void frmStartup::show_tabs() {
    for (int i = 0; i < int(Frame1.size()); ++i)
        Frame1[i]->setVisible(i == CurrentTab);
    // The statistics tab follows the six pages of Frame1, so its index is 6. Until
    // AddStatisticsPage has run the pointer is null and there is nothing more to switch.
    if (StatisticsFrame) StatisticsFrame->setVisible(CurrentTab == int(Frame1.size()));
}

void frmStartup::TabClick(int index) {
    CurrentTab = index;
    show_tabs();
}

void frmStartup::Preselect(const LaunchOptions& options) {
    if (options.Window) Check2->setChecked(true);
    // A deck number outside the table, such as a negative one, leaves the deck that is already
    // checked.
    if (options.Deck >= 0 && options.Deck < static_cast<int>(DeckButtons.size()))
        DeckButtons[options.Deck]->setChecked(true);
    if (options.JackOfDiamonds) Check4->setChecked(true);
    // Comes after the Jack of Diamonds: when this tick turns Check6 on, Check6Click runs at once
    // and clears the tick set just above.
    if (options.Koupes) Check6->setChecked(true);
    if (options.Partnership) Check3->setChecked(true);
    if (options.SlowerCardSpeed) Check5->setChecked(true);
    if (options.PlainTable) CheckTableInfo->setChecked(false);
    if (options.ExpertPlayers) ExpertBox->setChecked(true);
    if (options.RotatePass) RotatePassBox->setChecked(true);
    if (options.WatchDeal) HurryDealBox->setChecked(false);
}

void frmStartup::Check6Click(bool checked) {
    // Koupes counts no bonus card, so the Jack of Diamonds rule cannot go with it.
    if (checked) Check4->setChecked(false);
    // Turning Koupes off only frees the box again; an earlier Jack of Diamonds tick does not come
    // back.
    Check4->setEnabled(!checked);
}

void frmStartup::DeckClick(int deck) {
    for (int i = 0; i < int(DeckPictures.size()); ++i)
        DeckPictures[i]->setVisible(i == deck);
}

void frmStartup::Label11Click() {
    QMessageBox::information(this, windowTitle(),
                             "Please use your installed Web browser to view this page.");
}

void frmStartup::done(int result) {
    // Leaving the dialog any other way than through the start button ends the program.
    QDialog::done(ExitOnUnload ? QDialog::Rejected : result);
}

void frmStartup::Command1Click() {
    ExitOnUnload = false;
    // Only an exact tick or an exact blank counts; a grey (partial) box leaves a value alone.
    if (Check1->checkState() == Qt::Checked) G.UseVidMem = true;
    if (Check1->checkState() == Qt::Unchecked) G.UseVidMem = false;
    if (Check2->checkState() == Qt::Unchecked) G.FullScreen = true;
    if (Check2->checkState() == Qt::Checked) G.FullScreen = false;
    for (int i = 0; i < int(DeckButtons.size()); ++i) {
        // Radio buttons with the same parent exclude each other, so at most one deck gets past
        // this line.
        if (!DeckButtons[i]->isChecked()) continue;
        G.DeckFolder = DeckChoices[i].Folder;
        G.ScreenModeName = DeckChoices[i].ScreenMode;
    }
    // A blank box stores nothing here, so G keeps the value it already had; TableInfo further down
    // is written both ways.
    if (Check5->checkState() == Qt::Checked) G.SlowerCardSpeed = true;
    if (Check6->checkState() == Qt::Checked) G.KoupesGame = true;
    // Must follow the deck, speed and Koupes settings, which it reads from G. The screen size in
    // DX is filled in only afterwards. The function has to be set: calling an empty std::function
    // throws.
    SetUpLayout();
    if (G.ScreenModeName == "800x600") {
        DX.ScreenWidth = 800;
        DX.ScreenHeight = 600;
    } else {
        DX.ScreenWidth = 1024;
        DX.ScreenHeight = 768;
    }
    // Check3 is the partnership box, so the standard game is its unticked case.
    if (Check3->checkState() == Qt::Unchecked) G.StandardGame = true;
    if (Check4->checkState() == Qt::Checked) G.JackOfDiamonds = true;
    G.TableInfo = CheckTableInfo->checkState() == Qt::Checked;
    if (ExpertBox->checkState() == Qt::Checked) G.ExpertPlayers = true;
    if (RotatePassBox->checkState() == Qt::Checked) G.RotatePass = true;
    if (HurryDealBox->checkState() == Qt::Checked) G.DealMayBeHurried = true;
    accept();
}

void frmStartup::ContinueClick() {
    // The saved match brings its own variant, whatever the boxes say.
    SavedMatch match;
    std::string why;
    // If the text does not parse, the boxes stay as they are, no match is handed to G here, and
    // the start below goes ahead all the same.
    if (ParseMatch(MatchToContinue, match, why)) {
        // Variant[i] belongs to VariantFlags[i], whose word selects the remembered box with the
        // same key. Such an entry must name a check box that exists in this dialog.
        for (std::size_t i = 0; i < match.Variant.size(); ++i)
            for (const RememberedBox& remembered : RememberedBoxes)
                if (std::string(remembered.Key) == VariantFlags[i].Word)
                    findChild<QCheckBox*>(remembered.Box)->setChecked(match.Variant[i]);
        G.MatchToContinue = MatchToContinue;
    }
    Command1Click();
}

Choices frmStartup::CurrentChoices() const {
    Choices choices;
    for (const RememberedBox& remembered : RememberedBoxes)
        if (const auto* box = findChild<QCheckBox*>(remembered.Box))
            choices[remembered.Key] = box->isChecked() ? "1" : "0";
    // The deck is kept by its folder and not by its position, so a choice still fits after the
    // deck table is reordered.
    for (int i = 0; i < int(DeckButtons.size()); ++i)
        if (DeckButtons[i]->isChecked()) choices[DeckKey] = DeckChoices[i].Folder;
    return choices;
}

void frmStartup::ApplyChoices(const Choices& choices) {
    for (const RememberedBox& remembered : RememberedBoxes) {
        auto* box = findChild<QCheckBox*>(remembered.Box);
        const auto choice = choices.find(remembered.Key);
        // A key that is absent leaves its box alone; a value other than "1" unticks it.
        if (box && choice != choices.end()) box->setChecked(choice->second == "1");
    }
    // A folder that no deck has changes nothing. Checking a button also swaps the sample picture,
    // through its toggled signal.
    if (const auto deck = choices.find(DeckKey); deck != choices.end())
        for (int i = 0; i < int(DeckButtons.size()); ++i)
            if (deck->second == DeckChoices[i].Folder) DeckButtons[i]->setChecked(true);
}

void frmStartup::OfferSavedMatch(const SavedMatchLook& look) {
    auto* start = findChild<QPushButton*>("Command1");
    if (look.Kind == SavedMatchLook::Found) {
        MatchToContinue = look.Text;
        // The start button makes room for the other.
        const QRect whole = start->geometry();
        constexpr int ContinueWidth = 140;
        auto* resume = new QPushButton("Continue the match", this);
        resume->setObjectName("ContinueMatch");
        resume->setGeometry(whole.x(), whole.y(), ContinueWidth, whole.height());
        // The right edge stays put: from x 120 and width 408, the new button takes 120 to 260, and
        // after a gap of 6 this one starts at 266 with width 262.
        start->setGeometry(whole.x() + ContinueWidth + 6, whole.y(),
                           whole.width() - ContinueWidth - 6, whole.height());
        // The whole sentence would not fit beside it.
        start->setText("I agree to the licence: a new match");
        start->setDefault(false);
        resume->setDefault(true);
        resume->setFocus();
        connect(resume, &QPushButton::clicked, this, &frmStartup::ContinueClick);
    }
    if (look.Kind == SavedMatchLook::Refused) {
        constexpr int NoticeHeight = 18;
        setFixedSize(width(), height() + NoticeHeight);
        auto* notice = new QLabel("The saved match could not be read (" +
                                      QString::fromStdString(look.Why) + "); a new match starts.",
                                  this);
        notice->setObjectName("MatchNotice");
        // Reaches back over the Exit button's column: x is 120 - 110 = 10 and the width 408 + 110
        // = 518, the full inner width. It lies in the 18 pixels just added to the height.
        notice->setGeometry(start->x() - 110, start->geometry().bottom() + 3, start->width() + 110,
                            NoticeHeight - 2);
    }
}

void frmStartup::AddStatisticsPage(const Statistics& statistics, const QString& problem) {
    StatisticsFrame = new StatisticsPage(statistics, problem, this);
    StatisticsFrame->setObjectName("StatisticsPage");
    StatisticsFrame->setGeometry(Frame1[0]->geometry());
    Tabs->addTab("Statistics");
    // A child made before the dialog is shown would appear along with it, so the new page has to
    // be hidden until its tab is chosen.
    show_tabs();
}
