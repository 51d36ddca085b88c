// How frmStartup is put together: the header above the tabs, the six tab pages and the buttons.

#include "shell/clickable_label.h"
#include "shell/deck_choices.h"
#include "shell/dialog_pictures.h"
#include "shell/options_dialog.h"
#include "shell/options_dialog_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Where the pieces sit in the 538 x 562 dialog.
constexpr int Margin = 10;
// 538 - 20 = 518, which is also the width of the banner picture.
constexpr int InnerWidth = 538 - 2 * Margin;
constexpr int BannerTop = 6;
// The tops build on each other: 6 + 263 + 3 = 272 here, 289 for the version line and 308 for the
// tabs. The 263 is the banner's height, so a banner of another height needs a change here and in
// BuildHeader.
constexpr int NoticeTop = BannerTop + 263 + 3;
constexpr int VersionTop = NoticeTop + 17;
constexpr int TabsTop = VersionTop + 19;
constexpr int PageWidth = 501;
constexpr int PageHeight = 181;
// Fixed from the bottom, not derived from the rows above: 529 + 27 = 556 leaves 6 pixels of the
// dialog's 562. The tab pane takes whatever lies between.
constexpr int ButtonsTop = 529;
constexpr int ButtonHeight = 27;

// Box becomes the check box's object name, and findChild looks boxes up by such names, so renaming
// one can cut it off from the remembered options.
struct RuleOption {
    const char* Box;
    const char* Caption;
    const char* Explanation;
};

// The order is that of the rows on the Options page and must match the array of box pointers in
// BuildOptionsPage, which is read with the same index.
constexpr RuleOption RuleOptions[] = {
    {"Check6", "Koupes Game",
     "Koupes is the Greek variant of Hearts (where it is always forbidden to lead with a point "
     "card -unless you have only point cards- and there is no initial card passing)"},
    {"Check5", "Slower card speed",
     "For slower card speed (smoother card animation) click on the check box (requires faster "
     "computer)."},
    {"Check4", "Jack of Diamonds",
     "Jack of Diamonds can be a bonus card, counting minus 10 points for the person taking it. To "
     "use this optional rule, click on the check box."},
    {"Check3", "Partneship Hearts",
     "To play a normal game of Hearts, leave this button unchecked. Click on to play Partnership "
     "Hearts (four players in two teams)."},
};

// Each entry becomes one label. Neighbouring literals without a comma between them join into a
// single entry, so a lost comma merges two hints.
constexpr const char* KeyTexts[] = {
    "Pressing the key R before playing your first card, it Re-orders your cards in hand.",
    ("To pass cards: Lect-click on the cards you want to pass to select them. Right-click to "
     "de-select them. To drop a card: Left-click on the card you want to drop."),
    "Pressing the key P at any time pauses the game. Press again to resume.",
    "Left and Right move the yellow frame along your cards; Space or Enter acts as a left-click "
    "on the framed card, Backspace as a right-click. R also takes back every pass mark.",
    "While the cards are dealt, a left-click, Space or Enter deals them at once. Alt+Enter "
    "switches between full screen and a window.",
    "Pressing the key U (or Ctrl+Z) takes back your last card or pass mark until the trick is "
    "gathered.",
    "Pressing the key H frames the card the expert would play, or the next card it would pass.",
    "Use the ESCAPE key to exit the game.",
};

// The column of the sample cards is as wide as the widest of them.
int WidestDeckPicture() {
    // Starting from 0 means an empty deck table would give a width of 0.
    int widest = 0;
    for (const DeckChoice& deck : DeckChoices)
        widest = std::max(widest, deck.PictureWidth);
    return widest;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // With wrapping on, the height a label needs depends on the width its layout gives it, so long
    // texts grow downwards instead of widening the page.
    label->setWordWrap(true);
    return label;
}

// A scrollable, read-only text box with the given background.
QTextBrowser* TextBox(const QString& html, QColor background, QWidget* parent) {
    auto* box = new QTextBrowser(parent);
    // A click on a link in the text neither replaces the shown text nor opens anything.
    box->setOpenLinks(false);
    box->setHtml(html);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, background);
    // The text colour is set together with the background, so the text stays readable on these
    // light colours even when the desktop's palette has light text.
    colours.setColor(QPalette::Text, Qt::black);
    box->setPalette(colours);
    return box;
}

} // namespace

