/*
 * Turns a catalogue entry into a drawable description, then draws it. fromEntry checks the
 * attributes and fills the fields, stopping with a message at the first bad one, when earlier
 * fields may already be set. draw needs that result: it paints the shape on a canvas of the stored
 * size and then the label over it.
 */
#include "Placeholder.h"

#include "LabelPainter.h"
#include "Palette.h"
#include "Sizes.h"

namespace resgen {

namespace {

std::string stemOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, not the last: "ui/button.9.png" gives "button".
    size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

bool Placeholder::fromEntry(const CatalogueEntry& entry, Placeholder& placeholder, std::string& error) {
    if (!Sizes::pixels(entry.size, placeholder.width, placeholder.height)) {
        error = "size must be WxH, not " + entry.size;
        return false;
    }
    // Without shape= the placeholder keeps the shape it came with, Rounded by default.
    if (entry.has("shape") && !ShapePainter::parse(entry.get("shape"), placeholder.shape)) {
        error = "unknown shape " + entry.get("shape");
        return false;
    }
    placeholder.fill = Palette::forPath(entry.path);
    if (entry.has("color") && !Palette::parse(entry.get("color"), placeholder.fill)) {
        error = "color must be RRGGBB, not " + entry.get("color");
        return false;
    }
    // Has to follow the colour, because Palette::parse sets alpha to 255 and would undo it.
    // Fractions are dropped: 127.9 gives 127.
    if (entry.has("alpha")) {
        double alpha = 0;
        if (!Sizes::number(entry.get("alpha"), alpha) || alpha < 0 || alpha > 255) {
            error = "alpha must be 0..255";
            return false;
        }
        placeholder.fill.a = static_cast<uint8_t>(alpha);
    }
    // A shade stretched over the screen would show its name blown up.
    if (!entry.has("plain")) placeholder.label = stemOf(entry.path);
    return true;
}

Canvas Placeholder::draw(GlyphRasterizer& glyphs) const {
    Canvas canvas(width, height);
    ShapePainter::paint(canvas, shape, fill);
    // The label only recolours covered pixels, so it could not show on a blank picture and would
    // be broken up by the open middle of a ring or the thin line of a wire.
    if (shape != Shape::Blank && shape != Shape::Ring && shape != Shape::WireDown && shape != Shape::WireUp) {
        LabelPainter::paint(canvas, label, Palette::contrasting(fill), glyphs);
    }
    return canvas;
}

}  // namespace resgen
