/*
 * Checks what a label sends to the renderer by visiting it with a RecordingRenderer and reading
 * the recorded batches. The cases cover glyph geometry and tint, letters handed over to sprites,
 * and labels with zero alpha.
 */
#include "label/Label.h"
#include "LabelTestSupport.h"
#include "image/Texture2D.h"
#include "core/scene/Sprite.h"

using namespace engine;

TEST_F(LabelTest, DrawsEachGlyphFromItsPageTintedByColourAndTextColour) {
    Label* label = Label::createWithBMFont("fonts/mini.fnt", "A B");
    label->setColor(Color3B(200, 100, 50));
    label->setTextColor(Color4B(255, 255, 255, 128));
    RecordingRenderer renderer;
    label->visit(renderer, AffineTransform::IDENTITY);

    ASSERT_EQ(renderer.batches.size(), 1u);
    const RecordingRenderer::Batch& batch = renderer.batches[0];
    ASSERT_NE(batch.texture, nullptr);
    EXPECT_EQ(batch.texture->getPath(), "fonts/mini.png");
    // Six vertices per glyph, two triangles; B's quad therefore starts at index 6.
    ASSERT_EQ(batch.vertices.size(), 12u);  // A and B; the space has no picture
    const QuadVertex& aBottomLeft = batch.vertices[0];
    const QuadVertex& aTopRight = batch.vertices[3];
    EXPECT_EQ(aBottomLeft.position, Vec2(0, 1));
    EXPECT_EQ(aTopRight.position, Vec2(8, 11));
    // A's picture is 8 x 10 at the top-left of a 64 x 32 page. Texture v runs downwards, so the
    // quad's bottom has the larger v.
    EXPECT_EQ(aBottomLeft.texCoords, Vec2(0, 10.0f / 32));
    EXPECT_EQ(aTopRight.texCoords, Vec2(8.0f / 64, 0));
    EXPECT_EQ(aBottomLeft.color, Color4B(200, 100, 50, 128));
    // No kerning between A and B across the space: pen 9 + 4, x offset 1.
    EXPECT_EQ(batch.vertices[6].position, Vec2(14, 1));
}

TEST_F(LabelTest, ALetterTakenOutIsDrawnByItsSpriteAndFollowsNewText) {
    Label* label = Label::createWithBMFont("fonts/mini.fnt", "AB");
    Sprite* letter = label->getLetter(1);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getParent(), label);
    // B starts at 8 because the pair AB is kerned by -2: advance 9, minus 2, plus x offset 1.
    EXPECT_EQ(letter->getPosition(), Vec2(11.5f, 6));  // centre of B's quad (8, 1, 7, 10)
    EXPECT_EQ(label->getLetter(1), letter);

    RecordingRenderer renderer;
    label->visit(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.batches.size(), 2u);
    EXPECT_EQ(renderer.batches[0].vertices.size(), 6u);  // A only, from the label
    EXPECT_EQ(renderer.batches[1].texture, renderer.batches[0].texture);  // B, from the letter

    // Index 1 still draws in "ABC", so the same sprite stays; "A" has no index 1, so the sprite
    // loses its parent.
    label->setString("ABC");
    EXPECT_EQ(label->getLetter(1), letter);
    label->setString("A");
    EXPECT_EQ(letter->getParent(), nullptr);
    EXPECT_EQ(label->getLetter(1), nullptr);
}

// Covers both sources of alpha: the node's opacity and the text colour.
TEST_F(LabelTest, TransparentLabelsDrawNothing) {
    RecordingRenderer renderer;
    Label* faded = Label::createWithBMFont("fonts/mini.fnt", "AB");
    faded->setOpacity(0);
    faded->visit(renderer, AffineTransform::IDENTITY);
    Label* clear = Label::createWithTTF("AB", "", 20);
    clear->setTextColor(Color4B(255, 255, 255, 0));
    clear->visit(renderer, AffineTransform::IDENTITY);
    EXPECT_TRUE(renderer.batches.empty());
}
