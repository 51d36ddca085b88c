#pragma once
// The game started as the program starts it, on the headless display, from the real archive
// built beside the program: the options dialog's defaults, the unpacking into a private $TMPDIR
// of the test's own, and a shutdown that is recorded instead of ending the process. Each test
// calls StartUp when it has set up what it needs.

#include "support/headless_game.h"

class GameTest : public HeadlessGame<> {
  protected:
    HeadlessSetup Setup() const override { return {.PrivateTmp = "hearts-game-test"}; }
};
