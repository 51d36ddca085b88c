#include "tools/mkres/font_face.h"

#include <cairo-ft.h>

#include <stdexcept>

namespace {

FT_Library Library() {
    // One library for the whole run: cairo may hold on to faces until the process ends.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("cannot start FreeType");
        return lib;
    }();
    return library;
}

const cairo_user_data_key_t FaceKey{};

void ReleaseFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

FontFace::FontFace(const std::string& path) : path_(path) {
    // cairo changes the sizes of the faces it draws with, so it gets a face of its own.
    FT_Face forCairo = nullptr;
    if (FT_New_Face(Library(), path.c_str(), 0, &face_) != 0 ||
        FT_New_Face(Library(), path.c_str(), 0, &forCairo) != 0) {
        if (face_) FT_Done_Face(face_);
        throw std::runtime_error("cannot open font " + path);
    }
    cairo_ = cairo_ft_font_face_create_for_ft_face(forCairo, 0);
    // cairo decides when the face is no longer used; it then closes the FreeType face.
    if (cairo_font_face_set_user_data(cairo_, &FaceKey, forCairo, ReleaseFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairo_);
        FT_Done_Face(forCairo);
        FT_Done_Face(face_);
        throw std::runtime_error("cannot use font " + path + " with cairo");
    }
}

FontFace::~FontFace() {
    cairo_font_face_destroy(cairo_);
    FT_Done_Face(face_);
}
