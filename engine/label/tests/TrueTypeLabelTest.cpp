#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <fstream>

#include "label/Label.h"
#include "LabelTestSupport.h"
#include "base/Log.h"
#include "image/Texture2D.h"

using namespace engine;

namespace {

// Coverage (0..255) per pixel, rows top first.
struct Coverage {
    int width = 0, height = 0;
    std::vector<int> alpha;
    Coverage(int w, int h) : width(w), height(h), alpha(static_cast<size_t>(w * h), 0) {}
    // Adds instead of overwriting, so overlapping glyph boxes do not erase each other; a sum may
    // pass 255, hence the int. Pixels outside the picture are dropped, which trims both pictures
    // alike.
    void put(int x, int y, int a) {
        if (x >= 0 && y >= 0 && x < width && y < height) alpha[static_cast<size_t>(y * width + x)] += a;
    }
    // Has no range check: callers must stay inside width and height.
    int at(int x, int y) const { return alpha[static_cast<size_t>(y * width + x)]; }
};

// What the label asked to draw, texel for texel: every glyph quad copied from
// its page onto a picture of the label's content size.
Coverage drawnCoverage(const RecordingRenderer& renderer, const Size& content) {
    Coverage out(static_cast<int>(content.width), static_cast<int>(content.height));
    for (const RecordingRenderer::Batch& batch : renderer.batches) {
        const Image* page = batch.texture->getImage();
        // Six vertices make a quad, in the order RecordingRenderer::drawQuad() uses: the first is
        // the bottom left corner, the fourth the top right. The bound skips an incomplete group at
        // the end.
        for (size_t v = 0; v + 5 < batch.vertices.size(); v += 6) {
            const QuadVertex& bl = batch.vertices[v];
            const QuadVertex& tr = batch.vertices[v + 3];
            // Texture coordinates are fractions of the page, and adding 0.5 before the cast rounds
            // to the nearest texel. On a page 256 wide, 0.125 gives 32.
            const int u0 = static_cast<int>(bl.texCoords.x * page->getWidth() + 0.5f);
            const int v0 = static_cast<int>(tr.texCoords.y * page->getHeight() + 0.5f);
            const int w = static_cast<int>(tr.position.x - bl.position.x + 0.5f);
            const int h = static_cast<int>(tr.position.y - bl.position.y + 0.5f);
            const int left = static_cast<int>(bl.position.x + 0.5f);
            // Label positions count upwards and picture rows downwards, so the row is taken from
            // the top edge: with a content height of 30, a quad whose top is at 26 starts at row
            // 4.
            const int top = static_cast<int>(content.height - tr.position.y + 0.5f);
            // Copies one texel to one pixel without scaling, so a quad drawn larger or smaller
            // than its glyph shows up as a difference.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) out.put(left + x, top + y, page->getPixel(u0 + x, v0 + y).a);
        }
    }
    return out;
}

// FreeType's own rendering of one line of text from the pen's start at x,
// its kerning applied, with the baseline the face's ascender below the top.
Coverage freeTypeCoverage(const std::string& text, float size, int x, const Size& content) {
    Coverage out(static_cast<int>(content.width), static_cast<int>(content.height));
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, TrueTypeFont::STAND_IN_FACE, 0, &face), 0);
    // FreeType takes sizes in 64ths of a point: 26 becomes 1664. At 72 dpi a point is a pixel, and
    // a width of 0 means the same as the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    const int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
    // The pen stays on whole pixels. Kerning and advance are rounded separately at each step;
    // rounding just the final sum could place later letters a pixel away.
    int pen = x;
    FT_UInt previous = 0;
    for (char c : text) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        FT_Vector kerning{0, 0};
        // Index 0 stands for "no glyph before this one", so the first letter is not kerned.
        if (previous && FT_HAS_KERNING(face)) FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
        pen += static_cast<int>(std::lround(kerning.x / 64.0));
        previous = index;
        EXPECT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER), 0);
        const FT_GlyphSlot g = face->glyph;
        // The bitmap's top row lies bitmap_top above the baseline, and the baseline lies the
        // ascender below the picture's top: ascender 24 and bitmap_top 19 start at row 5. Rows are
        // pitch bytes apart, which can be more than the width.
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col)
                out.put(pen + g->bitmap_left + static_cast<int>(col), ascender - g->bitmap_top + static_cast<int>(row),
                        g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]);
        pen += static_cast<int>(std::lround(g->advance.x / 64.0));
    }
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
}

void expectSameCoverage(const Coverage& drawn, const Coverage& expected) {
    // The sizes must agree before the loop, since at() reads both pictures with the same
    // coordinates.
    ASSERT_EQ(drawn.width, expected.width);
    ASSERT_EQ(drawn.height, expected.height);
    int inked = 0, differing = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            inked += expected.at(x, y) > 0;
            // The counter rises only on a mismatch, so the first one is reported with its place
            // and the rest are just counted.
            if (drawn.at(x, y) != expected.at(x, y) && differing++ == 0)
                ADD_FAILURE() << "first at " << x << "," << y << ": " << drawn.at(x, y) << " vs " << expected.at(x, y);
        }
    // Two blank pictures would also be equal; this makes sure there was something to compare.
    EXPECT_GT(inked, 50) << "the text is drawn at all";
    EXPECT_EQ(differing, 0);
}

