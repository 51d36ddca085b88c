#include "tools/mkres/font_strip.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// In the keyed strip, soft edge pixels below this coverage become background; above it they are
// mixed with the colour the text will stand on, so the keyed glyphs look smooth where they are
// used.
constexpr float KeepCoverage = 0.3f;

struct Coverage {
    int Width = 0, Height = 0;
    int Left = 0, Top = 0; // bitmap offset from the pen position, FreeType's sense (top up)
    int Advance = 0;
    int Shift = 0; // rows moved down (negative: up) to keep the glyph inside its cell
    std::vector<float> Values;
};

int PixelSizeFor(const FontFace& font, int capHeight) {
    FT_Face face = font.Face();
    const unsigned long reference = font.HasGlyph('H') ? 'H' : '8';
    FT_Set_Transform(face, nullptr, nullptr);
    FT_Set_Pixel_Sizes(face, 0, 200);
    if (FT_Load_Char(face, reference, FT_LOAD_DEFAULT) != 0)
        throw std::runtime_error(font.Path() + ": no reference glyph");
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    const double height = (box.yMax - box.yMin) / 64.0;
    if (height <= 0) throw std::runtime_error(font.Path() + ": empty reference glyph");
    return std::max(4, static_cast<int>(std::lround(200.0 * capHeight / height)));
}

Coverage RenderGlyph(const FontFace& font, unsigned long code, int pixelSize, double squeezeX,
                     double scale, int embolden) {
    FT_Face face = font.Face();
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(65536 * squeezeX * scale)), 0, 0,
                static_cast<FT_Fixed>(std::lround(65536 * scale))};
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    FT_Set_Transform(face, &m, nullptr);
    if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
        (embolden > 0 && FT_Outline_Embolden(&face->glyph->outline, embolden) != 0) ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        throw std::runtime_error(font.Path() + ": cannot draw character " + std::to_string(code));
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Coverage c;
    c.Width = static_cast<int>(bitmap.width);
    c.Height = static_cast<int>(bitmap.rows);
    c.Left = face->glyph->bitmap_left;
    c.Top = face->glyph->bitmap_top;
    c.Advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));
    c.Values.resize(static_cast<size_t>(c.Width) * c.Height);
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x)
            c.Values[static_cast<size_t>(y) * c.Width + x] =
                bitmap.buffer[static_cast<ptrdiff_t>(y) * bitmap.pitch + x] / 255.0f;
    FT_Set_Transform(face, nullptr, nullptr);
    return c;
}

// Renders the glyph, narrowing or shrinking it until it fits the cell with room for the outline.
// A glyph that fits in height but not at the common baseline (a long descender) is moved up or
// down instead of shrunk: a little bounce suits hand-writing better than a tiny letter.
Coverage FittedGlyph(const FontFace& font, unsigned long code, int pixelSize,
                     const StripStyle& style, int scale) {
    const int pad = style.Outlined ? scale : 0;
    const int maxWidth = style.MaxWidth * scale - 2 * pad;
    const int maxAbove = style.Baseline * scale - pad; // rows above the baseline
    const int maxBelow = (StripCellHeight - style.Baseline) * scale - pad; // from it down
    double squeeze = 1, shrink = 1;
    for (int attempt = 0; attempt < 8; ++attempt) {
        Coverage c = RenderGlyph(font, code, pixelSize, squeeze, shrink, style.Embolden * scale);
        const bool wide = c.Width > maxWidth;
        const bool tall = c.Height > maxAbove + maxBelow;
        if (!wide && !tall) {
            if (c.Top > maxAbove) c.Shift = c.Top - maxAbove;
            if (c.Height - c.Top > maxBelow) c.Shift = -(c.Height - c.Top - maxBelow);
            return c;
        }
        if (wide) squeeze *= static_cast<double>(maxWidth) / c.Width * 0.98;
        if (tall) shrink *= static_cast<double>(maxAbove + maxBelow) / c.Height * 0.98;
    }
    throw std::runtime_error(font.Path() + ": character " + std::to_string(code) +
                             " does not fit its cell");
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {ToByte(a.R + (b.R - a.R) * t), ToByte(a.G + (b.G - a.G) * t),
            ToByte(a.B + (b.B - a.B) * t)};
}

