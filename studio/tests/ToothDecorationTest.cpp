/*
 * Applies colour, pattern, sticker and eraser to one tooth and checks that the visible sprite and
 * its record change together. The tooth shows the result and the record is what is kept, and the
 * two may differ on purpose, as when a pattern hides a colour the record still holds. The last
 * test asks isDone for a list of records, which looks at the records alone.
 */
#include "studio/ToothDecoration.h"

#include "base/RefPtr.h"
#include "pieces/TeethForPaint.h"
#include "pieces/TeethPaint.h"
#include "tests/support/StageTest.h"

using namespace engine;

namespace {

// Fixture with one clean tooth and the record that goes with it, handed as a pair to each
// ToothDecoration call.
class ToothDecorationTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        tooth = TeethForPaint::createTeethForPaint("images/partchar/teethclean/td2.png");
        record = TeethPaint::createTeethPaint();
        record->index_teeth = 1;
    }
    // The tooth as the treatment left it: its style picture in place of the tooth.
    void treatmentStyle() {
        // Both clean flags go down along with the texture, since the decoration calls have to find
        // tooth and record in agreement.
        tooth->setTexture("images/popupteethsticker/stickerteeth/star/td2.png");
        tooth->is_teeth_clean = false;
        record->is_teeth_clean = false;
        // The same field holds a style name here and a sticker name such as "sticker4" after a
        // stamp.
        record->string_sticker = "star";
    }
    std::string picture() const { return tooth->getResourceName(); }

    // Neither object is added to a parent, so these references keep them alive for the whole test.
    RefPtr<TeethForPaint> tooth;
    RefPtr<TeethPaint> record;
};

TEST_F(ToothDecorationTest, ColourOverAPatternOrATreatmentStyleGivesTheTintedCleanTooth) {
    // A pattern replaces the tooth's texture, so the colour after it must bring the clean picture
    // back before it can tint.
    ToothDecoration::paintPattern(tooth, record, "zebra");
    EXPECT_EQ(picture(), "images/popupteethsticker/stickerteeth/zebra/td2.png");
    ToothDecoration::paintColour(tooth, record, 10, 20, 30);
    EXPECT_EQ(picture(), "images/partchar/teethclean/td2.png");
    EXPECT_TRUE(record->string_pattern.empty());
    EXPECT_EQ(tooth->getColor(), Color3B(10, 20, 30));
    // 10 + 20 + 30 = 60 shows that the record took the colour too; the single channels are checked
    // on the tooth.
    EXPECT_EQ(record->red + record->green + record->blue, 60);

    treatmentStyle();
    ToothDecoration::paintColour(tooth, record, 1, 2, 3);
    // Painting over a treatment style makes the tooth clean again and drops the style name from
    // the record.
    EXPECT_TRUE(tooth->is_teeth_clean && record->is_teeth_clean);
    EXPECT_TRUE(record->string_sticker.empty());
    EXPECT_EQ(picture(), "images/partchar/teethclean/td2.png");
}

TEST_F(ToothDecorationTest, APatternKeepsTheColourAndStickerOfTheRecord) {
    ToothDecoration::paintColour(tooth, record, 255, 252, 176);
    ToothDecoration::stampSticker(tooth, record, "sticker4");
    ToothDecoration::paintPattern(tooth, record, "zebra");
    // The sprite goes white so that the pattern is shown untinted, while the record keeps 255 for
    // red.
    EXPECT_EQ(tooth->getColor(), Color3B::WHITE);
    EXPECT_EQ(record->red, 255);
    EXPECT_EQ(record->string_sticker, "sticker4");
    EXPECT_TRUE(tooth->sprite_sticker->isVisible());
}

TEST_F(ToothDecorationTest, TheStampPutsTheCleanToothBackUnderItsStickerAndKeepsTint) {
    treatmentStyle();
    // Values other than the defaults, so that the checks below prove the stamp resets the scale to
    // 1 and raises the flag.
    record->scale_sticker = 2;
    record->is_sticker_paint = false;
    ToothDecoration::stampSticker(tooth, record, "sticker7");
    EXPECT_EQ(picture(), "images/partchar/teethclean/td2.png");
    EXPECT_EQ(tooth->sprite_sticker->getResourceName(), "images/stickerteeth/sticker7.png");
    EXPECT_TRUE(tooth->sprite_sticker->isVisible());
    EXPECT_EQ(record->string_sticker, "sticker7");
    EXPECT_FLOAT_EQ(record->scale_sticker, 1);
    EXPECT_TRUE(record->is_sticker_paint);
}

TEST_F(ToothDecorationTest, TheEraserLeavesAWhiteToothWithAnEmptyRecord) {
    ToothDecoration::paintColour(tooth, record, 9, 9, 9);
    ToothDecoration::paintPattern(tooth, record, "zebra");
    ToothDecoration::stampSticker(tooth, record, "sticker2");
    // Set after the stamp, so only the eraser could have changed it.
    record->rotation_sticker = 30;
    ToothDecoration::erase(tooth, record);
    EXPECT_EQ(picture(), "images/partchar/teethclean/td2.png");
    EXPECT_EQ(tooth->getColor(), Color3B::WHITE);
    EXPECT_FALSE(tooth->sprite_sticker->isVisible());
    EXPECT_TRUE(record->string_sticker.empty() && record->string_pattern.empty());
    // Zero in all three channels is how the record says that it has no colour.
    EXPECT_EQ(record->red + record->green + record->blue, 0);
    EXPECT_TRUE(record->is_teeth_clean);
    EXPECT_FLOAT_EQ(record->rotation_sticker, 30);  // left as it was
}

TEST_F(ToothDecorationTest, DoneNeedsEveryRecordPaintableStickeredAndColoured) {
    RefVector<TeethPaint> records;
    // An empty list counts as done, because no record in it fails.
    EXPECT_TRUE(ToothDecoration::isDone(records));
    // The list refers to the same object, so the later changes to record are seen by isDone
    // without adding it again.
    records.pushBack(record);
    record->string_sticker = "sticker1";
    EXPECT_FALSE(ToothDecoration::isDone(records));  // patterns only: no colour
    // One channel above zero is enough to count as coloured.
    record->blue = 176;
    EXPECT_TRUE(ToothDecoration::isDone(records));
    // Sticker and colour are still there; the clean flag alone turns the answer to false.
    record->is_teeth_clean = false;
    EXPECT_FALSE(ToothDecoration::isDone(records));
}

}  // namespace