bool standInInstalled() { return std::ifstream(TrueTypeFont::STAND_IN_FACE).good(); }

}  // namespace

TEST_F(LabelTest, TrueTypeTextIsDrawnAsFreeTypeRendersIt) {
    if (!standInInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // Left, centred and right in a box wider than the text: the pen starts at
    // 0, half the spare width, all of it.
    const std::string text = "Hay, WAVE 42!";
    struct Case {
        TextHAlignment alignment;
        float spareShare;
    };
    for (const Case& c : {Case{TextHAlignment::LEFT, 0}, Case{TextHAlignment::CENTER, 0.5f},
                          Case{TextHAlignment::RIGHT, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Measured without a box, to know how much room is spare in the next label: 40, so the pen
        // starts at 0, 20 or 40.
        const float natural = Label::createWithTTF(text, "", 26)->getContentSize().width;
        Label* label = Label::createWithTTF(text, "", 26, Size(natural + 40, 0), c.alignment);
        label->setTextColor(Color4B(10, 200, 30, 255));
        RecordingRenderer renderer;
        label->visit(renderer, AffineTransform::IDENTITY);
        // Stops here when nothing was recorded, because the next check reads the first batch.
        ASSERT_FALSE(renderer.batches.empty());
        EXPECT_EQ(renderer.batches[0].vertices[0].color, Color4B(10, 200, 30, 255));
        const Size content = label->getContentSize();
        // Coverage uses alpha alone, so the text colour set above does not affect the comparison.
        expectSameCoverage(drawnCoverage(renderer, content),
                           freeTypeCoverage(text, 26, static_cast<int>(40 * c.spareShare), content));
    }
}

TEST_F(LabelTest, GlyphsAreRasterisedOncePerFaceAndSizeWhateverTheColour) {
    if (!standInInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    Label* red = Label::createWithTTF("Score 12", "", 30);
    red->setTextColor(Color4B(255, 0, 0, 255));
    Label* blue = Label::createWithTTF("Score 21", "", 30);
    blue->setColor(Color3B(0, 0, 255));
    RecordingRenderer renderer;
    for (int frame = 0; frame < 3; ++frame) {
        red->visit(renderer, AffineTransform::IDENTITY);
        blue->visit(renderer, AffineTransform::IDENTITY);
    }
    // Three frames of two labels, one batch for each visit. Red and blue alternate, so batches 0
    // and 2 are the red label in two successive frames.
    ASSERT_EQ(renderer.batches.size(), 6u);
    // Both colours must use one glyph page, so colour has to come from the vertices and not from
    // the texture.
    for (const RecordingRenderer::Batch& batch : renderer.batches) EXPECT_EQ(batch.texture, renderer.batches[0].texture);
    ASSERT_EQ(renderer.batches[0].vertices.size(), renderer.batches[2].vertices.size());
    EXPECT_EQ(renderer.batches[0].vertices.back().texCoords, renderer.batches[2].vertices.back().texCoords)
        << "the same glyphs every frame";
    EXPECT_EQ(TrueTypeFont::get("", 30), TrueTypeFont::get("", 30));
    EXPECT_NE(TrueTypeFont::get("", 30), TrueTypeFont::get("", 31));
}

TEST_F(LabelTest, AnUnusableFontFileIsDrawnWithTheStandInAndLoggedOnce) {
    if (!standInInstalled()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    resources_.write("fonts/broken.ttf", std::string("not a face"));
    for (const char* file : {"fonts/absent.ttf", "fonts/broken.ttf"}) {
        SCOPED_TRACE(file);
        // A new capture for each file, so the count of one line is per file.
        LogCapture logs;
        Label* first = Label::createWithTTF("Hello", file, 20);
        Label* second = Label::createWithTTF("Bye", file, 24);
        // A second label, another size and a new text each give a chance to report the file again;
        // none of them may.
        first->setString("Hello again");
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains(file));
        // The label keeps the name it was asked for, even though another face draws it.
        EXPECT_EQ(first->getFontFile(), file);
        RecordingRenderer renderer;
        second->visit(renderer, AffineTransform::IDENTITY);
        ASSERT_EQ(renderer.batches.size(), 1u);
        // Six vertices for each letter of "Bye" make 18.
        EXPECT_EQ(renderer.batches[0].vertices.size(), 18u) << "three letters";
        // Measured like the stand-in itself.
        EXPECT_EQ(first->getContentSize(), Label::createWithTTF("Hello again", "", 20)->getContentSize());
    }
    LogCapture quiet;
    Label::createWithSystemFont("Arial text", "Arial", 20);
    EXPECT_TRUE(quiet.lines().empty()) << "a system font name is not a file";
}

// Needs no check for the installed face, since nothing is to be drawn either way.
TEST_F(LabelTest, AZeroSizeTrueTypeLabelMeasuresNothingAndDrawsNothing) {
    Label* label = Label::createWithTTF("Hello", "", 0);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    RecordingRenderer renderer;
    label->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_TRUE(renderer.batches.empty());
}
