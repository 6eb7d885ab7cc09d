#pragma once

#include <map>
#include <memory>
#include <string>

#include "label/TextAlignment.h"
#include "label/TextLayout.h"
#include "base/Color4B.h"
#include "base/RefPtr.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Node.h"

namespace engine {

class GlyphSource;
class Sprite;

// A line or block of text in a bitmap font (".fnt", glyphs cut from the
// font's page pictures) or in a TrueType font, rasterised by FreeType once per
// face, size and character (see TrueTypeFont: an unusable font file is drawn
// with the stand-in face; without any face, fixed metrics measure the text and
// nothing is drawn, see FixedMetricFont). The content size follows the text (TextLayout): the
// widest line by the number of lines, so bounding boxes and taps match what
// is drawn. The anchor is the centre.
//
// The glyphs are tinted by the displayed colour times the text colour, and
// faded by the displayed opacity times the text colour's alpha. Colour and
// opacity cascade to children (the letters of getLetter among them).
//
// A font file that cannot be read is logged and gives a label without text
// (0 x 0, or its dimensions); it never fails to create.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // System fonts are not files here: the stand-in face draws them; fontName is only recorded.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    std::string getClassName() const override { return "Label"; }

    // --- font ---
    // imageOffset shifts every glyph's rectangle on its page. fontSize > 0
    // sets the BMFont size at once. False (logged) when the font is unusable.
    bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO, float fontSize = 0);
    const std::string& getBMFontFilePath() const { return bmFontFile_; }
    void setTTFFont(const std::string& fontFile, float fontSize);
    // The TrueType font file, or the bitmap font file.
    const std::string& getFontFile() const { return fontFile_; }
    float getTTFFontSize() const { return ttfSize_; }
    // Draws the bitmap font at `size` instead of the size it was made for
    // (the glyphs and all metrics scale by size / font size). 0: its own.
    void setBMFontSize(float size);
    float getBMFontSize() const;
    // Distance between lines, in label points.
    float getLineHeight() const;

    // --- text ---
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters (code points).
    int getStringLength() const { return static_cast<int>(characters_.size()); }
    int getStringNumLines() const { return layout_.getLineCount(); }

    // --- layout ---
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // Lines wrap before a word that would pass this width (label points,
    // before the node's scale). 0: no wrapping. Dimensions with a width win.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // A fixed content size (0 per axis: fit the text); the text wraps at the
    // width and is aligned vertically in the height.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }

    // --- look ---
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The character at `index` (code points) as a sprite child that can be
    // moved, scaled or faded on its own; the label stops drawing that glyph
    // itself. nullptr for characters that draw nothing (spaces, line breaks,
    // characters the font lacks) and indices past the end. A later text
    // keeps the letter where its index still draws.
    Sprite* getLetter(int index);

    // Where each character was placed (label points).
    const TextLayout::Result& getLayout() const { return layout_; }

    ~Label() override;  // out of line: Sprite is only declared here
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();

private:
    void useFont(std::shared_ptr<const GlyphSource> font);
    void useTrueType(const std::string& fontFile, float fontSize, bool systemFont);
    void relayout();
    float glyphScale() const;
    const TextLayout::Glyph* findPlacedGlyph(size_t index) const;
    bool hasPicture(const TextLayout::Glyph& glyph) const;
    Rect pageRect(const TextLayout::Glyph& glyph) const;
    void updateLetters();
    void placeLetter(Sprite* letter, const TextLayout::Glyph& glyph) const;

    std::shared_ptr<const GlyphSource> font_;
    std::string bmFontFile_;
    std::string fontFile_;
    float ttfSize_ = 0;
    float bmFontSize_ = 0;
    Vec2 imageOffset_;

    std::string text_;
    std::u32string characters_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float maxLineWidth_ = 0;
    Size dimensions_;
    TextLayout::Result layout_;

    Color4B textColor_ = Color4B::WHITE;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::map<size_t, RefPtr<Sprite>> letters_;
};

}  // namespace engine