void frmStartup::BuildHeader() {
    MakePictureLabel("banner.png", QSize(518, 263), this)->move(Margin, BannerTop);

    auto* notice = new QLabel(NoticeText(), this);
    notice->setObjectName("Notice");
    notice->setAlignment(Qt::AlignCenter);
    notice->setGeometry(Margin, NoticeTop, InnerWidth, 16);

    // Each arg() fills the lowest-numbered marker still left, so the calls must stay in the order
    // major, minor, patch.
    auto* version = new QLabel(QString("Version %1.%2.%3")
                                   .arg(HEARTS_VERSION_MAJOR)
                                   .arg(HEARTS_VERSION_MINOR)
                                   .arg(HEARTS_VERSION_PATCH),
                               this);
    version->setObjectName("VersionLabel");
    version->setGeometry(Margin, VersionTop, InnerWidth / 2, 16);

    auto* needs = new QLabel(RequiresText(), this);
    needs->setObjectName("RequiresLabel");
    needs->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    needs->setToolTip(RequiresToolTip());
    // The two halves of 259 pixels meet at x 269, so this line and the version share one row
    // without overlapping.
    needs->setGeometry(Margin + InnerWidth / 2, VersionTop, InnerWidth / 2, 16);
}

void frmStartup::BuildTabs() {
    Tabs = new QTabBar(this);
    Tabs->setObjectName("Tabs");
    Tabs->setDrawBase(false);
    for (const char* title : {"Deck", "Keys", "Rules", "Credits", "Licence", "Options"})
        Tabs->addTab(title);
    // The height follows the dialog's font, so the constructor has to set the small font before it
    // calls this method.
    const int tabHeight = Tabs->sizeHint().height();
    Tabs->setGeometry(Margin, TabsTop, InnerWidth, tabHeight);

    // The pane under the tabs; every page lies over the same spot of it and show_tabs lets one
    // of them through.
    auto* pane = new QFrame(this);
    pane->setObjectName("TabPane");
    pane->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // One pixel of overlap joins the pane to the tabs. With a tab height of 24, for example, the
    // pane starts at 308 + 24 - 1 = 331 and is 529 - 6 - 331 = 192 high.
    const int paneTop = TabsTop + tabHeight - 1;
    pane->setGeometry(Margin, paneTop, InnerWidth, ButtonsTop - 6 - paneTop);
    // The pane was created after the tab bar and would cover its lower edge; lowering it lets the
    // tabs draw over the seam.
    pane->lower();

    // The index of a page is the index of its tab, so these lines must keep the order of the
    // titles above.
    Frame1[0] = BuildDeckPage();
    Frame1[1] = BuildKeysPage();
    Frame1[2] = BuildRulesPage();
    Frame1[3] = BuildCreditsPage();
    Frame1[4] = BuildLicencePage();
    Frame1[5] = BuildOptionsPage();
    // Centres the page in the pane: 10 + (518 - 501) / 2 = 18, as the integer division drops the
    // half pixel.
    const int pageLeft = Margin + (InnerWidth - PageWidth) / 2;
    const int pageTop = paneTop + (pane->height() - PageHeight) / 2;
    for (QFrame* page : Frame1)
        page->setGeometry(pageLeft, pageTop, PageWidth, PageHeight);

    // Connected only now because adding the first tab already emits currentChanged. TabClick would
    // then call show_tabs while the pointers in Frame1 are still null.
    connect(Tabs, &QTabBar::currentChanged, this, &frmStartup::TabClick);
}

// Makes an empty page as a child of the dialog, which deletes it. It has no position yet:
// BuildTabs places the pages once they are all built.
QFrame* frmStartup::NewPage(int index) {
    auto* page = new QFrame(this);
    page->setObjectName(QString("Frame1_%1").arg(index));
    page->setProperty("Frame1", index);
    return page;
}

namespace {

// A page whose lines may outgrow it: they lie on a sheet that scrolls inside the page, so every
// line is whole and the ones below are a scroll away.
QWidget* ScrolledSheet(QFrame* page) {
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(page->objectName() + "Scroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet takes the width of the view, so the wrapped labels break at the visible edge; with
    // the horizontal bar off, anything wider could not be reached.
    scroll->setWidgetResizable(true);
    auto* sheet = new QWidget;
    sheet->setObjectName(page->objectName() + "Sheet");
    // The scroll area takes ownership of the sheet, which was made without a parent.
    scroll->setWidget(sheet);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which switches the sheet's background filling on. With both
    // off, the grey of the dialog shows through.
    sheet->setAutoFillBackground(false);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroll);
    return sheet;
}

} // namespace

