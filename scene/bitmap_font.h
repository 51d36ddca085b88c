#pragma once
// Text drawn from a picture: a strip of equal cells, one glyph per character from the blank
// (code 32) on, CellColumns cells to a row. Each instance holds one strip and one text position;
// instances that load the same file share the one decoded strip, which they only read from.

#include "platform/dx_types.h"

#include <cstdint>
#include <memory>
#include <string>

class clsDXBitmapFont {
  public:
    float XPos = 0; // left edge of the first glyph of the next string
    float YPos = 0; // top edge of the glyphs
    int32_t width = 0;
    int32_t height = 0;
    // Set by DrawText: (characters + 1) x (width - 2).
    int32_t TotalWidth = 0;
    // The strip drawn from: the picture loader's kept picture, shared with every other instance
    // that loaded the same file. Never released through this handle.
    SurfaceHandle dds = nullptr;

    clsDXBitmapFont() = default;
    // An instance holds its share of the strip: it moves, it is not copied.
    clsDXBitmapFont(const clsDXBitmapFont&) = delete;
    clsDXBitmapFont& operator=(const clsDXBitmapFont&) = delete;
    clsDXBitmapFont(clsDXBitmapFont&& other) noexcept;
    clsDXBitmapFont& operator=(clsDXBitmapFont&& other) noexcept;
    ~clsDXBitmapFont();

    // Loads the strip (replacing one loaded before). A strip that cannot be loaded ends the
    // game with "Error in function clsDXBitmapFont.CreateSpriteFromFile() ".
    void CreateSpriteFromFile(const std::string& strFile, int intWidth, int intHeight, int Colums,
                              bool VidMem);
    // 1: black is transparent; 2: magenta; anything else changes nothing. The key is the
    // strip's, so it is set for every instance sharing the strip (the game keys all with 2).
    void SetTransColor(int color);
    // Draws sText from (XPos, YPos), one glyph every width - 2 pixels, clipped like every sprite.
    // Characters that have no cell in the strip draw nothing.
    void DrawText(SurfaceHandle DstSurface, const std::string& sText, bool ColKey);
    // Draws the glyph of the current cell at (x, YPos).
    void DrawCell(SurfaceHandle DstSurface, float x, bool ColKey);
    // Lets go of the strip (what the instance's end does too); it is freed with the last
    // instance that holds it.
    void Release();

  private:
    std::shared_ptr<DxSurface> Strip; // keeps dds alive
    int32_t CellColumns = 0;
    int CurrentCell = 0;
};
