/*
 * Loads an SVG card deck through GIO and librsvg and draws single elements of it into any
 * rectangle. The constructor reads the text, appends one use element for each listed id it finds,
 * and parses the result; the handle, the viewport and the list of present ids then stay fixed.
 * Draw, and Render through it, asks PaintedBox where the element's visible pixels lie and maps
 * that box onto the target. PaintedBox measures by rendering twice with ScanPainted and caches the
 * answer, so the first draw of an id costs more than later ones, and even const calls can write to
 * shared state.
 */
#include "tools/mkres/svg_deck.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The measuring renders: the card's longer side at about this many pixels.
constexpr double CoarsePixels = 1024;
constexpr double FinePixels = 2048;

// Takes over the error: the text is copied out before the error is freed, so the caller must not
// use the pointer afterwards.
std::string TakeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

std::string LayerOf(const std::string& id) {
    // The prefix gives the added reference an id of its own: card "c1" keeps its id and is drawn
    // through "mkres-c1". The constructor, PaintedBox and Draw must agree on this name.
    return "mkres-" + id;
}

std::string ReadDocument(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    GError* error = nullptr;
    GInputStream* stream = G_INPUT_STREAM(g_file_read(file, nullptr, &error));
    g_object_unref(file);
    if (!stream) throw std::runtime_error("cannot read " + path + ": " + TakeMessage(error));
    std::string raw;
    char buffer[65536];
    for (;;) {
        const gssize n = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, &error);
        if (n < 0) {
            g_object_unref(stream);
            throw std::runtime_error("cannot read " + path + ": " + TakeMessage(error));
        }
        if (n == 0) break;
        raw.append(buffer, static_cast<size_t>(n));
    }
    g_object_unref(stream);
    // 1f 8b are the two bytes every gzip file starts with. Anything else, including a file shorter
    // than two bytes, is returned as it was read.
    if (raw.size() < 2 || static_cast<unsigned char>(raw[0]) != 0x1f ||
        static_cast<unsigned char>(raw[1]) != 0x8b)
        return raw;

    GZlibDecompressor* gunzip = g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP);
    // The memory stream reads from raw in place, so raw must stay alive and unchanged until the
    // stream is released.
    GInputStream* packed = g_memory_input_stream_new_from_data(raw.data(), raw.size(), nullptr);
    GInputStream* plain = g_converter_input_stream_new(packed, G_CONVERTER(gunzip));
    std::string text;
    gssize n;
    while ((n = g_input_stream_read(plain, buffer, sizeof buffer, nullptr, &error)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    // Released before n is checked, so that a failed unpacking frees the streams too.
    g_object_unref(plain);
    g_object_unref(packed);
    g_object_unref(gunzip);
    if (n < 0) throw std::runtime_error("cannot unpack " + path + ": " + TakeMessage(error));
    return text;
}

bool MentionsId(const std::string& text, const std::string& id) {
    // The closing quote is part of the search, so looking for "c1" does not match an element
    // called "c10".
    return text.find("id=\"" + id + "\"") != std::string::npos ||
           text.find("id='" + id + "'") != std::string::npos;
}

} // namespace

SvgDeck::SvgDeck(const std::string& path, const std::vector<std::string>& ids) : path_(path) {
    std::string text = ReadDocument(path);
    // The last closing tag is the one of the outermost svg element; an earlier one could belong to
    // a nested drawing, and the references would end up inside it.
    const size_t end = text.rfind("</svg>");
    if (end == std::string::npos) throw std::runtime_error(path + ": not an SVG document");
    std::string uses;
    for (const std::string& id : ids)
        if (MentionsId(text, id)) {
            uses += "<use id=\"" + LayerOf(id) + "\" xlink:href=\"#" + id + "\"/>\n";
            present_.push_back(id);
        }
    text.insert(end, uses);
    // The inserted references use xlink:href, which the XML parser can only resolve if the prefix
    // is declared. The inserted text never contains the declaration itself, so searching after the
    // insertion is fine.
    if (text.find("xmlns:xlink") == std::string::npos)
        throw std::runtime_error(path + ": the deck does not declare the xlink namespace");

    // The big decks exceed libxml2's default limits; these files come from the system's own
    // card deck package, not from outside input.
    GFile* base = g_file_new_for_path(path.c_str());
    GInputStream* stream =
        g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
    GError* error = nullptr;
    handle_ =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error);
    g_object_unref(stream);
    g_object_unref(base);
    if (!handle_) throw std::runtime_error("cannot load " + path + ": " + TakeMessage(error));

    // Measured and drawn at the document's own size in pixels: librsvg reports element boxes
    // in that space whatever viewport it is given, so drawing must use the same one.
    double w = 0, h = 0;
    // The call fails when the size cannot be turned into pixels, for example with percentages. The
    // viewBox then supplies the size, and if that is empty too, the check below gives up.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &w, &h) || w <= 0 || h <= 0) {
        gboolean hasWidth, hasHeight, hasViewBox;
        RsvgLength width, height;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle_, &hasWidth, &width, &hasHeight, &height,
                                             &hasViewBox, &viewBox);
        w = viewBox.width;
        h = viewBox.height;
    }
    if (w <= 0 || h <= 0) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // released by hand here.
        g_object_unref(handle_);
        throw std::runtime_error(path + ": the document has no size");
    }
    viewport_ = {0, 0, w, h};
}

