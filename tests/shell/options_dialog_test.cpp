/*
 * Drives the start-up dialog as a player would, with clicks and keys sent to widgets found by
 * their object names, and checks what ends up in the global G and DX. The fixture resets both
 * globals and shows a new dialog; the start button then stores the choices and calls the layout
 * callback, which the fixture uses to copy the state at that moment into Seen. Comparing Seen with
 * the globals afterwards shows what is stored before the callback and what after it. Tests that
 * walk through a table of cases call SetUp again for each case.
 */
#include "message_box_catcher.h"
#include "platform/display_state.h"
#include "rules/game_state.h"
#include "shell/deck_choices.h"
#include "shell/options_dialog.h"
#include "text_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the table layout set-up could see of the options when the start button ran it.
struct LayoutView {
    // Counts the runs of the callback; the other fields hold what its latest run saw.
    int Calls = 0;
    std::string DeckFolder, ScreenModeName;
    bool SlowerCardSpeed = false, KoupesGame = false, FullScreen = false, UseVidMem = false;
    bool StandardGame = false, JackOfDiamonds = false;
    int ScreenWidth = 0;
};

// The members are public because the cases of one test leave the dialog through lambdas that take
// a reference to this class, and protected members could not be reached that way from the test's
// derived class.
class OptionsDialogTest : public ::testing::Test {
  public:
    // Also called by tests in the middle of a loop, to begin a case with fresh globals and an
    // untouched dialog. It does not reset Seen, so the call count runs on from one case to the
    // next.
    void SetUp() override {
        G = GameState{};
        DX = DisplayState{};
        // Stands in for the table layout set-up. It copies the values instead of keeping
        // references, because the dialog goes on writing to G and DX after it returns.
        Dialog = std::make_unique<frmStartup>([this] {
            ++Seen.Calls;
            Seen.DeckFolder = G.DeckFolder;
            Seen.ScreenModeName = G.ScreenModeName;
            Seen.SlowerCardSpeed = G.SlowerCardSpeed;
            Seen.KoupesGame = G.KoupesGame;
            Seen.FullScreen = G.FullScreen;
            Seen.UseVidMem = G.UseVidMem;
            Seen.StandardGame = G.StandardGame;
            Seen.JackOfDiamonds = G.JackOfDiamonds;
            Seen.ScreenWidth = DX.ScreenWidth;
        });
        Dialog->show();
    }

