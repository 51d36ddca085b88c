#pragma once
// A headless 800 x 600 display with pictures in plain colours, so that every pixel of the back
// buffer tells which picture lies on top there, and a font strip whose cells are solid blocks
// in colours that name their characters, so that text can be read back from the pixels.

#include "rules/game_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace FixtureColour {
inline constexpr uint16_t Baize = 0x0440;
inline constexpr uint16_t Back = 0x001F;
inline constexpr uint16_t Frame = 0x07FF;
inline constexpr uint16_t Page = 0x4208;
inline constexpr uint16_t LineHorz = 0x0010;
inline constexpr uint16_t LineVert = 0x0008;
} // namespace FixtureColour

// The colour of card `id`'s face picture.
uint16_t FaceColour(int id);

// The score page picture's size; it lies at (156, 4).
inline constexpr int PageWidth = 480;
inline constexpr int PageHeight = 520;

class TableTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Fills the back buffer with the baize, as the frame does before the scene.
    void DrawBackground();
    uint16_t At(int x, int y) const;
    // The characters written with the fixture strip from (x, y) on, up to the first pixel that
    // is no glyph.
    std::string TextAt(int x, int y) const;

    // Puts a face-up, visible sprite of `card` at (x, y).
    static void Place(CardSprite& sprite, int card, float x, float y);

    std::vector<std::string> ShutdownMessages;
};