SvgDeck::~SvgDeck() {
    g_object_unref(handle_);
}

bool SvgDeck::Has(const std::string& id) const {
    return std::find(present_.begin(), present_.end(), id) != present_.end();
}

void SvgDeck::RenderLayer(cairo_t* cr, const std::string& layer) const {
    GError* error = nullptr;
    if (!rsvg_handle_render_layer(handle_, cr, ("#" + layer).c_str(), &viewport_, &error))
        throw std::runtime_error(path_ + ": cannot draw " + layer + ": " + TakeMessage(error));
}

// Renders the part of the document inside `around` at `scale` pixels per unit and returns, in
// document units, the smallest box holding every pixel whose alpha is at least `threshold`. Throws
// if there is no such pixel.
UnitBox SvgDeck::ScanPainted(const std::string& layer, const UnitBox& around, double scale,
                             int threshold) const {
    const int w = std::max(1, static_cast<int>(std::ceil(around.Width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(around.Height * scale)));
    Surface s = NewSurface(w, h);
    {
        Context cr = NewContext(s);
        cairo_scale(cr.get(), scale, scale);
        // Cairo applies the latest transformation first: a point is shifted so that the corner of
        // `around` becomes the origin, and only then scaled to pixels.
        cairo_translate(cr.get(), -around.X, -around.Y);
        RenderLayer(cr.get(), layer);
    }
    cairo_surface_flush(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    // Started inside out, so the first pixel that counts sets all four edges; right stays -1 if
    // none does.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if (static_cast<int>(row[x] >> 24) >= threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0) throw std::runtime_error(path_ + ": " + layer + " paints nothing");
    // right and bottom are the last painted pixels themselves, hence the + 1. With scale 2, left
    // 10 and right 19, the box starts 5 units into `around` and is (19 + 1 - 10) / 2 = 5 units
    // wide.
    return {around.X + left / scale, around.Y + top / scale, (right + 1 - left) / scale,
            (bottom + 1 - top) / scale};
}

// Measures an element once and serves later calls from boxes_. The returned reference stays valid
// while other boxes are added, because a std::map does not move its entries.
const UnitBox& SvgDeck::PaintedBox(const std::string& id) const {
    if (auto it = boxes_.find(id); it != boxes_.end()) return it->second;
    if (!Has(id)) throw std::runtime_error(path_ + ": no element #" + id);
    const std::string layer = LayerOf(id);
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle_, ("#" + layer).c_str(), &viewport_, &ink,
                                            &logical, &error))
        throw std::runtime_error(path_ + ": cannot measure #" + id + ": " + TakeMessage(error));
    if (ink.width <= 0 || ink.height <= 0)
        throw std::runtime_error(path_ + ": element #" + id + " draws nothing");
    // A coarse look over the reported box finds the card, a fine one its edges; faint pixels
    // (shadows, anti-aliasing) do not count as the card.
    const UnitBox reported{ink.x, ink.y, ink.width, ink.height};
    UnitBox coarse =
        ScanPainted(layer, reported, CoarsePixels / std::max(ink.width, ink.height), 16);
    // Two coarse pixels, in document units, so that an edge lost to coarse rounding still falls
    // inside the second scan. For a reported box of 200 x 300 the coarse scale is 1024 / 300 =
    // 3.41 and the margin 2 * 300 / 1024 = 0.59.
    const double margin = 2 * std::max(ink.width, ink.height) / CoarsePixels;
    coarse = {coarse.X - margin, coarse.Y - margin, coarse.Width + 2 * margin,
              coarse.Height + 2 * margin};
    // The coarse box, not the reported one, now fills the surface, so a card that is small within
    // its reported box still gets the full resolution.
    const UnitBox fine =
        ScanPainted(layer, coarse, FinePixels / std::max(coarse.Width, coarse.Height), 128);
    return boxes_.emplace(id, fine).first->second;
}

// Width and height are scaled separately, so the element is stretched if the proportions differ. A
// box at (100, 50) of 200 x 300 drawn into (0, 0, 100, 150) is scaled by 0.5: its corner (100, 50)
// lands on (0, 0) and (300, 350) on (100, 150).
void SvgDeck::Draw(cairo_t* cr, const std::string& id, double x, double y, double width,
                   double height) const {
    // Measured before cairo_save, so an unknown or empty element throws with cr untouched.
    const UnitBox& box = PaintedBox(id);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, width / box.Width, height / box.Height);
    cairo_translate(cr, -box.X, -box.Y);
    RenderLayer(cr, LayerOf(id));
    cairo_restore(cr);
}

Surface SvgDeck::Render(const std::string& id, int width, int height) const {
    Surface s = NewSurface(width, height);
    Context cr = NewContext(s);
    Draw(cr.get(), id, 0, 0, width, height);
    return s;
}
