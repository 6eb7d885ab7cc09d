/*
 * Lays out a string with a font and draws the glyphs as textured triangles, one batch per page
 * picture. Changes to text, font, size or alignment end in relayout(), which places the glyphs,
 * sets the content size and then refreshes the letter sprites; draw() only reads that result. Once
 * init() has succeeded font_ is never null, because a font that can't be loaded is replaced by a
 * FixedMetricFont. A glyph asked for through getLetter() becomes a child sprite and leaves the
 * batch.
 */
#include "label/Label.h"

#include <new>
#include <vector>

#include "label/BMFontConfiguration.h"
#include "label/FixedMetricFont.h"
#include "label/TrueTypeFont.h"
#include "label/Utf8.h"
#include "base/Log.h"
#include "image/Texture2D.h"
#include "core/scene/Quad.h"
#include "core/scene/Renderer.h"
#include "core/scene/Sprite.h"

namespace engine {

namespace {

// init() must come before the settings, since they trigger a layout that needs the font it
// installs. A label that fails is deleted and null returned; a good one is autoreleased, so the
// caller must retain it to keep it.
template <typename Init>
Label* finish(Label* label, Init&& init) {
    if (label && label->init()) {
        init(label);
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

// Adding 127 rounds to the nearest value: 10 x 200 gives 2127 / 255 = 8, where plain division
// would give 7. 255 x 255 stays 255.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Two triangles of a glyph quad, in the order drawTriangles takes them.
void appendQuad(std::vector<QuadVertex>& out, const Quad& q) {
    // The two triangles share the edge from br to tl and turn the same way round, giving six
    // vertices per glyph.
    out.insert(out.end(), {q.bl, q.br, q.tl, q.tr, q.tl, q.br});
}

}  // namespace

Label::Label() = default;
Label::~Label() = default;

Label* Label::create() {
    return finish(new (std::nothrow) Label(), [](Label*) {});
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    return finish(new (std::nothrow) Label(), [&](Label* label) {
        // These fields are set directly because choosing the font lays out anyway. That also
        // covers an empty text, for which setString() returns early.
        label->hAlignment_ = hAlignment;
        label->maxLineWidth_ = static_cast<float>(maxLineWidth > 0 ? maxLineWidth : 0);
        label->setBMFontFilePath(fntFile, imageOffset);
        label->setString(text);
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return finish(new (std::nothrow) Label(), [&](Label* label) {
        label->dimensions_ = dimensions;
        label->hAlignment_ = hAlignment;
        label->vAlignment_ = vAlignment;
        label->setTTFFont(fontFile, fontSize);
        label->setString(text);
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return finish(new (std::nothrow) Label(), [&](Label* label) {
        label->dimensions_ = dimensions;
        label->hAlignment_ = hAlignment;
        label->vAlignment_ = vAlignment;
        label->useTrueType(fontName, fontSize, true);
        label->setString(text);
    });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // A size 0 font has no advance and no line height, but it lets layout and the getters work
    // before a real font is chosen.
    font_ = std::make_shared<FixedMetricFont>(0.0f);
    return true;
}

// --- font ---

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset, float fontSize) {
    // A filled bmFontFile_ is what later tells glyphScale() that a bitmap font is in use, even if
    // loading it fails.
    bmFontFile_ = fontFile_ = fntFile;
    ttfSize_ = 0;
    imageOffset_ = imageOffset;
    // A size of 0 or less keeps the one chosen earlier.
    if (fontSize > 0) bmFontSize_ = fontSize;
    std::shared_ptr<const GlyphSource> font = BMFontConfiguration::get(fntFile);
    const bool usable = font != nullptr;
    // A missing font is replaced at size 0, so the text takes no room; the false result tells the
    // caller.
    useFont(usable ? font : std::make_shared<FixedMetricFont>(0.0f));
    return usable;
}

void Label::setTTFFont(const std::string& fontFile, float fontSize) { useTrueType(fontFile, fontSize, false); }

void Label::useTrueType(const std::string& fontFile, float fontSize, bool systemFont) {
    // Without this, a size left from an earlier bitmap font would go on scaling the glyphs.
    bmFontFile_.clear();
    fontFile_ = fontFile;
    ttfSize_ = fontSize;
    std::shared_ptr<const GlyphSource> face = TrueTypeFont::get(fontFile, fontSize, systemFont);
    // The replacement gets the requested size, so the text still takes room and wraps although it
    // has no pictures.
    useFont(face ? face : std::make_shared<FixedMetricFont>(fontSize));
}

// The layout must be redone at once: placed glyphs refer to metrics by pointer, and the old font
// that owns them may be gone after the move.
void Label::useFont(std::shared_ptr<const GlyphSource> font) {
    font_ = std::move(font);
    relayout();
}

// 0 stands for the font's own size, and negative values are stored as 0.
void Label::setBMFontSize(float size) {
    bmFontSize_ = size > 0 ? size : 0;
    relayout();
}

float Label::getBMFontSize() const { return bmFontSize_ > 0 ? bmFontSize_ : font_->getFontSize(); }

// A 32-pixel bitmap font shown at 48 gives 1.5. Other fonts are not scaled, and the test for a
// font size of 0 also prevents a division by zero.
float Label::glyphScale() const {
    if (bmFontFile_.empty() || bmFontSize_ <= 0 || font_->getFontSize() <= 0) return 1;
    return bmFontSize_ / font_->getFontSize();
}

float Label::getLineHeight() const { return font_->getLineHeight() * glyphScale(); }

// --- text and layout ---

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Layout works on decoded characters, not bytes, so an accented letter stored as two bytes
    // counts once.
    characters_ = Utf8::decode(text);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width > 0 ? width : 0;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width > 0 ? width : 0, height > 0 ? height : 0);
    relayout();
}

void Label::relayout() {
    TextLayout::Options options;
    options.scale = glyphScale();
    // The box width wins over the line limit: with a width of 200 and a limit of 150 lines wrap at
    // 200, and with a width of 0 they wrap at 150.
    options.wrapWidth = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    options.dimensions = dimensions_;
    options.hAlignment = hAlignment_;
    options.vAlignment = vAlignment_;
    layout_ = TextLayout::layout(*font_, characters_, options);
    Node::setContentSize(layout_.contentSize);
    // Has to come last, because it places the sprites from the new layout_.
    updateLetters();
}

// Compares each glyph's own index, since characters without a glyph leave gaps and the position in
// the list need not match. The pointer is good until the next layout.
const TextLayout::Glyph* Label::findPlacedGlyph(size_t index) const {
    for (const TextLayout::Glyph& glyph : layout_.glyphs)
        if (glyph.index == index) return &glyph;
    return nullptr;
}

// The size is tested first, so glyphs without a picture, such as those of FixedMetricFont, don't
// cause a page to be loaded.
bool Label::hasPicture(const TextLayout::Glyph& glyph) const {
    return glyph.metrics->rect.size.width > 0 && glyph.metrics->rect.size.height > 0 &&
           font_->getPageTexture(glyph.metrics->page) != nullptr;
}

// Shifts the glyph when the font's page sits inside a larger picture: origin (10, 20) with offset
// (100, 0) reads from (110, 20).
Rect Label::pageRect(const TextLayout::Glyph& glyph) const {
    Rect rect = glyph.metrics->rect;
    rect.origin = rect.origin + imageOffset_;
    return rect;
}

// --- letters ---

Sprite* Label::getLetter(int index) {
    if (index < 0) return nullptr;
    const auto key = static_cast<size_t>(index);
    auto existing = letters_.find(key);
    if (existing != letters_.end()) return existing->second.get();
    const TextLayout::Glyph* glyph = findPlacedGlyph(key);
    // Characters that were not placed or have no picture give null, so callers must check the
    // result.
    if (!glyph || !hasPicture(*glyph)) return nullptr;
    Sprite* letter = Sprite::createWithTexture(font_->getPageTexture(glyph->metrics->page), pageRect(*glyph));
    if (!letter) return nullptr;
    placeLetter(letter, *glyph);
    // From here on draw() skips this glyph; otherwise it would be drawn twice. Asking again
    // returns the same sprite.
    letters_[key] = letter;
    addChild(letter);
    return letter;
}

// Runs again after each layout, so position, size, colour and opacity set on a letter by the
// caller are overwritten then.
void Label::placeLetter(Sprite* letter, const TextLayout::Glyph& glyph) const {
    letter->setTexture(font_->getPageTexture(glyph.metrics->page));
    letter->setTextureRect(pageRect(glyph));
    // Set after the texture rectangle so that the scaled size has the last word: a 20-pixel glyph
    // at scale 1.5 is 30 wide.
    letter->setContentSize(glyph.quad.size);
    letter->setPosition(glyph.quad.getMidX(), glyph.quad.getMidY());
    letter->setColor(Color3B(textColor_.r, textColor_.g, textColor_.b));
    letter->setOpacity(textColor_.a);
}

void Label::updateLetters() {
    for (auto it = letters_.begin(); it != letters_.end();) {
        const TextLayout::Glyph* glyph = findPlacedGlyph(it->first);
        if (glyph && hasPicture(*glyph)) {
            placeLetter(it->second.get(), *glyph);
            ++it;
        } else {
            // The sprite leaves the label before its entry is erased, while the entry still holds
            // it. erase() returns the next entry, so the loop goes on without advancing.
            it->second->removeFromParent();
            it = letters_.erase(it);
        }
    }
}

// --- drawing ---

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B& tint = getDisplayedColor();
    // The node's tint and the text colour are multiplied per channel: an opacity of 128 with a
    // text alpha of 128 gives 64.
    const Color4B color(multiply(tint.r, textColor_.r), multiply(tint.g, textColor_.g), multiply(tint.b, textColor_.b),
                        multiply(getDisplayedOpacity(), textColor_.a));
    if (color.a == 0) return;
    // Grouping by page lets all glyphs of one picture go out in a single call.
    std::map<Texture2D*, std::vector<QuadVertex>> byPage;
    for (const TextLayout::Glyph& glyph : layout_.glyphs) {
        if (!hasPicture(glyph) || letters_.count(glyph.index)) continue;
        Texture2D* page = font_->getPageTexture(glyph.metrics->page);
        // An empty page is skipped before its width and height are used as divisors.
        if (!page || page->isEmpty()) continue;
        const float texW = static_cast<float>(page->getPixelsWide());
        const float texH = static_cast<float>(page->getPixelsHigh());
        const Rect source = pageRect(glyph);
        // Turns pixels into fractions of the page: x 64 and width 32 on a 256-pixel page give u
        // from 0.25 to 0.375.
        const float u0 = source.getMinX() / texW, u1 = source.getMaxX() / texW;
        const float v0 = source.getMinY() / texH, v1 = source.getMaxY() / texH;
        const Rect& q = glyph.quad;
        Quad quad;
        // Page pixels count down from the top while the label's y goes up, so the bottom corners
        // take v1, the larger value.
        quad.bl = {Vec2(q.getMinX(), q.getMinY()), Vec2(u0, v1), color};
        quad.br = {Vec2(q.getMaxX(), q.getMinY()), Vec2(u1, v1), color};
        quad.tl = {Vec2(q.getMinX(), q.getMaxY()), Vec2(u0, v0), color};
        quad.tr = {Vec2(q.getMaxX(), q.getMaxY()), Vec2(u1, v0), color};
        appendQuad(byPage[page], quad);
    }
    // The vertices are still in the label's own coordinates; nodeToWorld goes along with them to
    // place them in the world.
    for (auto& [page, vertices] : byPage)
        renderer.drawTriangles(page, vertices.data(), vertices.size(), nodeToWorld, blendFunc_, getGlobalZOrder());
}

}  // namespace engine