void PaintCell(InkStrip& strip, int cell, const Coverage& glyph, const StripStyle& style) {
    const int scale = strip.Scale;
    const int cellW = StripCellWidth * scale, cellH = StripCellHeight * scale;
    const int cellX = (cell % StripColumns) * cellW;
    const int cellY = (cell / StripColumns) * cellH;
    const int left =
        style.KeepSpacing ? (cellW - glyph.Advance) / 2 + glyph.Left : (cellW - glyph.Width) / 2;
    const int top = style.Baseline * scale - glyph.Top + glyph.Shift;

    std::vector<float> ink(static_cast<size_t>(cellW) * cellH, 0.0f);
    for (int y = 0; y < glyph.Height; ++y)
        for (int x = 0; x < glyph.Width; ++x) {
            const int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= cellW || cy >= cellH) continue;
            ink[cy * cellW + cx] = glyph.Values[static_cast<size_t>(y) * glyph.Width + x];
        }
    // The outline reaches one table pixel out, round at any scale.
    const int reach = style.Outlined ? scale : 0;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
            const float body = ink[y * cellW + x];
            float edge = body;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= cellW || sy >= cellH ||
                        dx * dx + dy * dy > reach * reach + reach)
                        continue;
                    edge = std::max(edge, ink[sy * cellW + sx]);
                }
            const size_t at = static_cast<size_t>(cellY + y) * strip.Width + cellX + x;
            strip.Colour[at] = style.Outlined ? Mix(style.Outline, style.Ink, body) : style.Ink;
            strip.Cover[at] = edge;
        }
}

} // namespace

InkStrip DrawInkStrip(const std::vector<StripFace>& faces, const StripStyle& style, int scale) {
    const int cells = StripLastCode - StripFirstCode + 1;
    const int rows = (cells + StripColumns - 1) / StripColumns;
    InkStrip strip;
    strip.Scale = scale;
    strip.Width = StripColumns * StripCellWidth * scale;
    strip.Height = rows * StripCellHeight * scale;
    strip.Colour.resize(static_cast<size_t>(strip.Width) * strip.Height);
    strip.Cover.resize(strip.Colour.size(), 0.0f);
    std::vector<int> sizes;
    for (const StripFace& f : faces)
        sizes.push_back(PixelSizeFor(*f.Face, style.CapHeight * scale));
    for (int code = StripFirstCode + 1; code < StripLastCode; ++code)
        for (size_t i = 0; i < faces.size(); ++i) {
            const StripFace& f = faces[i];
            const bool allowed =
                f.Only.empty() || f.Only.find(static_cast<char>(code)) != std::string::npos;
            if (!allowed || !f.Face->HasGlyph(static_cast<unsigned long>(code))) continue;
            const Coverage glyph =
                FittedGlyph(*f.Face, static_cast<unsigned long>(code), sizes[i], style, scale);
            // Some faces map characters they do not draw to an empty glyph (the segment
            // faces' "!" is a blank of digit width); the next face may have a real one.
            if (glyph.Width == 0) continue;
            PaintCell(strip, code - StripFirstCode, glyph, style);
            break;
        }
    return strip;
}

RgbImage KeyedStrip(const InkStrip& strip, Rgb under) {
    RgbImage out(strip.Width, strip.Height);
    for (size_t i = 0; i < out.Pixels.size(); ++i)
        if (strip.Cover[i] >= KeepCoverage)
            out.Pixels[i] = KeySafe(Mix(under, strip.Colour[i], strip.Cover[i]));
    return out;
}

RgbaImage SoftStrip(const InkStrip& strip) {
    RgbaImage out(strip.Width, strip.Height);
    for (size_t i = 0; i < out.Pixels.size(); ++i)
        if (strip.Cover[i] > 0) {
            const Rgb c = strip.Colour[i];
            out.Pixels[i] = {c.R, c.G, c.B, ToByte(strip.Cover[i] * 255)};
        }
    return out;
}
