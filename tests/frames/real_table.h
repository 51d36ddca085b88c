#pragma once
// The game's own pictures from the archive built beside the program, loaded once for the whole
// suite onto an 800 x 600 headless display; each test then sets up the table it needs.

#include "platform/dx_types.h"
#include "platform_fixture.h"
#include "rules/game_state.h"
#include "support/match_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class RealTable : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static std::vector<std::string> ShutdownMessages;
};

// The game's own frame driver from its start-up on, on a headless 800 x 600 window, frames not
// held to 60 a second.
class GameFrames : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> Messages;
};

// The back buffer's pixels, row after row.
std::vector<uint16_t> Screen();
// The first pixel where two screens differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b);

// The variants the whole-match checks play.
struct TableVariant {
    const char* Name;
    GameOptions Options;
};
extern const TableVariant TableVariants[3];
