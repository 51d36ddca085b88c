#pragma once
// The real program started as a player starts it, on a virtual X server of the test's own, from
// a folder of the test's making (the program, with the game's archive, another archive or
// none), with a private $TMPDIR so that a resource tree left behind is seen.

#include "program_run.h"
#include "support/x_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The program's folder: the program and the game's archive as built, an archive of these
    // bytes, or no archive at all.
    void InstallGame();
    void InstallGameWithArchive(const std::string& bytes);
    void InstallGameWithoutArchive();

    // The environment of a desktop session on our X server: DISPLAY, HOME, TMPDIR, a silent
    // sound driver, the start-up trace. `changes` adds or replaces NAME=value entries and
    // removes those given as a bare NAME.
    std::vector<std::string> Environment(const std::vector<std::string>& changes = {}) const;
    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& environment,
                                        const std::vector<std::string>& arguments = {});

    // Gives the options dialog the keyboard.
    void FocusTheDialog();
    // Waits for the options dialog and starts the game with Enter.
    void PassTheDialog(GameProcess& game);
    // Waits for the start-up trace's first frame.
    void WaitForTheTable(GameProcess& game);
    // Starts the game, passes the dialog and returns once the start-up's resource tree is in
    // $TMPDIR (or the game has ended). The tree is up for a tenth of a second or so: it is
    // looked for every millisecond from the moment Enter is pressed, and a start whose tree came
    // and went unseen (its first frame came first) is ended and made again, up to five times.
    // nullptr, with a failure added, when no start was caught.
    std::unique_ptr<GameProcess> StartWithTheTreeUp();
    // Waits for `message` on the program's output, then for the error box on screen, and
    // answers whether it came (the box in `box`).
    bool WaitForTheErrorBox(GameProcess& game, const std::string& message, TopWindow& box);
    // Waits for the error box as above and closes it with Enter as a player would.
    void CloseTheErrorBox(GameProcess& game, const std::string& message);
    // A failure's end: `message` in the output and in a box, exit code 1, nothing left behind.
    void ExpectFailureWith(GameProcess& game, const std::string& message);
    // Esc at the table: exit code 0, nothing left behind.
    void ExpectEscEndsTheGame(GameProcess& game);
    // No sanitizer report in the output, and the temporary folder empty.
    void ExpectCleanEnd(GameProcess& game);

    // What is left in the private $TMPDIR.
    std::vector<std::string> TempEntries() const;

    std::string WorkDir; // everything of this test, removed at the end
    int Launches = 0;
    std::string GameDir; // the program's folder
    std::string TempDir; // the program's $TMPDIR
    std::unique_ptr<XSession> X;
    std::vector<std::string> Mounts; // file systems the test mounted, unmounted at the end
};
