/*
 * Checks how the two kinds of tooth record, TeethSpecial and TeethPaint, start out, draw onto
 * sprites, name their tooth and pass from one static list to the other. The drawing tests are
 * tables: a row changes a default record, the record is drawn, and what shows is captured as a
 * Look and compared with the row's expected Look. The list tests fill the special list, call
 * refillFromTeethSpecial and read the rebuilt paint list. Both lists outlive a test, so the base
 * fixture has to clear them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PieceTestSupport.h"
#include "base/RefPtr.h"
#include "core/scene/Sprite.h"
#include "pieces/TeethForPaint.h"
#include "pieces/TeethPaint.h"
#include "pieces/TeethSpecial.h"

using namespace engine;

namespace {

// What a drawn tooth shows.
struct Look {
    // The defaults describe a bare tooth, so a row can give just a picture and a tint. The sticker
    // position is not a parameter, because expectLook checks it against a fixed point.
    Look(std::string picture_, Color3B tint_, std::string sticker_ = "", float scale = 1, float rotation = 0)
        : picture(std::move(picture_)), tint(tint_), sticker(std::move(sticker_)), stickerScale(scale),
          stickerRotation(rotation) {}
    std::string picture;
    Color3B tint;
    std::string sticker;  // "" when no sticker shows
    float stickerScale;
    float stickerRotation;
    Vec2 stickerPosition;
};

// A null or hidden sticker leaves the sticker fields at their defaults. A sticker sprite that is
// merely hidden therefore counts the same as one that was not made, and one expected Look serves
// for both new and reused teeth.
Look lookOf(Sprite* tooth, Sprite* sticker) {
    Look look(tooth->getResourceName(), tooth->getColor());
    if (sticker && sticker->isVisible()) {
        look.sticker = sticker->getResourceName();
        look.stickerScale = sticker->getScale();
        look.stickerRotation = sticker->getRotation();
        look.stickerPosition = sticker->getPosition();
    }
    return look;
}

void expectLook(const Look& actual, const Look& expected) {
    EXPECT_EQ(actual.picture, expected.picture);
    // The casts make a failure print the components as numbers; byte-sized values would come out
    // as characters.
    EXPECT_EQ(actual.tint, expected.tint) << int(actual.tint.r) << "," << int(actual.tint.g) << ","
                                          << int(actual.tint.b);
    EXPECT_EQ(actual.sticker, expected.sticker);
    // Without a sticker, scale, rotation and position mean nothing, and the name check above has
    // already caught one that should not show.
    if (expected.sticker.empty()) return;
    EXPECT_FLOAT_EQ(actual.stickerScale, expected.stickerScale);
    EXPECT_FLOAT_EQ(actual.stickerRotation, expected.stickerRotation);
    // Half of the 60 x 76 pictures cached in SetUp, so a change of size there means a change here.
    EXPECT_EQ(actual.stickerPosition, Vec2(30, 38)) << "on the tooth's centre";
}

const Color3B WHITE = Color3B::WHITE;
// The clean picture of tooth index 2, which both drawing tables use.
const std::string CLEAN_TD3 = "images/partchar/teethclean/td3.png";

// Caches two teeth, each in a clean and a rainbow form. td3 is the tooth the drawing tables
// expect; tu1 is what a reused tooth shows before it is drawn over.
class ToothRecordTest : public PieceTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because it starts from an empty texture cache and
        // pictures cached earlier would be lost.
        PieceTest::SetUp();
        // Tooth pictures 60 x 76, so the centre is (30, 38).
        for (const char* tooth : {"td3", "tu1"}) {
            cachePicture(std::string("images/partchar/teethclean/") + tooth + ".png", 60, 76);
            cachePicture(std::string("images/popupteethsticker/stickerteeth/rainbow/") + tooth + ".png", 60, 76);
        }
    }
};

}  // namespace

// After the defaults are checked, fields are given values that differ from them, so a reset that
// skipped one of these would show. The tooth index is the exception: 5 and 7 have to survive.
TEST_F(ToothRecordTest, RecordsStartWithTheirDefaultsAndResetAllButTheirTooth) {
    RefPtr<TeethSpecial> special = TeethSpecial::createTeethSpecial();
    // index_teeth can sit in this float list because TeethSpecial keeps it as a float. In
    // TeethPaint it is an int, so it gets its own check below.
    EXPECT_EQ(std::vector<float>({special->red, special->green, special->blue, special->index_teeth,
                                  special->rotation_sticker, special->scale_sticker}),
              std::vector<float>({0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(special->is_teeth_clean);
    EXPECT_EQ(special->string_sticker, "");

    RefPtr<TeethPaint> paint = TeethPaint::createTeethPaint();
    EXPECT_EQ(std::vector<float>({paint->red, paint->green, paint->blue, paint->scale_sticker, paint->rotation_sticker}),
              std::vector<float>({0, 0, 0, 1, 0}));
    EXPECT_EQ(paint->string_sticker, "");
    EXPECT_TRUE(paint->is_teeth_clean);
    EXPECT_EQ(paint->index_teeth, 0);
    EXPECT_EQ(paint->string_pattern, "");
    EXPECT_TRUE(paint->is_sticker_paint);

    special->index_teeth = 5;
    special->red = 9;
    special->scale_sticker = 3;
    special->is_teeth_clean = false;
    special->string_sticker = "rainbow";
    special->initTeethSpecial();
    EXPECT_EQ(special->index_teeth, 5);
    EXPECT_EQ(special->red, 0);
    EXPECT_EQ(special->scale_sticker, 1);
    EXPECT_TRUE(special->is_teeth_clean);
    EXPECT_EQ(special->string_sticker, "");

    paint->index_teeth = 7;
    paint->string_pattern = "stars";
    paint->is_sticker_paint = false;
    paint->green = 4;
    paint->initTeethPaint();
    EXPECT_EQ(paint->index_teeth, 7);
    EXPECT_EQ(paint->string_pattern, "");
    EXPECT_TRUE(paint->is_sticker_paint);
    EXPECT_EQ(paint->green, 0);
}

// In a special record is_teeth_clean decides what string_sticker means. While true, it names a
// sticker laid over the clean, tinted picture; when false, it names the pattern folder the tooth
// picture comes from, and no separate sticker shows. Each row is drawn twice, once as a new sprite
// and once over a used one, and both have to look the same.
TEST_F(ToothRecordTest, SpecialToothDrawsCleanTintedWithStickerOrAsItsPattern) {
    struct Row {
        const char* name;
        // Receives a default record that already has its tooth index, so a row sets just what
        // differs.
        std::function<void(TeethSpecial&)> set;
        Look look;
    };
    // Colour components are floats in the record and whole bytes when drawn: 10.7 and 200.2 become
    // 10 and 200, while 300 and -5 become 255 and 0. All three at 0 mean no tint, which draws the
    // picture in white and not in black; with blue alone at 1, the tint is (0, 0, 1).
    const std::vector<Row> rows = {
        {"plain", [](TeethSpecial&) {}, {CLEAN_TD3, WHITE}},
        {"tinted, components cut to whole numbers",
         [](TeethSpecial& s) { s.red = 10.7f, s.green = 0, s.blue = 200.2f; }, {CLEAN_TD3, Color3B(10, 0, 200)}},
        {"one component is enough", [](TeethSpecial& s) { s.blue = 1; }, {CLEAN_TD3, Color3B(0, 0, 1)}},
        {"out of range components are kept in 0..255",
         [](TeethSpecial& s) { s.red = 300, s.green = -5, s.blue = 1; }, {CLEAN_TD3, Color3B(255, 0, 1)}},
        {"sticker on the centre",
         [](TeethSpecial& s) { s.string_sticker = "sticker_whale", s.scale_sticker = 0.5f, s.rotation_sticker = 30; },
         {CLEAN_TD3, WHITE, "images/popupteethsticker/sticker_whale.png", 0.5f, 30}},
        {"pattern: colour, scale and rotation ignored",
         [](TeethSpecial& s) {
             s.is_teeth_clean = false, s.string_sticker = "rainbow", s.red = 50, s.scale_sticker = 4,
             s.rotation_sticker = 90;
         },
         {"images/popupteethsticker/stickerteeth/rainbow/td3.png", WHITE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RefPtr<TeethSpecial> record = TeethSpecial::createTeethSpecial();
        record->index_teeth = 2;  // "td3"
        row.set(*record);

        RefPtr<Sprite> made = record->createToothSprite();
        // A sticker is expected as the first child. With no children, lookOf gets null and reports
        // a bare tooth.
        Sprite* madeSticker = made->getChildrenCount() ? static_cast<Sprite*>(made->getChildren().at(0)) : nullptr;
        expectLook(lookOf(made, madeSticker), row.look);
        // lookOf cannot tell a hidden sticker from a missing one, so the count makes sure that no
        // child was made without need.
        EXPECT_EQ(made->getChildrenCount(), row.look.sticker.empty() ? 0u : 1u);

        // Drawn again over a tooth that showed something else before.
        RefPtr<Sprite> tooth = Sprite::create("images/partchar/teethclean/tu1.png");
        // This tint and the visible sticker below are leftovers that drawTooth has to replace or
        // hide. A row that expects white or no sticker fails if either stays.
        tooth->setColor(Color3B(1, 2, 3));
        // Needs no RefPtr of its own, as the tooth holds it once it is added as a child.
        Sprite* sticker = Sprite::create("images/stickerteeth/sticker1.png");
        tooth->addChild(sticker);
        record->drawTooth(tooth, sticker);
        expectLook(lookOf(tooth, sticker), row.look);
    }
}

// A paint record keeps pattern and sticker apart: string_pattern replaces the clean picture,
// string_sticker lies on top, and is_sticker_paint picks the sticker's folder, images/stickerteeth
// when true and images/popupteethsticker when false. When is_teeth_clean is false the record acts
// like a special one: string_sticker names the pattern folder, and string_pattern and the colour
// are ignored.
TEST_F(ToothRecordTest, DecoratedToothDrawsItsPatternUntintedAndItsStickerFromItsFolder) {
    struct Row {
        const char* name;
        std::function<void(TeethPaint&)> set;
        Look look;
    };
    const std::vector<Row> rows = {
        {"plain", [](TeethPaint&) {}, {CLEAN_TD3, WHITE}},
        {"tinted", [](TeethPaint& p) { p.red = 12, p.green = 34, p.blue = 56; }, {CLEAN_TD3, Color3B(12, 34, 56)}},
        {"painted pattern wins over the colour",
         [](TeethPaint& p) { p.string_pattern = "rainbow", p.red = 12; },
         {"images/popupteethsticker/stickerteeth/rainbow/td3.png", WHITE}},
        {"sticker placed in the decoration scene",
         [](TeethPaint& p) { p.string_sticker = "sticker7", p.scale_sticker = 2, p.rotation_sticker = -45; },
         {CLEAN_TD3, WHITE, "images/stickerteeth/sticker7.png", 2, -45}},
        {"sticker from the treatment, on a pattern",
         [](TeethPaint& p) {
             // Scale and rotation are left unset, hence the default 1 and 0 in the expected Look.
             p.string_sticker = "sticker_lemon", p.is_sticker_paint = false, p.string_pattern = "rainbow";
         },
         {"images/popupteethsticker/stickerteeth/rainbow/td3.png", WHITE, "images/popupteethsticker/sticker_lemon.png",
          1, 0}},
        {"carried pattern: no tint, no sticker",
         [](TeethPaint& p) {
             // Both names are set to show which one wins: rainbow is drawn and stars is not.
             p.is_teeth_clean = false, p.string_sticker = "rainbow", p.string_pattern = "stars", p.blue = 99;
         },
         {"images/popupteethsticker/stickerteeth/rainbow/td3.png", WHITE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RefPtr<TeethPaint> record = TeethPaint::createTeethPaint();
        record->index_teeth = 2;
        row.set(*record);
        // The tooth starts as tu1 and brings its own sticker sprite, so a row passes only if
        // drawTooth changes the picture to td3 and updates that sprite.
        RefPtr<TeethForPaint> tooth = TeethForPaint::createTeethForPaint("images/partchar/teethclean/tu1.png");
        tooth->setColor(Color3B(1, 2, 3));
        record->drawTooth(tooth, tooth->sprite_sticker);
        expectLook(lookOf(tooth, tooth->sprite_sticker), row.look);
    }
}

// Valid indices run from 0 to 15, so -1 and 16 are the nearest values outside. Both records answer
// with an empty name there.
TEST_F(ToothRecordTest, ToothIndexOutsideTheRowsNamesNoTooth) {
    RefPtr<TeethSpecial> special = TeethSpecial::createTeethSpecial();
    RefPtr<TeethPaint> paint = TeethPaint::createTeethPaint();
    for (float index : {-1.f, 16.f}) {
        special->index_teeth = index;
        paint->index_teeth = static_cast<int>(index);
        EXPECT_EQ(special->getToothName(), "");
        EXPECT_EQ(paint->getToothName(), "");
    }
    // The last valid index still has to give a picture, which guards against an upper bound that
    // is one too low.
    special->index_teeth = 15;
    EXPECT_EQ(special->getToothPicture(), "images/partchar/teethclean/tu8.png");
}

// With no special records the refill still makes one record per tooth, and a record's place in the
// list equals its tooth index.
TEST_F(ToothRecordTest, DecorationRecordsAreSixteenDefaultsWithoutSpecialTeeth) {
    // The RefPtr keeps this record alive after the list drops it. Its address therefore cannot be
    // reused by a new record, which would make the contains check below match by accident.
    RefPtr<TeethPaint> stale = TeethPaint::createTeethPaint();
    TeethPaint::vector_teeth_paint.pushBack(stale);

    TeethPaint::refillFromTeethSpecial();

    ASSERT_EQ(TeethPaint::vector_teeth_paint.size(), 16u);
    EXPECT_FALSE(TeethPaint::vector_teeth_paint.contains(stale)) << "the list is emptied first";
    for (int tooth = 0; tooth < 16; ++tooth) {
        const TeethPaint* record = TeethPaint::vector_teeth_paint.at(static_cast<size_t>(tooth));
        EXPECT_EQ(record->index_teeth, tooth);
        EXPECT_TRUE(record->is_teeth_clean);
        EXPECT_EQ(record->string_sticker, "");
        EXPECT_EQ(record->red + record->green + record->blue, 0);
        EXPECT_TRUE(record->is_sticker_paint);
    }
}

// Three special records cover the cases of the refill: a tint with a sticker, a pattern, and a
// sticker's scale and rotation with no sticker name. They sit at teeth 1, 4 and 9, so the gaps
// also show that the match goes by tooth index and not by list position.
TEST_F(ToothRecordTest, DecorationRecordsCarryTheStyleOfEachSpecialTooth) {
    auto special = [](float tooth, std::function<void(TeethSpecial&)> set) {
        // A raw pointer is enough here, because the list takes its own reference before the
        // autorelease pool drops the first one.
        TeethSpecial* record = TeethSpecial::createTeethSpecial();
        record->index_teeth = tooth;
        set(*record);
        TeethSpecial::vector_teeth_special.pushBack(record);
    };
    // The refill cuts the colour to whole numbers, 10.9 to 10 and 20.2 to 20, while scale and
    // rotation keep their fractions.
    special(1, [](TeethSpecial& s) {
        s.red = 10.9f, s.green = 20.2f, s.blue = 0, s.string_sticker = "sticker_whale", s.scale_sticker = 0.8f,
        s.rotation_sticker = 15;
    });
    special(4, [](TeethSpecial& s) { s.is_teeth_clean = false, s.string_sticker = "rainbow", s.red = 40; });
    special(9, [](TeethSpecial& s) { s.scale_sticker = 3, s.rotation_sticker = 7; });  // nothing to carry

    TeethPaint::refillFromTeethSpecial();

    const auto& records = TeethPaint::vector_teeth_paint;
    ASSERT_EQ(records.size(), 16u);
    const TeethPaint* tinted = records.at(1);
    EXPECT_EQ(std::vector<float>({tinted->red, tinted->green, tinted->blue}), std::vector<float>({10, 20, 0}));
    EXPECT_EQ(tinted->string_sticker, "sticker_whale");
    EXPECT_FLOAT_EQ(tinted->scale_sticker, 0.8f);
    EXPECT_FLOAT_EQ(tinted->rotation_sticker, 15);
    // False marks the sticker as coming from a special record, which is what sends
    // getStickerPicture to the popupteethsticker folder.
    EXPECT_FALSE(tinted->is_sticker_paint);
    EXPECT_EQ(tinted->getStickerPicture(), "images/popupteethsticker/sticker_whale.png");

    const TeethPaint* patterned = records.at(4);
    EXPECT_FALSE(patterned->is_teeth_clean);
    EXPECT_EQ(patterned->string_sticker, "rainbow");
    EXPECT_EQ(patterned->red, 0) << "a pattern carries no colour";
    // Keeps its default, because string_sticker names a pattern here and there is no sticker whose
    // folder must be chosen.
    EXPECT_TRUE(patterned->is_sticker_paint);

    const TeethPaint* plain = records.at(9);
    // The 3 and 7 set above are dropped, since they have no sticker to apply to.
    EXPECT_FLOAT_EQ(plain->scale_sticker, 1);
    EXPECT_FLOAT_EQ(plain->rotation_sticker, 0);
    EXPECT_TRUE(plain->is_sticker_paint);
}

TEST_F(ToothRecordTest, EmptyingAListReleasesEachRecordOnce) {
    RefPtr<TeethSpecial> special = TeethSpecial::createTeethSpecial();
    RefPtr<TeethPaint> paint = TeethPaint::createTeethPaint();
    // A new record also carries a reference that the autorelease pool will release later. Clearing
    // the pool now leaves just the RefPtr's, so the counts below start from 1.
    AutoreleasePool::getInstance().clear();
    ASSERT_EQ(special->getReferenceCount(), 1u);

    TeethSpecial::vector_teeth_special.pushBack(special);
    TeethPaint::vector_teeth_paint.pushBack(paint);
    // One reference for the RefPtr and one for the list.
    EXPECT_EQ(special->getReferenceCount(), 2u);
    EXPECT_EQ(paint->getReferenceCount(), 2u);

    TeethSpecial::vector_teeth_special.clear();
    TeethPaint::vector_teeth_paint.clear();
    EXPECT_EQ(special->getReferenceCount(), 1u);
    EXPECT_EQ(paint->getReferenceCount(), 1u);

    // A record only the list holds goes with the list (a leak or a second
    // release shows under the sanitizers).
    TeethSpecial::vector_teeth_special.pushBack(TeethSpecial::createTeethSpecial());
    TeethPaint::refillFromTeethSpecial();
    // Drops the creation references of the special record and of the paint records the refill has
    // just made, so the count of 1 that follows is the list's own.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(TeethSpecial::vector_teeth_special.front()->getReferenceCount(), 1u);
    EXPECT_EQ(TeethPaint::vector_teeth_paint.front()->getReferenceCount(), 1u);
    TeethSpecial::vector_teeth_special.clear();
    TeethPaint::vector_teeth_paint.clear();
}
