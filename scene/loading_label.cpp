/*
 * Borrows the caption font over a cleared back buffer; DrawCaption sets that font's position again
 * before it writes.
 */
#include "scene/loading_label.h"

#include "platform/display.h"
#include "scene/image_assets.h"

namespace {
constexpr float LabelX = 8;
constexpr float LabelY = 8;
} // namespace

void DrawLoadingLabel() {
    ClearBackBuffer();
    clsDXBitmapFont& font = Images.CaptionFont;
    font.XPos = LabelX;
    font.YPos = LabelY;
    font.DrawText(BackBuffer(), "Loading...", true);
}
