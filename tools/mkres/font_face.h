#pragma once
// A font file opened with FreeType, usable directly (glyph bitmaps) and through cairo (titles).

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

class FontFace {
  public:
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face Face() const { return face_; }
    // Owned by this object; valid while it lives.
    cairo_font_face_t* Cairo() const { return cairo_; }
    const std::string& Path() const { return path_; }
    bool HasGlyph(unsigned long code) const { return FT_Get_Char_Index(face_, code) != 0; }

  private:
    std::string path_;
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairo_ = nullptr;
};
