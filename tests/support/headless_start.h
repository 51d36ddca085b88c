#pragma once
// The game started as the program starts it after the options dialog, on whatever display SDL
// is pointed at (the tests' and benchmarks' dummy driver): the options stored, the chosen deck
// and table, the archive in the program's folder unpacked, GameStartUp run.

#include "support/game_setup.h"

#include <string>

// What a start differs by.
struct HeadlessSetup {
    // The rules, the speed and the screen mode the options dialog chose.
    GameOptions Options{};
    const char* DeckFolder = "Royal";
    int Width = 800;
    int Height = 600;
    // Windowed by default: the headless driver has no desktop to fill.
    bool FullScreen = false;
    // The start-up runs as the fixture sets up; otherwise the test calls StartUp when ready.
    bool StartAtOnce = false;
    // Frames not held to 60 a second once the game runs.
    bool Unpaced = false;
    // A private $TMPDIR whose name starts so, for tests that look at what is left there;
    // nullptr for none.
    const char* PrivateTmp = nullptr;
};

// What the options dialog's start button leaves for `setup`, up to the unpacking: G, DX and
// the program's folder `appDir`, where the archive is looked for.
void PrepareHeadlessGame(const HeadlessSetup& setup, const std::string& appDir);
// False, with the reason, when the archive could not be unpacked or GameStartUp ended the game;
// such an ending goes to the shutdown reporter the caller set, which must be set.
bool StartHeadlessGame(const GameOptions& options, bool fullScreen, const std::string& appDir,
                       std::string& error);
// The last steps of that alone, for a G and DX set up already: unpacks the archive in AppDir
// and runs GameStartUp.
bool UnpackAndStartUp(std::string& error);

// Ends the game as Esc does (the reporter still set), or, when a shutdown was reported already,
// releases the pictures it left; then forgets the shutdown reporter and deletes any resource
// tree left behind.
void EndHeadlessGame(bool shutDownAlready);

// Holds a key down (by its window-system scancode) or lets it go, as the keyboard would.
void HoldKey(int scancode, bool down);
// Lets go of every key the tests hold (Escape, P, R).
void ReleaseHeldKeys();
