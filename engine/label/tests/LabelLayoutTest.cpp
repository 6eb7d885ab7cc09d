/*
 * Checks the content size, line count and glyph positions that a label works out from its text,
 * font size, width limit, box and alignment. The tests build a label through a factory, change it
 * through setters and read the getters straight after, so a getter must already reflect the last
 * change. Expected bitmap-font numbers are worked out by hand from the fixture font's advances,
 * while the TrueType test takes its numbers from the face itself. One test skips labels and feeds
 * font text directly to the parser. Font files, empty caches and the resource root come from the
 * LabelTest fixture.
 */
#include <string>
#include <vector>

#include "label/Label.h"
#include "LabelTestSupport.h"
#include "base/Log.h"

using namespace engine;

// Fixture font (fonts/mini.fnt): line height 12, size 10; advances: space 4,
// A 9, B 8, C 7, U+4E00 11; kerning A-B -2.
namespace {

// A maxLineWidth of 0 means no limit: "AB C" is 26 wide and stays on one line.
struct MetricsCase {
    std::string text;
    float maxLineWidth;
    Size size;
    int lines;
};

}  // namespace

// The pair "AB" is 9 - 2 + 8 = 15 wide, and "AB AB" is 15 + 4 + 15 = 34. When a line breaks at a
// space, that space adds no width, so the wrapped lines measure 15 and not 19. For "AAAAA" at 20,
// two letters take 18 and a third would make 27, so the lines hold 2, 2 and 1 letters.
TEST_F(LabelTest, ContentSizeIsTheWidestLineByTheLineHeightTimesTheLines) {
    const std::vector<MetricsCase> cases = {
        {"AB C", 0, {26, 12}, 1},          // 9 - 2 (kerning) + 8 + 4 + 7
        {"C  ", 0, {7, 12}, 1},            // trailing spaces take no width
        {"A\nBC", 0, {15, 24}, 2},         // forced break; B + C = 15
        {"AB AB AB", 20, {15, 36}, 3},     // each "AB" = 15; "AB AB" = 34 > 20
        {"AB AB AB", 34, {34, 24}, 2},     // a line exactly as wide as allowed fits
        {"AAAAA", 20, {18, 36}, 3},        // a word longer than the width breaks between letters
        {"\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 25, {22, 24}, 2},  // CJK wraps without spaces
        {"", 0, {0, 0}, 0},
    };
    for (const MetricsCase& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.maxLineWidth));
        // The factory takes a whole-number width; the widths in the table are whole, so the cast
        // loses nothing.
        Label* label = Label::createWithBMFont("fonts/mini.fnt", c.text, TextHAlignment::LEFT,
                                               static_cast<int>(c.maxLineWidth));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_EQ(label->getStringNumLines(), c.lines);
    }
}

TEST_F(LabelTest, MissingGlyphsAreSkippedAndLoggedOnce) {
    // Capturing starts before the label exists, because the missing glyph may be reported as early
    // as creation.
    LogCapture logs;
    Label* label = Label::createWithBMFont("fonts/mini.fnt", "AxBx");
    EXPECT_EQ(label->getContentSize(), Size(15, 12));  // as "AB": the kerning pair still meets
    EXPECT_EQ(label->getLayout().glyphs.size(), 2u);
    // Letter indices count the characters of the string, skipped ones included: index 1 is the
    // "x", which has no glyph, although the layout holds two glyphs.
    EXPECT_EQ(label->getLetter(1), nullptr);
    size_t reports = 0;
    // Adds 1 for each line that names the missing character; "x" occurs twice in the text but may
    // be reported once.
    for (const std::string& line : logs.lines()) reports += line.find("U+0078") != std::string::npos;
    EXPECT_EQ(reports, 1u);
}

TEST_F(LabelTest, SetStringAndWidthChangesRelayoutAndBoundingBoxFollows) {
    Label* label = Label::createWithBMFont("fonts/mini.fnt", "A", TextHAlignment::CENTER);
    label->setPosition(100, 50);
    label->setString("AB AB");
    EXPECT_EQ(label->getString(), "AB AB");
    EXPECT_EQ(label->getContentSize(), Size(34, 12));
    // At 20 the 34 wide line no longer fits and becomes two lines of 15.
    label->setMaxLineWidth(20);
    EXPECT_EQ(label->getContentSize(), Size(15, 24));
    label->setScale(2);
    // The position is the middle of the box: the 15 x 24 content doubles to 30 x 48, so the origin
    // is 100 - 15 = 85 and 50 - 24 = 26.
    const Rect box = label->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 85);
    EXPECT_FLOAT_EQ(box.origin.y, 26);
    EXPECT_FLOAT_EQ(box.size.width, 30);
    EXPECT_FLOAT_EQ(box.size.height, 48);
}

