/*
 * Turns the arguments of two programs into either settings for the caller or a text to print with
 * an exit code. ArgumentsOf makes the list, one of the two readers parses it and returns a
 * verdict, and ReportCommandLine prints that verdict's text. Both readers share the parser setup
 * and answer in the same order: a parse error first, then the help, then the version, then the
 * checks of what is left. Neither prints or exits itself, and the caller's variables stay
 * untouched up to those last checks.
 */
#include "shell/command_line.h"

#include "shell/deck_choices.h"

#include <QCommandLineParser>
#include <QFile>

#include <cstdio>

namespace {

// Each arg() fills the lowest marker still open, so the order of the calls matters: 1, 2 and 3
// give "1.2.3".
const QString Version = QString("%1.%2.%3")
                            .arg(HEARTS_VERSION_MAJOR)
                            .arg(HEARTS_VERSION_MINOR)
                            .arg(HEARTS_VERSION_PATCH);

// The toolkit's generic options, which QApplication takes off the command line itself: those
// that take a value, then the switches.
const char* const ToolkitValueOptions[] = {"platform",      "platformpluginpath",
                                           "platformtheme", "plugin",
                                           "qmljsdebugger", "qwindowgeometry",
                                           "qwindowicon",   "qwindowtitle",
                                           "session",       "style",
                                           "stylesheet",    "display",
                                           "geometry",      "name",
                                           "title",         "ncols"};
const char* const ToolkitSwitches[] = {"reverse", "widgetcount", "visual", "cmap",
                                       "nograb",  "dograb",      "sync"};

// Registered so that parse() does not fail on them as unknown; neither reader looks at their
// values.
void AddToolkitOptions(QCommandLineParser& parser) {
    for (const char* name : ToolkitValueOptions) {
        // The value name makes the parser take the next argument along. Without it the "fusion" of
        // "-style fusion" would be left as a positional argument, which hearts refuses and
        // hearts-pak takes for its archive.
        QCommandLineOption option(name, "", "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : ToolkitSwitches) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The options of both programs; the toolkit's options may be written with one dash, as it
// documents them, so every long option may be.
void PrepareParser(QCommandLineParser& parser, const QList<QCommandLineOption>& own) {
    // The default mode would read "-style" as the short options s, t, y, l and e. In this mode
    // short switches cannot be joined: "-hv" is one unknown option named hv.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser refuses a name that is already taken, so adding the program's own options first
    // lets them win over a toolkit option of the same name.
    parser.addOptions(own);
    AddToolkitOptions(parser);
}

const QCommandLineOption HelpOption({"h", "help"}, "Show this help and end.");
const QCommandLineOption VersionOption({"v", "version"}, "Show the version and end.");

// Both texts go into a single arg() call, so a "%1" or "%2" inside the error, which may quote what
// the player typed, is not filled in again.
CommandLineVerdict Wrong(const QString& program, const QString& error) {
    return {CommandLineVerdict::Wrong,
            QString("%1: %2\nTry '%1 --help' for more information.\n").arg(program, error)};
}

// Without a slash lastIndexOf gives -1 and mid(0) keeps the whole name; "/usr/games/hearts" has
// its last slash at 10, so mid(11) gives "hearts".
QString ProgramName(const QStringList& arguments, const char* fallback) {
    if (arguments.isEmpty()) return fallback;
    const QString name = arguments.first();
    return name.mid(name.lastIndexOf('/') + 1);
}

QString DeckNames() {
    QStringList names;
    for (const DeckChoice& deck : DeckChoices)
        names << deck.Folder;
    return names.join(", ");
}

QString HeartsHelp() {
    QString decks;
    // Each deck line brings its own line break, which is why --koupes follows %1 directly in the
    // text below. The doubled "&&" is how widget text writes a plain "&".
    for (const DeckChoice& deck : DeckChoices)
        decks += QString("                     %1  %2\n")
                     .arg(deck.Folder, QString(deck.Caption).replace("&&", "&"));
    return QString(R"(Usage: hearts [OPTION]...
Hearts for one player against three computer players. The options dialog comes first; the
options below set its choices before it shows.

  -h, --help         show this help and end
  -v, --version      show the version and end
      --window       play in a resizable window instead of full screen
      --deck NAME    the card deck, one of:
%1      --koupes       the Greek variant Koupes (no passing; the Jack of Diamonds counts nothing)
      --jack         the Jack of Diamonds counts minus 10
      --partnership  Partnership Hearts: you and the player across the table against the others
      --slower       a slower card speed
      --expert       expert computer players, who search every decision
      --rotate       pass left, right, across, then hold (no passing), and again
      --watch-deal   every card of the deal flies; a click does not put them in the hands
      --classic      draw the table exactly as on its classic screen, scaled to fit, instead
                     of with the sharp pictures made for the screen's own size
      --plain-table  the table without the players' names, scores and notes
      --no-save      neither remember the options nor keep the match and the statistics

Keys at the table:
  left button, Space or Enter    mark a card to pass (the third mark passes), play a card,
                                 leave the score page (the keys act on the framed card);
                                 while the cards are dealt, put them all in the hands at once
  right button, Backspace        take a pass mark back
  Left, Right                    move the frame along your cards
  H                              a hint: the frame on the card the expert would play or pass
  R                              sort your hand (before your first card of the deal)
  U, Ctrl+Z                      take back your last card or pass mark
  P                              pause
  Alt+Enter                      full screen or a window
  Esc                            leave the game

The pictures, fonts and sounds are read from res044.pak in the program's own folder; the
sharp pictures for screens larger than the table from res044hd.pak beside it.
)")
        .arg(decks);
}

QString PakHelp() {
    return R"(Usage: hearts-pak [OPTION]... [FILE.pak]
Browses a Quake II PAK archive and saves one of its entries to a file. FILE.pak, if given, is
opened at start; the open and save dialogs start in the program's own folder, where the game's
archive res044.pak lies.

  -h, --help         show this help and end
  -v, --version      show the version and end
)";
}

} // namespace

// The descriptions are empty because HeartsHelp holds the help text. A new option needs its
// declaration, a place in the list for PrepareParser, a line that reads it and a line in that
// help.
CommandLineVerdict ReadHeartsCommandLine(const QStringList& arguments, LaunchOptions& options) {
    const QCommandLineOption window("window", "");
    const QCommandLineOption deck("deck", "", "NAME");
    const QCommandLineOption koupes("koupes", "");
    const QCommandLineOption jack("jack", "");
    const QCommandLineOption partnership("partnership", "");
    const QCommandLineOption slower("slower", "");
    const QCommandLineOption expert("expert", "");
    const QCommandLineOption rotate("rotate", "");
    const QCommandLineOption watchDeal("watch-deal", "");
    const QCommandLineOption classic("classic", "");
    const QCommandLineOption plainTable("plain-table", "");
    const QCommandLineOption noSave("no-save", "");
    QCommandLineParser parser;
    PrepareParser(parser, {HelpOption, VersionOption, window, deck, koupes, jack, partnership,
                           slower, expert, rotate, watchDeal, classic, plainTable, noSave});
    const QString program = ProgramName(arguments, "hearts");
    // parse() only records an error, where process() would print it and end the program. An
    // unknown option therefore wins over --help, while --help wins over a stray argument.
    if (!parser.parse(arguments)) return Wrong(program, parser.errorText());
    if (parser.isSet(HelpOption)) return {CommandLineVerdict::Done, HeartsHelp()};
    if (parser.isSet(VersionOption)) return {CommandLineVerdict::Done, "hearts " + Version + "\n"};
    if (!parser.positionalArguments().isEmpty())
        return Wrong(program,
                     "Unexpected argument '" + parser.positionalArguments().first() + "'.");
    // Without --deck the caller's value stays. If it is given more than once, value() returns the
    // last one.
    if (parser.isSet(deck)) {
        const QString name = parser.value(deck);
        // -1 also serves as the mark for "not found", so it is what the caller's options hold when
        // an unknown deck ends in Wrong.
        options.Deck = -1;
        for (int i = 0; i < static_cast<int>(DeckChoices.size()); ++i)
            if (name.compare(DeckChoices[i].Folder, Qt::CaseInsensitive) == 0) options.Deck = i;
        if (options.Deck < 0)
            return Wrong(program,
                         "Unknown deck '" + name + "'; the decks are " + DeckNames() + ".");
    }
    // Nothing can fail from here on. A switch that was not given writes false over whatever the
    // caller had set.
    options.Window = parser.isSet(window);
    options.Koupes = parser.isSet(koupes);
    options.JackOfDiamonds = parser.isSet(jack);
    options.Partnership = parser.isSet(partnership);
    options.SlowerCardSpeed = parser.isSet(slower);
    options.ExpertPlayers = parser.isSet(expert);
    options.RotatePass = parser.isSet(rotate);
    options.WatchDeal = parser.isSet(watchDeal);
    options.ClassicPicture = parser.isSet(classic);
    options.PlainTable = parser.isSet(plainTable);
    // The one inverted switch: keeping files is off in a fresh LaunchOptions and comes on only
    // here, after a successful read without --no-save.
    options.KeepPlayerFiles = !parser.isSet(noSave);
    return {};
}

CommandLineVerdict ReadPakCommandLine(const QStringList& arguments, QString& archive) {
    QCommandLineParser parser;
    PrepareParser(parser, {HelpOption, VersionOption});
    const QString program = ProgramName(arguments, "hearts-pak");
    if (!parser.parse(arguments)) return Wrong(program, parser.errorText());
    if (parser.isSet(HelpOption)) return {CommandLineVerdict::Done, PakHelp()};
    if (parser.isSet(VersionOption))
        return {CommandLineVerdict::Done, "hearts-pak " + Version + "\n"};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return Wrong(program, "Only one archive can be opened at a time.");
    // Written only when the verdict is Run; no file given clears what the caller had in it.
    archive = files.isEmpty() ? QString() : files.first();
    return {};
}

int ReportCommandLine(const CommandLineVerdict& verdict) {
    // Kept in a variable because constData() points into it until fputs is done.
    const QByteArray text = verdict.Text.toLocal8Bit();
    std::FILE* stream = verdict.Action == CommandLineVerdict::Wrong ? stderr : stdout;
    std::fputs(text.constData(), stream);
    std::fflush(stream);
    return verdict.Action == CommandLineVerdict::Wrong ? 2 : 0;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    // Starts at 0 because the parser skips the first entry as the program's name and ProgramName
    // reads it.
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}
