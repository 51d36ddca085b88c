#pragma once
// The one fixture of the tests that need the game itself: the game started as the program
// starts it after the options dialog (see headless_start.h), from the archive built beside the
// program (HEARTS_APP_DIR), with every shutdown recorded instead of ending the process. What the
// tests differ by is their HeadlessSetup; a fixture with a parameter derives from
// HeadlessGame<::testing::TestWithParam<...>> and chooses its setup from the parameter.

#include "engine/game_main.h"
#include "platform/display.h"
#include "support/headless_start.h"
#include "support/private_tmpdir.h"
#include "support/shutdown_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

template <typename Base = ::testing::Test> class HeadlessGame : public Base {
  protected:
    // The fixture's start; the default is the options dialog's defaults, windowed.
    virtual HeadlessSetup Setup() const { return {}; }

    void SetUp() override {
        Prepare();
        if (!this->HasFatalFailure() && Setup().StartAtOnce) StartUp();
    }
    void TearDown() override {
        if (Setup().Unpaced) SetFramePacing(true);
        EndHeadlessGame(!ShutdownMessages.empty());
        ReleaseHeldKeys();
        SetMessagePump(nullptr);
        if (TmpMade) Tmp.Release();
    }

    // Everything up to the unpacking. The recording comes first: the tear-down ends the game
    // through it whatever the set-up got to.
    void Prepare() {
        RecordShutdownsIn(ShutdownMessages);
        SetMessagePump(nullptr);
        const HeadlessSetup setup = Setup();
        if (setup.PrivateTmp != nullptr) {
            ASSERT_TRUE(Tmp.Make(setup.PrivateTmp));
            TmpMade = true;
        }
        PrepareHeadlessGame(setup, HEARTS_APP_DIR);
    }
    // Unpacks the archive and runs the game's start-up to its main loop, as StartGame does.
    void StartUp() {
        std::string error;
        ASSERT_TRUE(UnpackAndStartUp(error)) << error;
        ASSERT_TRUE(ShutdownMessages.empty()) << ShutdownMessages.front();
        if (Setup().Unpaced) SetFramePacing(false);
    }
    // What is in the test's $TMPDIR: nothing once the game runs.
    std::vector<std::string> TempEntries() const { return Tmp.Entries(); }

    PrivateTmpDir Tmp;
    bool TmpMade = false;
    std::vector<std::string> ShutdownMessages;
};
