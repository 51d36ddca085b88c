// Machines without a sound card or without a desktop.

#include "program_fixture.h"

namespace {

using DeviceFaults = ProgramTest;

// No sound device is no failure: the game runs silently and ends normally.
TEST_F(DeviceFaults, WithoutASoundDeviceTheGameRunsSilently) {
    InstallGame();
    const struct {
        const char* Name;
        std::vector<std::string> Environment;
    } cases[] = {
        {"a driver that plays nowhere", {"SDL_AUDIODRIVER=dummy"}},
        {"a driver that writes to a file",
         {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + WorkDir + "/sound.raw"}},
        {"no driver that works", {"SDL_AUDIODRIVER=no-such-driver"}},
        {"no card for the system's driver", {"SDL_AUDIODRIVER=alsa", "ALSA_CARD=no-such-card"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto game = Launch(Environment(c.Environment));
        PassTheDialog(*game);
        WaitForTheTable(*game);
        ExpectEscEndsTheGame(*game);
    }
}

// Without a desktop the toolkit would abort with a core dump: the program says which display
// it could not open instead.
TEST_F(DeviceFaults, WithoutAReachableDesktopTheProgramSaysSoAndStops) {
    InstallGame();
    const struct {
        const char* Name;
        std::vector<std::string> Environment;
        const char* Says;
    } cases[] = {
        {"no display named",
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
         "Hearts needs a graphical desktop"},
        {"an X display nobody serves",
         {"DISPLAY=:97", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
         "No X server answers at DISPLAY \":97\""},
        {"a Wayland display nobody serves",
         {"DISPLAY", "WAYLAND_DISPLAY=hearts-no-compositor", "QT_QPA_PLATFORM"},
         "WAYLAND_DISPLAY \"hearts-no-compositor\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto game = Launch(Environment(c.Environment));
        ASSERT_TRUE(game->WaitForExit(60));
        EXPECT_TRUE(WIFEXITED(game->Status()) && WEXITSTATUS(game->Status()) == 1)
            << game->Ending() << "\n"
            << game->Output();
        EXPECT_NE(game->Output().find(c.Says), std::string::npos) << game->Output();
        ExpectCleanEnd(*game);
    }
}

// The dialog finds its desktop (given to the toolkit on the command line), the table does not:
// the display cannot be opened, which the toolkit's box reports on the dialog's desktop before
// the program ends.
TEST_F(DeviceFaults, ATableThatCannotBeOpenedEndsWithTheDisplaysError) {
    InstallGame();
    auto game = Launch(Environment({"DISPLAY", "QT_QPA_PLATFORM=xcb", "SDL_VIDEODRIVER=x11"}),
                       {"-display", X->Name()});
    PassTheDialog(*game);
    ExpectFailureWith(*game, "Error in function DirectX() \r\nError Number: -2147467259\r\n");
}

} // namespace