    // Searches the whole tree below the dialog by object name and type. A name that is not found
    // fails the test with that name in the message, and null is returned.
    template <typename T> T* Find(const char* name) {
        T* widget = Dialog->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The event goes straight to the button, so boxes of the Options page can be clicked while the
    // deck page is showing, as several tests do.
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    void Start() { Click("Command1"); }
    // isVisible is true only when the parents are visible too, so the dialog has to be on the
    // screen, which SetUp sees to. The result is in rising order and would list two pages if both
    // were showing.
    std::vector<int> VisiblePages() {
        std::vector<int> visible;
        for (int i = 0; i < 6; ++i)
            if (Find<QFrame>(("Frame1_" + std::to_string(i)).c_str())->isVisible())
                visible.push_back(i);
        return visible;
    }

    LayoutView Seen;
    std::unique_ptr<frmStartup> Dialog;
};

TEST_F(OptionsDialogTest, OpensOnTheDeckPageWithSixTabs) {
    EXPECT_EQ(Dialog->CurrentTab, 0);
    EXPECT_EQ(VisiblePages(), std::vector<int>{0});
    // Still true here; pressing the start button turns it to false, and that is how an unloading
    // after the start is told from leaving the program.
    EXPECT_TRUE(Dialog->ExitOnUnload);
    auto* tabs = Find<QTabBar>("Tabs");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    EXPECT_EQ(titles, QStringList({"Deck", "Keys", "Rules", "Credits", "Licence", "Options"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(OptionsDialogTest, ClickingATabShowsOnlyItsPage) {
    auto* tabs = Find<QTabBar>("Tabs");
    // No tab follows itself in this order and the first is not the one already open, so each click
    // has to change the page. Tab 0 comes last so that it too is reached from another page.
    for (int i : {3, 1, 5, 2, 4, 0}) {
        // The tab bar is a single widget, so a tab is chosen by clicking in the middle of its
        // rectangle.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        EXPECT_EQ(Dialog->CurrentTab, i);
        EXPECT_EQ(VisiblePages(), std::vector<int>{i}) << "after clicking tab " << i;
    }
}

TEST_F(OptionsDialogTest, ShowTabsFollowsCurrentTab) {
    // The field and the call belong together: show_tabs brings the page named by CurrentTab to the
    // front. Later tests open a page with this pair, without going through the tab bar.
    Dialog->CurrentTab = 4;
    Dialog->show_tabs();
    EXPECT_EQ(VisiblePages(), std::vector<int>{4});
}

TEST_F(OptionsDialogTest, TextsAreExact) {
    EXPECT_EQ(Dialog->windowTitle(), "Hearts");
    struct Case {
        const char* Name;
        const char* Text;
    };
    const Case buttons[] = {
        {"Command1", "I have read the licence terms and I agree, let's play!"},
        {"Command2", "Exit"},
        {"Check1", "Use VidMem"},
        {"Check2", "Windowed"},
        {"Check3", "Partneship Hearts"},
        {"Check4", "Jack of Diamonds"},
        {"Check5", "Slower card speed"},
        {"Check6", "Koupes Game"},
    };
    // The deck table holds the decks' texts (and its test the shipped decks' words). Qt, like
    // the toolkit the captions were written for, shows "&&" as one "&".
    std::vector<Case> allButtons(std::begin(buttons), std::end(buttons));
    // The deck buttons are checked against the table the program itself uses, so a new deck is
    // covered without a change here.
    for (const DeckChoice& deck : DeckChoices)
        allButtons.push_back({deck.Button, deck.Caption});
    for (const Case& c : allButtons) {
        auto* button = Find<QAbstractButton>(c.Name);
        // text() returns the caption as it was set, so a doubled ampersand is still doubled in
        // this comparison.
        EXPECT_EQ(button->text(), c.Text) << c.Name;
        // No stray single "&" turning part of a caption into a keyboard shortcut.
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << c.Name;
    }
    for (const DeckChoice& deck : DeckChoices) {
        // Each deck's description label is named after its button, as in Option2Description.
        const std::string name = std::string(deck.Button) + "Description";
        EXPECT_EQ(Find<QLabel>(name.c_str())->text(), deck.Description) << name;
    }
    const Case labels[] = {
        {"Check6Explanation",
         "Koupes is the Greek variant of Hearts (where it is always forbidden to lead with a "
         "point card -unless you have only point cards- and there is no initial card passing)"},
        {"Check5Explanation", "For slower card speed (smoother card animation) click on the check "
                              "box (requires faster computer)."},
        {"Check4Explanation",
         "Jack of Diamonds can be a bonus card, counting minus 10 points for the person taking "
         "it. To use this optional rule, click on the check box."},
        {"Check3Explanation", "To play a normal game of Hearts, leave this button unchecked. Click "
                              "on to play Partnership Hearts (four players in two teams)."},
        {"Label11", "https://www.pagat.com/reverse/hearts.html"},
        {"VersionLabel", "Version " HEARTS_VERSION_TEXT},
        {"RequiresLabel", "Requires SDL 2.0 or above"},
    };
    for (const Case& c : labels)
        EXPECT_EQ(Find<QLabel>(c.Name)->text(), c.Text) << c.Name;
    EXPECT_TRUE(Find<QLabel>("RequiresLabel")->toolTip().contains("libsdl"));

    QStringList keys;
    // The labels are collected in the order they were added to the page, so the comparison fixes
    // the order of the paragraphs as well as their words.
    for (auto* label : Find<QFrame>("Frame1_1")->findChildren<QLabel*>())
        keys << label->text();
    EXPECT_EQ(keys, QStringList({
                        "Pressing the key R before playing your first card, it Re-orders your "
                        "cards in hand.",
                        "To pass cards: Lect-click on the cards you want to pass to select them. "
                        "Right-click to de-select them. To drop a card: Left-click on the card "
                        "you want to drop.",
                        "Pressing the key P at any time pauses the game. Press again to resume.",
                        "Left and Right move the yellow frame along your cards; Space or Enter "
                        "acts as a left-click on the framed card, Backspace as a right-click. R "
                        "also takes back every pass mark.",
                        "While the cards are dealt, a left-click, Space or Enter deals them at "
                        "once. Alt+Enter switches between full screen and a window.",
                        "Pressing the key U (or Ctrl+Z) takes back your last card or pass mark "
                        "until the trick is gathered.",
                        "Pressing the key H frames the card the expert would play, or the next "
                        "card it would pass.",
                        "Use the ESCAPE key to exit the game.",
                    }));
    EXPECT_EQ(Find<QFrame>("Frame1_3")->findChildren<QLabel*>().size(), 7);
}

TEST_F(OptionsDialogTest, SizesAndColours) {
    EXPECT_EQ(Dialog->size(), QSize(538, 562));
    EXPECT_EQ(Dialog->palette().color(QPalette::Window), QColor(192, 192, 192));
    // The six pages share one size, so changing tabs does not move what lies around them.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Find<QFrame>(("Frame1_" + std::to_string(i)).c_str())->size(), QSize(501, 181));
    EXPECT_EQ(Find<QLabel>("banner.png")->size(), QSize(518, 263));
    EXPECT_TRUE(Find<QPushButton>("Command1")->isDefault());
    EXPECT_FALSE(Find<QCheckBox>("Check1")->isVisible());
    EXPECT_FALSE(Find<QCheckBox>("Check2")->isVisible());
}

TEST_F(OptionsDialogTest, NoTextIsCutOff) {
    for (int tab = 0; tab < 6; ++tab) {
        Dialog->CurrentTab = tab;
        Dialog->show_tabs();
        // Comparing with an empty list, not just counting, makes a failure print the texts that do
        // not fit. Each page is opened first, so its texts are measured while it is showing.
        EXPECT_EQ(TextsCutOff(Dialog.get()), QStringList()) << "on tab " << tab;
    }
}

TEST_F(OptionsDialogTest, StartingUntouchedGivesTheDefaults) {
    Start();
    // The dialog's result tells the caller to go on with the game; the other ways out give
    // Rejected.
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(Dialog->ExitOnUnload);
    EXPECT_TRUE(G.StandardGame);
    EXPECT_FALSE(G.KoupesGame);
    EXPECT_FALSE(G.JackOfDiamonds);
    EXPECT_FALSE(G.SlowerCardSpeed);
    EXPECT_EQ(G.DeckFolder, "Royal");
    EXPECT_EQ(G.ScreenModeName, "800x600");
    EXPECT_EQ(DX.ScreenWidth, 800);
    EXPECT_EQ(DX.ScreenHeight, 600);
    EXPECT_TRUE(G.FullScreen);
    EXPECT_FALSE(G.UseVidMem);
    // One press of the start button lays the table out exactly once.
    EXPECT_EQ(Seen.Calls, 1);
}

TEST_F(OptionsDialogTest, EachDeckButtonChoosesItsDeckScreenAndPicture) {
    // Each deck of the table in turn, the default one last, after a click on another.
    std::vector<const DeckChoice*> decks;
    for (const DeckChoice& deck : DeckChoices)
        decks.push_back(&deck);
    // Moves the first deck to the end: 0, 1, 2, 3 becomes 1, 2, 3, 0.
    std::rotate(decks.begin(), decks.begin() + 1, decks.end());
    for (const DeckChoice* c : decks) {
        SetUp();
        // The first deck is chosen when the dialog opens, so clicking it at once would prove
        // nothing. Another deck is clicked before it, and the click under test has to bring the
        // first one back.
        if (c == &DeckChoices[0]) Click(DeckChoices[1].Button); // move away from the default
        Click(c->Button);
        // Looks at the pictures of all the decks, so the one of the deck chosen before must have
        // been hidden.
        for (const DeckChoice& other : DeckChoices)
            EXPECT_EQ(Find<QLabel>(other.Picture)->isVisible(), &other == c)
                << c->Button << " " << other.Picture;
        Start();
        // A deck whose mode is not 800x600 is expected to play on 1024x768.
        const bool smallTable = std::string(c->ScreenMode) == "800x600";
        EXPECT_EQ(G.DeckFolder, c->Folder) << c->Button;
        EXPECT_EQ(G.ScreenModeName, c->ScreenMode) << c->Button;
        EXPECT_EQ(DX.ScreenWidth, smallTable ? 800 : 1024) << c->Button;
        EXPECT_EQ(DX.ScreenHeight, smallTable ? 600 : 768) << c->Button;
    }
}

TEST_F(OptionsDialogTest, KoupesClearsAndLocksTheJackOfDiamonds) {
    auto* jack = Find<QCheckBox>("Check4");
    Click("Check4");
    ASSERT_TRUE(jack->isChecked());
    // Ticking Koupes does two things to the jack's box: it removes the tick and disables the box.
    Click("Check6");
    EXPECT_FALSE(jack->isChecked());
    EXPECT_FALSE(jack->isEnabled());
    Click("Check4"); // a disabled box ignores the click
    EXPECT_FALSE(jack->isChecked());
    Click("Check6");
    // Unticking Koupes gives the box back but not the tick it had before, so the player has to
    // choose the jack again.
    EXPECT_TRUE(jack->isEnabled());
    EXPECT_FALSE(jack->isChecked());
}

TEST_F(OptionsDialogTest, JackThenKoupesStartsWithoutTheJack) {
    Click("Check4");
    Click("Check6");
    // The test above looks at the boxes; this one makes sure the flags stored in G agree with
    // them.
    Start();
    EXPECT_TRUE(G.KoupesGame);
    EXPECT_FALSE(G.JackOfDiamonds);
}

TEST_F(OptionsDialogTest, RuleAndSpeedBoxesSetTheirFlags) {
    struct Case {
        std::vector<const char*> Ticked;
        // Standard is the opposite of the partnership box: the rows with Check3 expect false, the
        // others true, whatever else is ticked.
        bool Koupes, Slower, Standard, Jack;
    };
    const Case cases[] = {
        {{"Check5"}, false, true, true, false},
        {{"Check3"}, false, false, false, false},
        {{"Check4"}, false, false, true, true},
        {{"Check6", "Check3"}, true, false, false, false},
        {{"Check5", "Check4", "Check3"}, false, true, false, true},
    };
    for (const Case& c : cases) {
        // A fresh dialog is needed because a click toggles: a box left ticked by the row before
        // would be unticked.
        SetUp();
        Dialog->CurrentTab = 5; // the boxes are clicked where the player sees them
        Dialog->show_tabs();
        for (const char* box : c.Ticked)
            Click(box);
        Start();
        EXPECT_EQ(G.KoupesGame, c.Koupes);
        EXPECT_EQ(G.SlowerCardSpeed, c.Slower);
        EXPECT_EQ(G.StandardGame, c.Standard);
        EXPECT_EQ(G.JackOfDiamonds, c.Jack);
    }
}

// The layout set-up reads the deck, the speed and the variant, so those are stored before it
// runs; the screen size and the remaining rules follow after it.
// The command line's choices are set as clicks would set them; Koupes still takes the jack.
TEST_F(OptionsDialogTest, TheCommandLinesChoicesAreSetBeforeTheDialogShows) {
    // Both Koupes and the jack are asked for on purpose, to see which one gives way.
    Dialog->Preselect({.Window = true,
                       .Deck = 3,
                       .Koupes = true,
                       .JackOfDiamonds = true,
                       .Partnership = true,
                       .SlowerCardSpeed = true});
    // The numbers in the button names do not follow the order of the decks: Option1 is the button
    // of deck 3, Alten.
    EXPECT_TRUE(Find<QRadioButton>("Option1")->isChecked());
    // Koupes has locked the jack's box, just as it does after a click.
    EXPECT_FALSE(Find<QCheckBox>("Check4")->isEnabled());
    Start();
    EXPECT_FALSE(Seen.FullScreen);
    EXPECT_EQ(Seen.DeckFolder, "Alten");
    // Alten is one of the decks for the larger screen, so the width is 1024 and not the default
    // 800.
    EXPECT_EQ(DX.ScreenWidth, 1024);
    EXPECT_TRUE(Seen.KoupesGame);
    EXPECT_FALSE(Seen.JackOfDiamonds);
    EXPECT_FALSE(Seen.StandardGame);
    EXPECT_TRUE(Seen.SlowerCardSpeed);
}

TEST_F(OptionsDialogTest, LayoutRunsBetweenTheDeckAndTheScreenSize) {
    // None of these three choices is the default, so the values seen by the callback can only come
    // from this dialog.
    Click("Option2");
    Click("Check5");
    Click("Check6");
    Start();
    // Stops the test here if the callback did not run exactly once, since the checks on Seen would
    // then mean nothing.
    ASSERT_EQ(Seen.Calls, 1);
    EXPECT_EQ(Seen.DeckFolder, "Roya2");
    EXPECT_EQ(Seen.ScreenModeName, "800x600");
    EXPECT_TRUE(Seen.SlowerCardSpeed);
    EXPECT_TRUE(Seen.KoupesGame);
    EXPECT_TRUE(Seen.FullScreen);
    // SetUp cleared DX and the width is not stored until the callback has returned, so it sees 0
    // where the last check finds 800.
    EXPECT_EQ(Seen.ScreenWidth, 0);
    // The partnership choice is also stored late: the callback still sees the value from the reset
    // state, and the next line finds the final one.
    EXPECT_FALSE(Seen.StandardGame);
    EXPECT_TRUE(G.StandardGame);
    EXPECT_EQ(DX.ScreenWidth, 800);
}

TEST_F(OptionsDialogTest, GreyDisplayBoxesLeaveTheirOptionsAlone) {
    // Both values are the opposite of what an untouched start stores (full screen on, video memory
    // off), so the test would notice if the start button wrote to them.
    G.FullScreen = false;
    G.UseVidMem = true;
    for (const char* name : {"Check1", "Check2"}) {
        auto* box = Find<QCheckBox>(name);
        // The third state, neither ticked nor unticked, means leave the option as it is. It is set
        // directly because these two boxes are not shown and no click could bring them there.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    Start();
    EXPECT_FALSE(G.FullScreen);
    EXPECT_TRUE(G.UseVidMem);
}

TEST_F(OptionsDialogTest, EveryWayOutButTheStartButtonEndsTheProgram) {
    struct Case {
        const char* Way;
        // Takes the fixture as an argument, so it acts on the dialog that SetUp has just made for
        // this case.
        std::function<void(OptionsDialogTest&)> Leave;
    };
    // The last row calls accept() directly: even that counts as leaving, because only the start
    // button may give an accepted result.
    const Case cases[] = {
        {"close button", [](OptionsDialogTest& t) { t.Dialog->close(); }},
        {"Exit", [](OptionsDialogTest& t) { t.Click("Command2"); }},
        {"Escape", [](OptionsDialogTest& t) { QTest::keyClick(t.Dialog.get(), Qt::Key_Escape); }},
        {"accept", [](OptionsDialogTest& t) { t.Dialog->accept(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.Leave(*this);
        EXPECT_FALSE(Dialog->isVisible()) << c.Way;
        EXPECT_EQ(Dialog->result(), QDialog::Rejected) << c.Way;
        // Seen is not reset between the cases, so a single layout run in an earlier case would
        // fail the later ones too.
        EXPECT_EQ(Seen.Calls, 0) << c.Way;
        EXPECT_EQ(G.DeckFolder, "") << c.Way;
    }
}

TEST_F(OptionsDialogTest, EnterStartsTheGameWhereverTheFocusIs) {
    struct Case {
        const char* Focus; // nullptr: wherever the dialog puts it when it opens
        int Tab;
    };
    // Covers a radio button, a text view and a check box, widgets that could each keep the Enter
    // key for themselves.
    const Case cases[] = {{nullptr, 0}, {"Option2", 0}, {"RulesText", 2}, {"Check5", 5}};
    for (const Case& c : cases) {
        SetUp();
        Dialog->CurrentTab = c.Tab;
        Dialog->show_tabs();
        Dialog->activateWindow();
        // Keyboard focus exists only in the active window, so the test waits for the window system
        // to activate the dialog and stops if it never does.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
        if (c.Focus) Find<QWidget>(c.Focus)->setFocus();
        // The key goes to the widget that has the focus, as a real one would, and to the dialog
        // itself when none has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Dialog.get();
        QTest::keyClick(target, Qt::Key_Return);
        const char* where = c.Focus ? c.Focus : "first focus";
        EXPECT_EQ(Dialog->result(), QDialog::Accepted) << where;
        EXPECT_EQ(G.DeckFolder, "Royal") << where; // focus alone chooses no deck
    }
    // Once started, the game's own unloading of the dialog does not end the program.
    Dialog->close();
    // Before the start, closing gave Rejected. After it the accepted result has to survive, or the
    // game would take its own clean-up for the player leaving.
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
}

TEST_F(OptionsDialogTest, TheRulesLinkOnlyShowsAMessage) {
    Dialog->CurrentTab = 2;
    Dialog->show_tabs();
    // Has to exist before the click: the message box opens inside the click and holds it until the
    // catcher's timer closes the box.
    MessageBoxCatcher boxes;
    QTest::mouseClick(Find<QLabel>("Label11"), Qt::LeftButton);
    EXPECT_EQ(boxes.Count, 1);
    EXPECT_EQ(boxes.Text, "Please use your installed Web browser to view this page.");
    EXPECT_EQ(boxes.Title, "Hearts");
    EXPECT_EQ(boxes.Icon, QMessageBox::Information);
    // Following the link closes only the message, not the dialog behind it.
    EXPECT_TRUE(Dialog->isVisible());
}

TEST_F(OptionsDialogTest, PicturesOrPlainFrames) {
    // The banner is named after its picture file and belongs to no deck, so it is added by hand to
    // the pictures from the deck table.
    std::vector<const char*> names = {"banner.png"};
    for (const DeckChoice& deck : DeckChoices)
        names.push_back(deck.Picture);
    for (const char* name : names) {
        auto* picture = Find<QLabel>(name);
#ifdef HEARTS_DIALOG_PICTURES
        // With pictures built in, each one fills its label pixel for pixel and needs no scaling.
        EXPECT_FALSE(picture->pixmap().isNull()) << name;
        EXPECT_EQ(picture->pixmap().size(), picture->size()) << name;
#else
        // Without them the label keeps a frame, so its place in the dialog can still be seen.
        EXPECT_TRUE(picture->pixmap().isNull()) << name;
        EXPECT_NE(picture->frameShape(), QFrame::NoFrame) << name;
#endif
    }
    // The labels have the size given in the deck table in both builds, so the layout does not
    // depend on the pictures being there.
    for (const DeckChoice& deck : DeckChoices)
        EXPECT_EQ(Find<QLabel>(deck.Picture)->size(), QSize(deck.PictureWidth, deck.PictureHeight))
            << deck.Picture;
}

// The names and scores on the table are on unless the box or the command line turns them off.
TEST_F(OptionsDialogTest, TheTableShowsNamesAndScoresUnlessTurnedOff) {
    struct Case {
        const char* Name;
        // Plain is the command line's choice, made before the click; Untick is the player's click
        // on the box, which starts out ticked.
        bool Plain;
        bool Untick;
        bool Shown;
    };
    const Case cases[] = {
        {"untouched", false, false, true},
        {"box unticked", false, true, false},
        {"--plain-table", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        EXPECT_EQ(Find<QCheckBox>("CheckTableInfo")->text(), "Show names and scores on the table");
        // With Plain false this hands over default options, which must leave the box ticked.
        Dialog->Preselect({.PlainTable = c.Plain});
        if (c.Untick) Click("CheckTableInfo");
        Start();
        EXPECT_EQ(G.TableInfo, c.Shown);
    }
}

} // namespace

namespace {

// The rotating pass is a choice of its own: off unless ticked on the Options page or asked for
// on the command line, and independent of the rule boxes beside it.
TEST_F(OptionsDialogTest, TheRotatingPassIsOffUnlessChosen) {
    struct Case {
        const char* Name;
        // The boxes to click, in this order. A click toggles, so naming a box that the command
        // line has ticked takes the tick away again.
        std::vector<const char*> Ticked;
        LaunchOptions Preselected;
        bool Rotate;
    };
    const Case cases[] = {
        {"untouched", {}, {}, false},
        {"ticked", {"RotatePassBox"}, {}, true},
        {"ticked with the other rules", {"Check6", "Check4", "Check3", "RotatePassBox"}, {}, true},
        {"the other rules alone", {"Check5", "Check4", "Check3"}, {}, false},
        {"from the command line", {}, {.RotatePass = true}, true},
        {"from the command line, then taken back", {"RotatePassBox"}, {.RotatePass = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        // Comes before the clicks, as the command line is read before the player sees the dialog.
        // In the last row it ticks the box and the click unticks it, which gives false.
        Dialog->Preselect(c.Preselected);
        Dialog->CurrentTab = 5;
        Dialog->show_tabs();
        EXPECT_EQ(Find<QCheckBox>("RotatePassBox")->text(), "Pass left, right, across, then hold");
        for (const char* box : c.Ticked)
            Click(box);
        Start();
        EXPECT_EQ(G.RotatePass, c.Rotate);
    }
}

// A click hurries the deal unless the player unticks the box or asks to watch the deal; the
// state's own default (no dialog) leaves it off.
TEST_F(OptionsDialogTest, DealingAtAClickIsOnUnlessTakenAway) {
    EXPECT_FALSE(GameState{}.DealMayBeHurried);
    const struct {
        const char* Name;
        // Really one click on the box, whichever way it stands: from the ticked default it ends
        // unticked, but after --watch-deal it starts unticked and ends ticked, so the last row
        // expects true.
        bool Untick;
        LaunchOptions Preselected;
        bool Hurried;
    } cases[] = {
        {"untouched", false, {}, true},
        {"unticked", true, {}, false},
        {"--watch-deal", false, {.WatchDeal = true}, false},
        {"--watch-deal, then ticked again", true, {.WatchDeal = true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Dialog->Preselect(c.Preselected);
        Dialog->CurrentTab = 5;
        Dialog->show_tabs();
        EXPECT_EQ(Find<QCheckBox>("HurryDealBox")->text(), "Deal at a click");
        if (c.Untick) Click("HurryDealBox");
        Start();
        EXPECT_EQ(G.DealMayBeHurried, c.Hurried);
    }
}

} // namespace

namespace {

// WCAG's relative luminance of an sRGB colour.
double Luminance(QColor c) {
    // Undoes the sRGB curve for one channel, with a straight line near black and a power above it.
    // The page's grey, 192, becomes 0.753 and then about 0.527.
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1, black gives 0 and a grey gives the value of its
    // single channel.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(QColor a, QColor b) {
    // The lighter colour goes on top, so the order of the arguments does not matter and the ratio
    // runs from 1 for equal colours to 21 for black on white. The 0.05 also keeps black from
    // dividing by zero.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A greyed caption is still read: its darkest pixels, the letters' strokes, stand out from the
// page at least 3:1, enabled or not.
TEST_F(OptionsDialogTest, GreyedCaptionsStayLegible) {
    Dialog->CurrentTab = 5;
    Dialog->show_tabs();
    Click("Check6"); // Koupes takes the Jack of Diamonds away
    auto* jack = Find<QCheckBox>("Check4");
    ASSERT_FALSE(jack->isEnabled());
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        // Set directly on the box, so the same caption is measured in both states while the Koupes
        // tick stays as it is.
        jack->setEnabled(enabled);
        const QImage picture = jack->grab().toImage();
        // The caption alone, right of the box's indicator.
        QStyleOptionButton option;
        // Fills in the size, state and font of the real box, which the style needs to work out
        // where the caption begins.
        option.initFrom(jack);
        option.text = jack->text();
        const int captionLeft =
            jack->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, jack).left();
        // Starts from the lightest colour there is, so the first darker pixel replaces it. The
        // indicator is left out of the search because its outline could be darker than the letters
        // and hide a caption that is too pale.
        QColor darkest = Qt::white;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = captionLeft; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (Luminance(c) < Luminance(darkest)) darkest = c;
            }
        // The second colour is the dialog's background. Its luminance of 0.527 means that a grey
        // of 105 just passes, with about 3.02, and one of 106 fails, with about 2.97.
        EXPECT_GE(Contrast(darkest, QColor(192, 192, 192)), 3.0) << darkest.name().toStdString();
    }
}

} // namespace
