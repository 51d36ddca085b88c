/*
 * Hands argument lists to the two command-line readers and checks what they answer. The game's
 * reader gives a verdict (run, done or wrong) with a text and fills in the launch options; a table
 * of cases drives it, and the options are compared only when the verdict is to run. The archive
 * viewer's reader gives the same kind of verdict and fills in a path instead.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace {

struct HeartsCase {
    // The name goes into the trace of a failing case, since the checks for the whole table share
    // the same lines.
    const char* Name;
    QStringList Arguments;
    int Action;
    // Only the fields that differ from a default LaunchOptions are named in a row, so an option
    // switched on by mistake shows up as well.
    LaunchOptions Expected;
    const char* Says; // part of the printed text
};

TEST(HeartsCommandLine, ReadsTheOptionsAndRefusesWhatItDoesNotKnow) {
    const HeartsCase cases[] = {
        {"nothing", {}, CommandLineVerdict::Run, {}, ""},
        {"every choice",
         {"--window", "--deck", "roya3", "--koupes", "--jack", "--partnership", "--slower"},
         CommandLineVerdict::Run,
         {.Window = true,
          .Deck = 2,
          .Koupes = true,
          .JackOfDiamonds = true,
          .Partnership = true,
          .SlowerCardSpeed = true},
         ""},
        {"the rotating pass", {"--rotate"}, CommandLineVerdict::Run, {.RotatePass = true}, ""},
        {"watching the deal", {"--watch-deal"}, CommandLineVerdict::Run, {.WatchDeal = true}, ""},
        {"deck with an equals sign", {"--deck=Alten"}, CommandLineVerdict::Run, {.Deck = 3}, ""},
        {"the classic picture",
         {"--classic"},
         CommandLineVerdict::Run,
         {.ClassicPicture = true},
         ""},
        {"the plain table", {"--plain-table"}, CommandLineVerdict::Run, {.PlainTable = true}, ""},
        {"help lists the plain table",
         {"--help"},
         CommandLineVerdict::Done,
         {},
         "--plain-table  the table without the players' names, scores and notes"},
        {"without the player's files", {"--no-save"}, CommandLineVerdict::Run, {}, ""},
        {"the toolkit's own",
         {"-display", ":3", "-style", "fusion"},
         CommandLineVerdict::Run,
         {},
         ""},
        {"help", {"--help"}, CommandLineVerdict::Done, {}, "Usage: hearts [OPTION]..."},
        {"help names the archive", {"-h"}, CommandLineVerdict::Done, {}, "res044.pak"},
        {"version",
         {"--version"},
         CommandLineVerdict::Done,
         {},
         "hearts " HEARTS_VERSION_TEXT "\n"},
        {"unknown option", {"--bogus"}, CommandLineVerdict::Wrong, {}, "Unknown option 'bogus'"},
        {"unknown deck",
         {"--deck", "Tarot"},
         CommandLineVerdict::Wrong,
         {},
         "Unknown deck 'Tarot'"},
        {"deck without a name", {"--deck"}, CommandLineVerdict::Wrong, {}, "deck"},
        {"a stray argument", {"file.pak"}, CommandLineVerdict::Wrong, {}, "'file.pak'"},
    };
    for (const HeartsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each case, so an option set by one row cannot leak into the next.
        LaunchOptions options;
        // The list starts with the program's own path, as argv does, so the reader has to pass
        // over the first entry.
        const CommandLineVerdict verdict =
            ReadHeartsCommandLine(QStringList{"/usr/games/hearts"} + c.Arguments, options);
        EXPECT_EQ(verdict.Action, c.Action);
        EXPECT_TRUE(verdict.Text.contains(c.Says)) << verdict.Text.toStdString();
        if (c.Action == CommandLineVerdict::Wrong) {
            EXPECT_TRUE(verdict.Text.contains("Try 'hearts --help'"));
        }
        // For Done and Wrong the rows leave the expected options empty, and what the reader left
        // in them is not checked.
        if (c.Action != CommandLineVerdict::Run) continue;
        EXPECT_EQ(options.Window, c.Expected.Window);
        // Decks count from 0: roya3 gives 2 and Alten gives 3.
        EXPECT_EQ(options.Deck, c.Expected.Deck);
        EXPECT_EQ(options.Koupes, c.Expected.Koupes);
        EXPECT_EQ(options.JackOfDiamonds, c.Expected.JackOfDiamonds);
        EXPECT_EQ(options.Partnership, c.Expected.Partnership);
        EXPECT_EQ(options.SlowerCardSpeed, c.Expected.SlowerCardSpeed);
        EXPECT_EQ(options.ClassicPicture, c.Expected.ClassicPicture);
        EXPECT_EQ(options.PlainTable, c.Expected.PlainTable);
        // The expected value comes from the arguments, not from the row: it is false for the
        // --no-save case and true for the other cases that run.
        EXPECT_EQ(options.KeepPlayerFiles, !c.Arguments.contains("--no-save"));
        EXPECT_EQ(options.RotatePass, c.Expected.RotatePass);
        EXPECT_EQ(options.WatchDeal, c.Expected.WatchDeal);
    }
}

TEST(PakCommandLine, TakesOneArchiveToOpen) {
    QString archive;
    EXPECT_EQ(ReadPakCommandLine({"hearts-pak", "/tmp/game.pak"}, archive).Action,
              CommandLineVerdict::Run);
    // The same variable serves the calls that follow, so the next one, given no archive, has to
    // replace this path instead of leaving it.
    EXPECT_EQ(archive, "/tmp/game.pak");
    EXPECT_EQ(ReadPakCommandLine({"hearts-pak"}, archive).Action, CommandLineVerdict::Run);
    EXPECT_EQ(archive, "");
    EXPECT_EQ(ReadPakCommandLine({"hearts-pak", "a.pak", "b.pak"}, archive).Action,
              CommandLineVerdict::Wrong);
    // The game's own options are refused here, although its reader accepts --window.
    EXPECT_EQ(ReadPakCommandLine({"hearts-pak", "--window"}, archive).Action,
              CommandLineVerdict::Wrong);
    const CommandLineVerdict version = ReadPakCommandLine({"hearts-pak", "--version"}, archive);
    EXPECT_EQ(version.Action, CommandLineVerdict::Done);
    EXPECT_EQ(version.Text, "hearts-pak " HEARTS_VERSION_TEXT "\n");
}

} // namespace
