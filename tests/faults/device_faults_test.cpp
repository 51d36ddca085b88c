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

TEST_F(DeviceFaults, WithoutAnyDesktopTheProgramSaysSoAndStops) {
    InstallGame();
    auto game = Launch(Environment({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
    ASSERT_TRUE(game->WaitForExit(60));
    EXPECT_TRUE(WIFEXITED(game->Status()) && WEXITSTATUS(game->Status()) == 1) << game->Ending();
    EXPECT_NE(game->Output().find("Hearts needs a graphical desktop"), std::string::npos)
        << game->Output();
    ExpectCleanEnd(*game);
}

// The dialog finds its desktop (given to the toolkit on the command line), the table does not:
// the display cannot be opened, which is reported and ends the program.
TEST_F(DeviceFaults, ATableThatCannotBeOpenedEndsWithTheDisplaysError) {
    InstallGame();
    auto game = Launch(Environment({"DISPLAY", "QT_QPA_PLATFORM=xcb", "SDL_VIDEODRIVER=x11"}),
                       {"-display", X->Name()});
    PassTheDialog(*game);
    ASSERT_TRUE(game->WaitForExit(90)) << game->Output();
    EXPECT_TRUE(WIFEXITED(game->Status()) && WEXITSTATUS(game->Status()) == 1) << game->Ending();
    EXPECT_NE(game->Output().find("Error in function DirectX() \r\nError Number: -2147467259\r\n"),
              std::string::npos)
        << game->Output();
    ExpectCleanEnd(*game);
}

} // namespace
