#pragma once
// The game started as the program starts it after the options dialog, on whatever display SDL
// is pointed at (the tests' and benchmarks' dummy driver): the options stored, the first deck
// on the 800 x 600 table, the archive in `appDir` unpacked, GameStartUp run.

#include "support/game_setup.h"

#include <string>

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
