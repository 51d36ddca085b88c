#pragma once
// The game started as the program starts it, on the headless display, from the real archive
// built beside the program: the options dialog's defaults, the unpacking into a private $TMPDIR
// of the test's own, and a shutdown that is recorded instead of ending the process.

#include "support/private_tmpdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game up to its main loop, as StartGame does.
    void StartUp();
    // Holds a key down (by its window-system scancode) or lets it go, as the keyboard would.
    static void HoldKey(int scancode, bool down);
    // What is in the test's $TMPDIR: nothing once the game runs.
    std::vector<std::string> TempEntries() const { return Tmp.Entries(); }

    PrivateTmpDir Tmp;
    std::vector<std::string> ShutdownMessages;
};
