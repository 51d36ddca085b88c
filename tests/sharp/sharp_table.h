#pragma once
// The game started in this process on an X server of the test's own (Xvfb), full screen, from
// the archives built beside the program, its frames not held to 60 a second. The start-up's
// deal is replaced by one from a fixed seed, and the match is played on by the scripted person
// of the match driver, so every run reaches the same moments with the same cards.

#include "platform/sharp/output_scale.h"
#include "support/headless_game.h"
#include "support/match_driver.h"
#include "support/x_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct OutputSize {
    const char* Name;
    int Width, Height;
    // The SDL render driver the player could ask for (SDL_RENDER_DRIVER); nullptr for the
    // game's own choice, which is the window's surface on a virtual X server.
    const char* RenderDriver = nullptr;
};

inline void PrintTo(const OutputSize& size, std::ostream* out) {
    *out << size.Name;
}

// The person may act with nothing moving: the pass or a card to play.
bool HumansTurn();
// The score page is up with nothing moving.
bool ScorePageUp();

class SharpTable : public HeadlessGame<::testing::TestWithParam<OutputSize>> {
  protected:
    HeadlessSetup Setup() const override;
    void SetUp() override;
    void TearDown() override;

    // Plays on, frames of the game's logic alone, until `moment` holds, then runs one whole
    // frame of the game's loop, drawn and presented. False when the match never got there.
    bool PlayUntil(bool (*moment)());
    // The same frame shown again, as for a window that was uncovered, with the sharp picture
    // or the classic one (hearts --classic).
    void ShowAgain(bool sharp);

    // What the X screen shows.
    Snapshot Screen();
    // The back buffer as 0xRRGGBB, each channel's bits repeated into its low bits.
    Snapshot BackBufferPicture() const;
    // Where the table lies on the screen.
    OutputScale Scale() const;
    // Saved as <name>-<size>.png in the build's screenshots folder.
    void Keep(const Snapshot& picture, const std::string& name) const;

    std::unique_ptr<XSession> X;
    std::unique_ptr<MatchDriver> Match;
};
