#pragma once
// One SVG card deck loaded with librsvg; renders single cards by element id.
//
// The decks place their cards in different ways: side by side in the drawing, scaled inside
// groups, or only as definitions that the drawing reuses. Each wanted card is therefore
// referenced once more at the end of the document, and its box is measured from what it really
// paints: the boxes librsvg reports include invisible parts of some decks and are empty for
// cards that live among the definitions.

#include "tools/mkres/cairo_handles.h"

#include <librsvg/rsvg.h>

#include <map>
#include <string>
#include <vector>

struct UnitBox {
    double X = 0, Y = 0, Width = 0, Height = 0;
};

class SvgDeck {
  public:
    // Loads the deck (plain or gzip-compressed SVG) and makes the listed elements drawable.
    SvgDeck(const std::string& path, const std::vector<std::string>& ids);
    ~SvgDeck();
    SvgDeck(const SvgDeck&) = delete;
    SvgDeck& operator=(const SvgDeck&) = delete;

    // Whether the element exists in the deck and was listed when loading.
    bool Has(const std::string& id) const;

    // Draws the element so that its painted box fills (x, y, width, height) in the user space
    // of cr.
    void Draw(cairo_t* cr, const std::string& id, double x, double y, double width,
              double height) const;

    // The element stretched to exactly width x height pixels on a transparent surface.
    Surface Render(const std::string& id, int width, int height) const;

  private:
    const UnitBox& PaintedBox(const std::string& id) const;
    UnitBox ScanPainted(const std::string& layer, const UnitBox& around, double scale,
                        int threshold) const;
    void RenderLayer(cairo_t* cr, const std::string& layer) const;

    std::string path_;
    RsvgHandle* handle_ = nullptr;
    RsvgRectangle viewport_{};
    std::vector<std::string> present_;
    mutable std::map<std::string, UnitBox> boxes_;
};
