#include "scene/bitmap_font.h"

#include "platform/blit.h"
#include "platform/shutdown.h"
#include "platform/surfaces.h"

#include <algorithm>
#include <cmath>
#include <utility>

clsDXBitmapFont::clsDXBitmapFont(clsDXBitmapFont&& other) noexcept {
    *this = std::move(other);
}

clsDXBitmapFont& clsDXBitmapFont::operator=(clsDXBitmapFont&& other) noexcept {
    if (this == &other) return *this;
    Release();
    XPos = other.XPos;
    YPos = other.YPos;
    width = other.width;
    height = other.height;
    TotalWidth = other.TotalWidth;
    CellColumns = other.CellColumns;
    CurrentCell = other.CurrentCell;
    Strip = std::move(other.Strip);
    dds = std::exchange(other.dds, nullptr);
    return *this;
}

clsDXBitmapFont::~clsDXBitmapFont() {
    Release();
}

void clsDXBitmapFont::Release() {
    Strip.reset();
    dds = nullptr;
}

void clsDXBitmapFont::CreateSpriteFromFile(const std::string& strFile, int intWidth, int intHeight,
                                           int Colums, bool /*VidMem*/) {
    CellColumns = Colums;
    width = intWidth;
    height = intHeight;
    // A cell is found by a character's code less 32: no strip needs more rows than the codes up
    // to 255 fill, and what lies beyond them is never drawn.
    const int64_t columns = std::max(Colums, 1);
    const int64_t rows = (256 - 32 + columns - 1) / columns;
    const PictureBound bound{columns * intWidth, rows * intHeight,
                             "a strip of " + std::to_string(Colums) + " cells of " +
                                 SizeText(intWidth, intHeight) + " a row can use"};
    std::shared_ptr<DxSurface> loaded;
    PictureError error;
    if (!LoadSharedPicture(strFile, loaded, error, bound))
        ShutdownDX(
            ErrorBoxText("clsDXBitmapFont.CreateSpriteFromFile", error.Number, error.Description));
    Strip = std::move(loaded);
    dds = Strip.get();
}

void clsDXBitmapFont::SetTransColor(int color) {
    SetSurfaceColorKey(dds, color);
}

void clsDXBitmapFont::DrawText(SurfaceHandle DstSurface, const std::string& sText, bool ColKey) {
    const int32_t advance = width - 2;
    const int32_t length = static_cast<int32_t>(sText.size());
    for (int32_t i = 0; i < length; ++i) {
        // The strip is indexed by the character's code as a byte: 32 is the first cell.
        CurrentCell = static_cast<unsigned char>(sText[i]) - 32;
        DrawCell(DstSurface, XPos + static_cast<float>(advance * i), ColKey);
    }
    TotalWidth = (length + 1) * advance;
}

void clsDXBitmapFont::DrawCell(SurfaceHandle DstSurface, float x, bool ColKey) {
    // Control characters come before the strip's first cell; a strip without columns has none.
    if (CurrentCell < 0 || CellColumns <= 0) return;
    const int dx = static_cast<int>(std::nearbyint(x));
    const int dy = static_cast<int>(std::nearbyint(YPos));
    DxRect r;
    r.left = width * (CurrentCell % CellColumns);
    r.top = height * (CurrentCell / CellColumns);
    r.right = r.left + width;
    r.bottom = r.top + height;
    // The cell is clipped exactly like every sprite; a cell beyond the picture is rejected.
    BltClipped(dds, DstSurface, r, dx, dy, ColKey);
}