QFrame* frmStartup::BuildDeckPage() {
    QFrame* page = NewPage(0);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < int(DeckChoices.size()); ++i) {
        const DeckChoice& deck = DeckChoices[i];
        DeckButtons[i] = new QRadioButton(deck.Caption, page);
        DeckButtons[i]->setObjectName(deck.Button);
        auto* description = new QLabel(deck.Description, page);
        description->setObjectName(QString(deck.Button) + "Description");
        description->setIndent(22);
        // A deck takes two rows, the button above its description: deck 0 has rows 0 and 1, deck 1
        // has rows 2 and 3.
        grid->addWidget(DeckButtons[i], 2 * i, 0);
        grid->addWidget(description, 2 * i + 1, 0, Qt::AlignTop);

        DeckPictures[i] =
            MakePictureLabel(deck.Picture, QSize(deck.PictureWidth, deck.PictureHeight), page);
        // The pictures all share one cell that spans every row; DeckClick keeps a single one
        // visible.
        grid->addWidget(DeckPictures[i], 0, 1, 2 * int(DeckChoices.size()), 1, Qt::AlignCenter);
        connect(DeckButtons[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Changing decks emits toggled twice, once for the button going off and once for the
            // one going on; only the latter picks the picture.
            if (on) DeckClick(i);
        });
    }
    grid->setColumnStretch(0, 1);
    // A hidden picture takes no room in the layout, so without this minimum the column would
    // change width from deck to deck.
    grid->setColumnMinimumWidth(1, WidestDeckPicture());
    // Must wait until the loop is done: the toggled signal runs DeckClick, which touches every
    // picture, and the later ones would still be null. The table needs at least one deck.
    DeckButtons[0]->setChecked(true);
    DeckClick(0);
    return page;
}

QFrame* frmStartup::BuildKeysPage() {
    QFrame* page = NewPage(1);
    QWidget* sheet = ScrolledSheet(page);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(2);
    for (const char* text : KeyTexts)
        column->addWidget(WrappedLabel(text, sheet));
    // Takes up spare height, so that the lines stay together at the top when they do not fill the
    // page.
    column->addStretch(1);
    return page;
}

QFrame* frmStartup::BuildRulesPage() {
    QFrame* page = NewPage(2);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    QTextBrowser* rules = TextBox(RulesText(), QColor(255, 255, 225), page);
    rules->setObjectName("RulesText");
    // The stretch of 1 gives the text box all the spare height and leaves the row with the link at
    // its natural size.
    column->addWidget(rules, 1);

    auto* source = new QHBoxLayout;
    source->addWidget(new QLabel(RulesSourceNote(), page));
    auto* link = new ClickableLabel(RulesAddress(), page);
    link->setObjectName("Label11");
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &ClickableLabel::clicked, this, &frmStartup::Label11Click);
    source->addWidget(link);
    source->addStretch(1);
    // Hands the row, created without a parent, over to the column, which then owns it.
    column->addLayout(source);
    return page;
}

QFrame* frmStartup::BuildCreditsPage() {
    QFrame* page = NewPage(3);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 6, 8, 6);
    // These labels do not wrap, so a line has to fit the 501 - 16 = 485 pixels between the
    // margins.
    for (const QString& line : CreditLines())
        column->addWidget(new QLabel(line, page));
    return page;
}

QFrame* frmStartup::BuildLicencePage() {
    QFrame* page = NewPage(4);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    QTextBrowser* licence = TextBox(LicenceText(), Qt::white, page);
    licence->setObjectName("LicenceText");
    column->addWidget(licence);
    return page;
}