// Dimensions of 0 x 0 let the content shrink to the text, 34 x 24; otherwise the box is 40 x 60
// and the spare space is shared out by the alignment. Centred in the box, the block top is 60 -
// (60 - 24) / 2 = 42, the second line starts at 30, and C sits at 30 - 3 - 8 = 19.
TEST_F(LabelTest, AlignmentPlacesLinesInsideTheContent) {
    // Lines "AB AB" (34) and "C" (7); the C glyph has x offset 0 and y offset 3.
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Size dimensions;
        // Bottom left corner of the C quad, with y running upwards from the bottom of the content.
        Vec2 cOrigin;
    };
    const std::vector<Case> cases = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, {0, 0}, {0, 1}},        // second line top 12, 12-3-8
        {TextHAlignment::CENTER, TextVAlignment::TOP, {0, 0}, {13.5f, 1}},  // (34 - 7) / 2
        {TextHAlignment::RIGHT, TextVAlignment::TOP, {0, 0}, {27, 1}},
        {TextHAlignment::LEFT, TextVAlignment::TOP, {40, 60}, {0, 37}},     // 60 - 12 - 3 - 8
        {TextHAlignment::CENTER, TextVAlignment::CENTER, {40, 60}, {16.5f, 19}},  // block top 42
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, {40, 60}, {33, 1}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont("fonts/mini.fnt", "AB AB\nC");
        label->setAlignment(c.h, c.v);
        label->setDimensions(c.dimensions.width, c.dimensions.height);
        const TextLayout::Glyph& glyph = label->getLayout().glyphs.back();
        // C is the last character of the text, so it must be the last glyph; the positions below
        // mean nothing for another one.
        ASSERT_EQ(glyph.character, U'C');
        EXPECT_FLOAT_EQ(glyph.quad.origin.x, c.cOrigin.x) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
        EXPECT_FLOAT_EQ(glyph.quad.origin.y, c.cOrigin.y) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
    }
}

TEST_F(LabelTest, BMFontSizeScalesEveryMetric) {
    // The limit of 40 is in final units and does not grow with the font size, which is why the
    // text fits at size 10 (34) and wraps at size 20.
    Label* label = Label::createWithBMFont("fonts/mini.fnt", "AB AB", TextHAlignment::LEFT, 40);
    label->setBMFontSize(20);
    EXPECT_FLOAT_EQ(label->getBMFontSize(), 20);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 24);
    EXPECT_EQ(label->getContentSize(), Size(30, 48));  // "AB AB" is 68 > 40 now
    // Glyph 1 is the first B. Its pen is (9 - 2) x 2 = 14, and its y leaves the second line's 24
    // below it. Offsets and quad size are doubled as well.
    EXPECT_EQ(label->getLayout().glyphs[1].quad, Rect(16, 24 + 2, 14, 20));  // B: pen 14 + x offset 2
}

TEST_F(LabelTest, UnreadableFontsGiveAnEmptyLabelNotANullOne) {
    LogCapture logs;
    Label* missing = Label::createWithBMFont("fonts/none.fnt", "AB");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_TRUE(logs.contains("fonts/none.fnt"));

    // The second failure differs from the first: the file exists and can be read, but yields no
    // characters.
    resources_.write("fonts/broken.fnt", "this is not a font\n");
    Label* broken = Label::createWithBMFont("fonts/broken.fnt", "AB");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getContentSize(), Size(0, 0));
    EXPECT_TRUE(logs.contains("no characters in 'fonts/broken.fnt'"));
}

// Page numbers an int cannot hold read as page 0 (a float-to-int cast of
// them is undefined behaviour).
TEST_F(LabelTest, OutOfRangePageNumbersReadAsTheFirstPage) {
    BMFontConfiguration font;
    ASSERT_TRUE(font.parse("common lineHeight=12 base=9\n"
                           "page id=1e35 file=\"huge.png\"\n"
                           "char id=65 x=0 y=0 width=8 height=10 xadvance=9 page=1e35\n"
                           "char id=66 x=0 y=0 width=8 height=10 xadvance=9 page=inf\n"
                           "char id=67 x=0 y=0 width=8 height=10 xadvance=9 page=-nan\n",
                           "fonts/damaged.fnt"));
    for (char32_t c : {U'A', U'B', U'C'}) {
        ASSERT_NE(font.findGlyph(c), nullptr);
        EXPECT_EQ(font.findGlyph(c)->page, 0);
    }
    // The page's own id is out of range too and also reads as 0, so its picture is found there,
    // with the font's folder put in front.
    EXPECT_EQ(font.getPagePath(0), "fonts/huge.png");
}

TEST_F(LabelTest, TrueTypeLabelsAreMeasuredByTheFaceTheyAreDrawnWith) {
    Label* label = Label::createWithTTF("Hi you", "", 20);
    std::shared_ptr<const TrueTypeFont> face = TrueTypeFont::get("", 20);
    ASSERT_TRUE(face);
    float width = 0;
    // The sum adds no kerning, so the equality holds only for a text whose pairs need none.
    for (char c : std::string("Hi you")) width += face->findGlyph(static_cast<char32_t>(c))->xAdvance;
    EXPECT_EQ(label->getContentSize(), Size(width, face->getLineHeight()));
    EXPECT_GT(label->getContentSize().width, 0);
    // One unit less than the text needs forces a break at its single space.
    label->setMaxLineWidth(width - 1);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * face->getLineHeight());
    EXPECT_FLOAT_EQ(label->getTTFFontSize(), 20);
    EXPECT_EQ(label->getClassName(), "Label");
}
