#pragma once
// The programs' command lines, in the usual GNU form. The toolkit's own options (-display,
// -platform, -style ...) are let through for it to take.

#include <QString>
#include <QStringList>

// What hearts was asked on its command line: the options dialog's boxes to set before it shows.
struct LaunchOptions {
    bool Window = false; // play in a resizable window instead of full screen
    int Deck = -1;       // index into DeckChoices, -1 for the dialog's own choice
    bool Koupes = false;
    bool JackOfDiamonds = false;
    bool Partnership = false;
    bool SlowerCardSpeed = false;
    bool ExpertPlayers = false; // seats 1-3 play as the expert
    bool RotatePass = false;
    bool WatchDeal = false; // a click does not hurry the deal
    // Not a choice of the dialog: the table drawn exactly as on its classic 800 x 600 screen,
    // scaled, even where sharp pictures for a bigger screen are there.
    bool ClassicPicture = false;
    // The table without the names, scores and notes beside the cards.
    bool PlainTable = false;
    // Not a choice of the dialog either: the options remembered, the match kept and the
    // statistics counted in the player's folders (off with --no-save).
    bool KeepPlayerFiles = false;
};

// What a program does after reading its command line: go on, end at once with exit code 0
// (--help or --version answered on stdout), or end with exit code 2 (an option it does not know,
// explained on stderr).
struct CommandLineVerdict {
    enum { Run, Done, Wrong } Action = Run;
    QString Text; // what to print: the help or the version on stdout, the error on stderr
};

// `arguments` as the program got them, the program's name first.
CommandLineVerdict ReadHeartsCommandLine(const QStringList& arguments, LaunchOptions& options);
// hearts-pak takes one archive to open at start, `archive` ("" for none).
CommandLineVerdict ReadPakCommandLine(const QStringList& arguments, QString& archive);

// Prints the verdict's text where it belongs; the exit code for Done and Wrong.
int ReportCommandLine(const CommandLineVerdict& verdict);

// The program's arguments as text.
QStringList ArgumentsOf(int argc, char** argv);
