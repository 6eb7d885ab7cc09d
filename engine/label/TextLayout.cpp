/*
 * Turns a string into placed glyph rectangles in two passes. LineBreaker first splits the text
 * into lines of character indices with their widths, holding spaces back until a word follows them
 * on the same line. TextLayout::layout then sizes the content from those lines and walks each one
 * with a pen, adding advances and kerning. Both passes must treat kerning and characters the font
 * lacks alike, or the glyphs drift from the widths used to align them.
 */
#include "label/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

// U+3000 also lies in the first range of breaksAnywhere, so paragraph has to test isSpace first;
// otherwise it would count as a word and survive at a line break.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces between words: every character may start
// a line.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // CJK radicals, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF);     // full-width forms
}

struct Line {
    std::vector<size_t> chars;
    // Up to the last character that is not a space.
    float width = 0;
};

// Fills lines greedily, one paragraph (text between '\n') at a time.
class LineBreaker {
public:
    LineBreaker(const GlyphSource& font, const std::u32string& text, const TextLayout::Options& options)
        : font_(font), text_(text), scale_(options.scale), wrap_(options.wrapWidth) {}

    // A text ending in '\n' yields one more, empty line, because start may equal the text's size:
    // "a\n" gives two lines. The lines are moved out, so an instance serves one run.
    std::vector<Line> run() {
        size_t start = 0;
        while (start <= text_.size()) {
            size_t end = text_.find(U'\n', start);
            if (end == std::u32string::npos) end = text_.size();
            paragraph(start, end);
            finishLine();
            start = end + 1;
        }
        return std::move(lines_);
    }

private:
    void paragraph(size_t begin, size_t end) {
        size_t i = begin;
        while (i < end) {
            size_t j = i + 1;
            if (isSpace(text_[i])) {
                while (j < end && isSpace(text_[j])) ++j;
                addSpaces(i, j);
            } else {
                // "ab" followed by two ideographs becomes three words: "ab" and each ideograph
                // alone.
                if (!breaksAnywhere(text_[i]))
                    while (j < end && !isSpace(text_[j]) && !breaksAnywhere(text_[j])) ++j;
                addWord(i, j);
            }
            i = j;
        }
    }

    // Advance of character i after `previous` (0: none), 0 when the font
    // lacks it.
    float advance(size_t i, char32_t previous) const {
        const GlyphMetrics* glyph = font_.findGlyph(text_[i]);
        if (!glyph) return 0;
        const float kerning = previous ? font_.getKerning(previous, text_[i]) : 0;
        return (glyph->xAdvance + kerning) * scale_;
    }

    // Finds the left partner for the next kerning pair. Characters the font lacks are passed over,
    // so the pair spans them, just as layout leaves `previous` alone when it skips one.
    char32_t lastOf(size_t begin, size_t end, char32_t previous) const {
        for (size_t i = begin; i < end; ++i)
            if (font_.findGlyph(text_[i])) previous = text_[i];
        return previous;
    }

    float measure(size_t begin, size_t end, char32_t previous) const {
        float width = 0;
        for (size_t i = begin; i < end; ++i) {
            width += advance(i, previous);
            previous = lastOf(i, i + 1, previous);
        }
        return width;
    }

    void addSpaces(size_t begin, size_t end) {
        pendingWidth_ += measure(begin, end, last_);
        last_ = lastOf(begin, end, last_);
        for (size_t i = begin; i < end; ++i) pending_.push_back(i);
    }

    // A word that does not fit moves to a new line and is measured again there, since it no longer
    // kerns with the character before it. The recursion goes one level deep at most, because
    // finishLine clears hasContent_. A word too wide for an empty line falls through to the loop
    // below.
    void addWord(size_t begin, size_t end) {
        const float width = measure(begin, end, last_);
        if (fits(width)) return append(begin, end, width);
        if (hasContent_) {
            finishLine();
            return addWord(begin, end);
        }
        for (size_t i = begin; i < end; ++i) {
            const float step = advance(i, last_);
            // The hasContent_ test puts at least one character on every line, even when the wrap
            // width is narrower than a glyph. With a wrap width of 20 and advances of 9, two
            // characters fit (18) and the third starts a new line. The advance is taken again for
            // append because finishLine resets last_.
            if (hasContent_ && !fits(step)) finishLine();
            append(i, i + 1, advance(i, last_));
        }
    }