QFrame* frmStartup::BuildOptionsPage() {
    QFrame* page = NewPage(5);
    QWidget* sheet = ScrolledSheet(page);
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(3);
    // Pointers to the member pointers, so the loop can fill the members themselves. Entry i goes
    // with RuleOptions[i]: entry 0 is Check6, the Koupes box. A new rule needs an entry in both
    // lists.
    std::array<QCheckBox**, 4> boxes{&Check6, &Check5, &Check4, &Check3};
    for (int i = 0; i < int(boxes.size()); ++i) {
        auto* box = new QCheckBox(RuleOptions[i].Caption, sheet);
        box->setObjectName(RuleOptions[i].Box);
        *boxes[i] = box;
        auto* explanation = WrappedLabel(RuleOptions[i].Explanation, sheet);
        explanation->setObjectName(QString(RuleOptions[i].Box) + "Explanation");
        grid->addWidget(box, i, 0, Qt::AlignTop);
        grid->addWidget(explanation, i, 1, Qt::AlignTop);
    }
    // The game's own choices, two to a line below the rules; they explain themselves on hovering.
    CheckTableInfo = new QCheckBox("Show names and scores on the table", sheet);
    CheckTableInfo->setObjectName("CheckTableInfo");
    // On unless something clears it later, which is why Preselect can only untick this box, as
    // with HurryDealBox.
    CheckTableInfo->setChecked(true);
    CheckTableInfo->setToolTip("Each seat's name, match total and points of the deal beside its "
                               "cards, whose turn it is, where the pass goes and why a card "
                               "cannot be played.");
    ExpertBox = new QCheckBox("Expert computer players", sheet);
    ExpertBox->setObjectName("ExpertPlayers");
    ExpertBox->setToolTip("The three computer players search every card and pass by playing "
                          "the deal out many times.");
    RotatePassBox = new QCheckBox("Pass left, right, across, then hold", sheet);
    RotatePassBox->setObjectName("RotatePassBox");
    RotatePassBox->setToolTip("The three cards go left in the first deal, right in the second and "
                              "across in the third; in the fourth nobody passes. Then again "
                              "(Koupes never passes).");
    HurryDealBox = new QCheckBox("Deal at a click", sheet);
    HurryDealBox->setObjectName("HurryDealBox");
    HurryDealBox->setChecked(true);
    HurryDealBox->setToolTip("While the cards are dealt, a left click, Space or Enter puts them "
                             "all in the hands at once. Unchecked, every card flies.");
    auto* ownChoices = new QGridLayout;
    ownChoices->addWidget(CheckTableInfo, 0, 0);
    ownChoices->addWidget(ExpertBox, 0, 1);
    ownChoices->addWidget(RotatePassBox, 1, 0);
    ownChoices->addWidget(HurryDealBox, 1, 1);
    // The empty third column takes the spare width and keeps the two columns of boxes side by side
    // at the left.
    ownChoices->setColumnStretch(2, 1);
    // The four rules use rows 0 to 3, so these boxes go in row 4 across both columns; the stretch
    // on row 5 pushes everything to the top.
    grid->addLayout(ownChoices, int(boxes.size()), 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(int(boxes.size()) + 1, 1);
    // Connected after the loop because Check6Click uses Check4, which is created later than
    // Check6.
    connect(Check6, &QCheckBox::toggled, this, &frmStartup::Check6Click);
    return page;
}

void frmStartup::BuildButtons() {
    auto* exitButton = new QPushButton("Exit", this);
    exitButton->setObjectName("Command2");
    // Keeps Exit from becoming the default button when it gets the focus, as push buttons in a
    // QDialog otherwise do.
    exitButton->setAutoDefault(false);
    exitButton->setGeometry(Margin, ButtonsTop, 100, ButtonHeight);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* start = new QPushButton("I have read the licence terms and I agree, let's play!", this);
    start->setObjectName("Command1");
    start->setDefault(true);
    start->setGeometry(Margin + 110, ButtonsTop, InnerWidth - 110, ButtonHeight);
    connect(start, &QPushButton::clicked, this, &frmStartup::Command1Click);

    // The table always runs full screen with its pictures in system memory: these two boxes stay
    // hidden and unticked, and the start button reads them as such.
    Check2 = new QCheckBox("Windowed", this);
    Check2->setObjectName("Check2");
    Check2->setGeometry(Margin, ButtonsTop + ButtonHeight + 2, 100, 20);
    // Hiding it does not stop Preselect from ticking it: the command line's Window option still
    // reaches Command1Click this way and makes G.FullScreen false.
    Check2->hide();
    Check1 = new QCheckBox("Use VidMem", this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(Margin + 110, ButtonsTop + ButtonHeight + 2, 100, 20);
    Check1->hide();
}
