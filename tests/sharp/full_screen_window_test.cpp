// Full screen on X: asked of the window manager where one runs; where none does (a bare X
// server), a window without borders the screen's size, since SDL would wait for an answer that
// never comes. Either way the table covers the whole screen.

#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/shutdown.h"
#include "platform/window/display_window.h"
#include "platform/window/x_connection.h"
#include "support/shutdown_record.h"
#include "support/x_session.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum class Manager { None, Announced, GoneAway };

struct ManagerCase {
    const char* Name;
    Manager Kind;
    // The borderless flag is expected to be the opposite of this, so each case checks both ways of
    // covering the screen.
    bool AskedForFullScreen;
};

} // namespace

TEST(FullScreenWindow, IsAskedOfAWindowManagerOnlyWhereOneRuns) {
    const ManagerCase cases[] = {
        {"a bare X server", Manager::None, false},
        {"a window manager announced", Manager::Announced, true},
        {"the announcement of a manager that is gone", Manager::GoneAway, false},
    };
    for (const ManagerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        XSession x(1024, 768);
        ASSERT_TRUE(x.Ready()) << x.Error();
        if (c.Kind != Manager::None) x.AnnounceWindowManager(c.Kind == Manager::GoneAway);
        // SDL reads both variables when its video starts, so they have to name this pass's server
        // before DirectX runs.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", x.Name().c_str(), 1);
        std::vector<std::string> messages;
        RecordShutdownsIn(messages);
        // A fresh state keeps the previous case's display settings out of this one.
        DX = DisplayState{};
        DX.ScreenWidth = 800;
        DX.ScreenHeight = 600;
        DirectX(true, false);
        ASSERT_TRUE(messages.empty()) << messages.front();
        EXPECT_EQ(XServerHasNoWindowManager(), !c.AskedForFullScreen);
        SDL_Window* window = SDL_GetWindowFromID(DisplayWindowId());
        ASSERT_NE(window, nullptr);
        const Uint32 flags = SDL_GetWindowFlags(window);
        // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one of them shared with
        // SDL_WINDOW_FULLSCREEN. Comparing with the whole mask keeps plain full screen from
        // passing.
        EXPECT_EQ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP,
                  c.AskedForFullScreen);
        EXPECT_EQ((flags & SDL_WINDOW_BORDERLESS) != 0, !c.AskedForFullScreen);
        // Asks the X server rather than SDL, and expects the server's 1024 x 768, not the table's
        // 800 x 600.
        bool covered = false;
        for (const TopWindow& shown : x.ShownWindows())
            covered = covered || (shown.Name == "Hearts" && shown.X == 0 && shown.Y == 0 &&
                                  shown.Width == 1024 && shown.Height == 768);
        EXPECT_TRUE(covered) << "no window of the game covers the screen";
        EXPECT_FALSE(DX.WindowedDisplay);
        // The game shuts down while its X server is still there, since x goes at the end of the
        // pass; the next case then starts on a new server.
        EXPECT_EQ(ShutdownMessageOf([] { ShutdownDX(""); }), "");
        // The messages vector lives for one pass only, so recording into it ends here.
        StopRecordingShutdowns();
    }
    unsetenv("DISPLAY");
}