    bool fits(float width) const { return wrap_ <= 0 || line_.width + pendingWidth_ + width <= wrap_; }

    void append(size_t begin, size_t end, float width) {
        // Held-back spaces go in before the word, which keeps the indices in text order and makes
        // their width count only now.
        line_.chars.insert(line_.chars.end(), pending_.begin(), pending_.end());
        for (size_t i = begin; i < end; ++i) line_.chars.push_back(i);
        line_.width += pendingWidth_ + width;
        pending_.clear();
        pendingWidth_ = 0;
        last_ = lastOf(begin, end, last_);
        hasContent_ = true;
    }

    // Spaces left at the end of a line are dropped.
    void finishLine() {
        lines_.push_back(std::move(line_));
        line_ = Line();
        pending_.clear();
        pendingWidth_ = 0;
        last_ = 0;
        hasContent_ = false;
    }

    const GlyphSource& font_;
    const std::u32string& text_;
    float scale_;
    float wrap_;
    std::vector<Line> lines_;
    Line line_;
    std::vector<size_t> pending_;
    float pendingWidth_ = 0;
    char32_t last_ = 0;
    bool hasContent_ = false;
};

float alignedX(TextHAlignment alignment, float contentWidth, float lineWidth) {
    switch (alignment) {
        case TextHAlignment::CENTER: return (contentWidth - lineWidth) / 2;
        case TextHAlignment::RIGHT: return contentWidth - lineWidth;
        case TextHAlignment::LEFT: break;
    }
    return 0;
}

// Top edge of the block, with y up: content 100 and block 40 give 100 for TOP, 70 for CENTER and
// 40 for BOTTOM.
float blockTop(TextVAlignment alignment, float contentHeight, float blockHeight) {
    switch (alignment) {
        case TextVAlignment::CENTER: return (contentHeight + blockHeight) / 2;
        case TextVAlignment::BOTTOM: return blockHeight;
        case TextVAlignment::TOP: break;
    }
    return contentHeight;
}

}  // namespace

TextLayout::Result TextLayout::layout(const GlyphSource& font, const std::u32string& text, const Options& options) {
    Result result;
    // The breaker would make one empty line of this; returning early keeps the line count at 0.
    if (text.empty()) {
        result.contentSize = options.dimensions;
        return result;
    }
    const std::vector<Line> lines = LineBreaker(font, text, options).run();
    float widest = 0;
    for (const Line& line : lines) {
        result.lineWidths.push_back(line.width);
        widest = std::max(widest, line.width);
    }
    const float lineHeight = font.getLineHeight() * options.scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    result.contentSize = Size(options.dimensions.width > 0 ? options.dimensions.width : widest,
                              options.dimensions.height > 0 ? options.dimensions.height : blockHeight);
    const float top = blockTop(options.vAlignment, result.contentSize.height, blockHeight);

    for (size_t n = 0; n < lines.size(); ++n) {
        float pen = alignedX(options.hAlignment, result.contentSize.width, lines[n].width);
        const float lineTop = top - lineHeight * static_cast<float>(n);
        char32_t previous = 0;
        for (size_t index : lines[n].chars) {
            const char32_t c = text[index];
            const GlyphMetrics* metrics = font.findGlyph(c);
            if (!metrics) continue;
            if (previous) pen += font.getKerning(previous, c) * options.scale;
            Glyph glyph;
            glyph.index = index;
            glyph.character = c;
            glyph.metrics = metrics;
            glyph.line = static_cast<int>(n);
            const float w = metrics->rect.size.width * options.scale;
            const float h = metrics->rect.size.height * options.scale;
            // yOffset runs down from the line's top while the quad starts at its bottom edge, so
            // the height is subtracted too: line top 16, offset 5 and height 10 give a bottom of
            // 1.
            glyph.quad = Rect(pen + metrics->xOffset * options.scale, lineTop - metrics->yOffset * options.scale - h, w, h);
            result.glyphs.push_back(glyph);
            pen += metrics->xAdvance * options.scale;
            previous = c;
        }
    }
    return result;
}

}  // namespace engine
