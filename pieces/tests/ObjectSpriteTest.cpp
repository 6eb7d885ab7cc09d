/*
 * Checks the small sprite classes of the treatment: how they start, what their one-step operations
 * change, and which bursts, hints and overlays they show. Two table-driven tests cover what the
 * classes share, comparing state as text built by fieldsOf(); the later tests each look at one or
 * two classes with behaviour of their own. Pictures and emitter files are registered by a test
 * before it creates or plays what needs them, and RefPtr holds the objects for as long as the test
 * uses them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "PieceTestSupport.h"
#include "base/RefPtr.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/OverwriteRenderTexture.h"
#include "pieces/TreatmentObjectSprite.h"

using namespace engine;

namespace {

// The state fields a member has, in declaration order, as "name=value" words:
// a missing field is left out, so the text also shows which fields exist.
#define FIELD_PROBE(field)                                                                       \
    template <class T, class = void>                                                            \
    struct Has_##field : std::false_type {};                                                    \
    template <class T>                                                                          \
    struct Has_##field<T, std::void_t<decltype(std::declval<T&>().field)>> : std::true_type {}; \
    template <class T>                                                                          \
    void put_##field(std::ostringstream& out, T& object) {                                      \
        if constexpr (Has_##field<T>::value) out << " " #field "=" << object.field;             \
    }

// Each use defines a detection trait and a put function that prints nothing for a type without the
// field. A new state field needs a line here and a matching put call in fieldsOf(), or the tests
// will not see it.
FIELD_PROBE(is_clean)
FIELD_PROBE(is_enable_clean)
FIELD_PROBE(is_need_cream)
FIELD_PROBE(count_clean)
FIELD_PROBE(scale_brace)
FIELD_PROBE(rotation_brace)
FIELD_PROBE(is_done_remind)
FIELD_PROBE(is_enable_paint)
FIELD_PROBE(is_teeth_clean)

template <class T>
std::string fieldsOf(T& object) {
    // The call order is the word order in every expected text, because whole strings are compared.
    // Sore, for example, gives "is_clean=0 is_enable_clean=0 is_need_cream=1 count_clean=0". Bools
    // print as 0 or 1.
    std::ostringstream out;
    put_is_clean(out, object);
    put_is_enable_clean(out, object);
    put_is_need_cream(out, object);
    put_count_clean(out, object);
    put_scale_brace(out, object);
    put_rotation_brace(out, object);
    put_is_done_remind(out, object);
    put_is_enable_paint(out, object);
    put_is_teeth_clean(out, object);
    const std::string text = out.str();
    // Each word is written with a space in front, so the first character is dropped: " is_clean=0"
    // becomes "is_clean=0". ObjectClone has none of the fields, and substr(1) on its empty text
    // would throw.
    return text.empty() ? text : text.substr(1);
}

// The field text is stored beside the object because it can only be built while the concrete type
// is known; through a Node pointer the fields are out of reach.
struct Made {
    RefPtr<Node> node;
    std::string fields;
};

// Hides the concrete class behind one function type so that rows for unrelated classes fit in the
// same table. The object is created when the returned function runs, not when the table is built.
template <class T>
std::function<Made()> maker(std::function<T*()> create) {
    return [create] {
        T* object = create();
        return Made{object, fieldsOf(*object)};
    };
}

// ParticleRemind is a node but not a sprite, so the cast gives null and the fixed text stands in
// for a picture name.
std::string pictureOf(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite ? sprite->getResourceName() : "(not a sprite)";
}

// No file needs to exist under this name. Tests that depend on a size or on pixels register a
// picture for it with cachePicture() first.
const std::string IMAGE = "images/test/object.png";
// Starting texts shared by several rows. Classes whose fields or defaults differ, such as Sore and
// BraceTeeth, spell theirs out in the table.
const std::string FTZ = "is_clean=0 is_enable_clean=1 count_clean=0";
const std::string FT = "is_clean=0 is_enable_clean=1";
const std::string F = "is_clean=0";

}  // namespace

TEST_F(PieceTest, EveryMemberStartsWithItsPictureAndFields) {
    // One class per row: its expected class name, how to make it, and the picture name, visibility
    // and field text it must start with.
    struct Row {
        const char* name;
        std::function<Made()> make;
        std::string picture;
        bool visible;
        std::string fields;
    };
    const std::vector<Row> rows = {
        {"Tongue", maker<Tongue>([] { return Tongue::create(); }), "images/partchar/tongue_dirty.png", true, FTZ},
        {"TeethDirty", maker<TeethDirty>([] { return TeethDirty::createTeethDirty(IMAGE); }), IMAGE, true, FTZ},
        {"DirtyOnTeeth", maker<DirtyOnTeeth>([] { return DirtyOnTeeth::createDirtyOnTeeth(IMAGE); }), IMAGE, true, FT},
        {"Tissue", maker<Tissue>([] { return Tissue::createTissue(IMAGE); }), IMAGE, true, FTZ},
        {"ParticleRemind", maker<ParticleRemind>([] { return ParticleRemind::createParticleRemind("particle_remind"); }),
         "(not a sprite)", true, "is_done_remind=0"},
        {"GlueCrack", maker<GlueCrack>([] { return GlueCrack::createGlueCrack(IMAGE); }), IMAGE, true, FT},
        {"IceGum", maker<IceGum>([] { return IceGum::createIceGum(IMAGE); }), IMAGE, true, FTZ},
        {"DentalDrillHole", maker<DentalDrillHole>([] { return DentalDrillHole::createDentalDrillHole(IMAGE); }), IMAGE,
         true, FTZ},
        {"DryTeeth", maker<DryTeeth>([] { return DryTeeth::createDryTeeth(IMAGE); }), IMAGE, true, FTZ},
        {"TeethBroken", maker<TeethBroken>([] { return TeethBroken::createTeethBroken(IMAGE); }), IMAGE, true, FT},
        {"TeethLost", maker<TeethLost>([] { return TeethLost::createTeethLost(IMAGE); }), IMAGE, true, F},
        {"GlueRed", maker<GlueRed>([] { return GlueRed::createGlueRed(IMAGE); }), IMAGE, true, FT},
        {"ObjectClone", maker<ObjectClone>([] { return ObjectClone::createObjectClone(); }), "images/cham.png", true, ""},
        {"Deflator", maker<Deflator>([] { return Deflator::createDeflator(IMAGE); }), IMAGE, true, FTZ},
        {"TweezersDirty", maker<TweezersDirty>([] { return TweezersDirty::createTweezersDirty(IMAGE); }), IMAGE, true, F},
        {"Smell", maker<Smell>([] { return Smell::createSmell(IMAGE); }), IMAGE, true, FTZ},
        {"NeedleAcne", maker<NeedleAcne>([] { return NeedleAcne::createNeedleAcne(IMAGE); }), IMAGE, true, F},
        {"SawDirty", maker<SawDirty>([] { return SawDirty::createSawDirty(IMAGE); }), IMAGE, true, FTZ},
        {"Vaacum", maker<Vaacum>([] { return Vaacum::createVaacum(); }), "images/anchor.png", false, F},
        {"Virus", maker<Virus>([] { return Virus::createVirus(); }), "", true, FTZ},
        {"LazeAcne", maker<LazeAcne>([] { return LazeAcne::createLazeAcne(IMAGE); }), IMAGE, true, FTZ},
        {"Sore", maker<Sore>([] { return Sore::createSore(IMAGE); }), IMAGE, true,
         "is_clean=0 is_enable_clean=0 is_need_cream=1 count_clean=0"},
        {"CreamBandTeeth", maker<CreamBandTeeth>([] { return CreamBandTeeth::createCreamBandTeeth(IMAGE); }), IMAGE, true,
         F},
        {"BraceTeeth", maker<BraceTeeth>([] { return BraceTeeth::createBraceTeeth(IMAGE); }), IMAGE, true,
         "is_clean=0 scale_brace=0 rotation_brace=0"},
        {"TeethForPaint", maker<TeethForPaint>([] { return TeethForPaint::createTeethForPaint(IMAGE); }), IMAGE, true,
         "is_enable_paint=1 is_teeth_clean=1"},
    };
    // Catches a row lost by accident; raise the number when a class is added to the table.
    ASSERT_EQ(rows.size(), 25u);
    // No picture file exists: every member is still made, with its fields set.
    for (const Row& row : rows) {
        // Adds the class name to failure messages, which would otherwise all point at the same
        // loop lines.
        SCOPED_TRACE(row.name);
        const Made made = row.make();
        // The checks below dereference the node, so a null has to end the test here.
        ASSERT_TRUE(made.node);
        EXPECT_EQ(made.node->getClassName(), row.name);
        EXPECT_EQ(pictureOf(made.node.get()), row.picture);
        EXPECT_EQ(made.node->isVisible(), row.visible);
        EXPECT_EQ(made.fields, row.fields);
        // The count is 2 only until the pending release is carried out, so no frame may run
        // between making the object and this check.
        EXPECT_EQ(made.node->getReferenceCount(), 2u) << "one reference of the caller, one pending release";
        EXPECT_EQ(made.node->getParent(), nullptr);
        // The std::string makes this a comparison of text; two plain character pointers would be
        // compared by address. TeethForPaint is the exception because it creates its overlay
        // sprite as a child.
        const bool ownsChild = row.name == std::string("TeethForPaint");
        EXPECT_EQ(made.node->getChildrenCount(), ownsChild ? 1u : 0u);
    }
}

TEST_F(PieceTest, EnableAndCleanOperationsSetOneFieldAndRepeatHarmlessly) {
    // The expected text is the same after the first and the second run, which is how the table
    // states that repeating an operation is harmless.
    struct Row {
        const char* operation;
        // Deferred so that each row gets a fresh object when its turn comes. The pair carries the
        // object and a function that runs the operation once and returns the resulting field text.
        std::function<std::pair<RefPtr<Node>, std::function<std::string()>>()> prepare;  // object, run-and-describe
        std::string after;
    };
    // Each object is first made busy as a scene does (is_enable_clean cleared,
    // one pass counted), then the operation runs twice.
    auto busy = [](auto* object, void (std::remove_pointer_t<decltype(object)>::*operation)()) {
        // The starting value is usually true already, so without clearing it an enable operation
        // that did nothing would still pass.
        if constexpr (Has_is_enable_clean<std::remove_pointer_t<decltype(object)>>::value) object->is_enable_clean = false;
        // A count of 1 shows that the operations leave the passes alone; a reset would print 0.
        // Classes such as GlueRed have no counter, and the compile-time test skips the line for
        // them.
        if constexpr (Has_count_clean<std::remove_pointer_t<decltype(object)>>::value) object->count_clean = 1;
        // Captures a plain pointer, which stays valid because the RefPtr returned in the same pair
        // holds the object while the row is checked.
        std::function<std::string()> run = [object, operation] {
            (object->*operation)();
            return fieldsOf(*object);
        };
        return std::make_pair(RefPtr<Node>(object), run);
    };
    // Enabling must change is_enable_clean and nothing else. Cleaning must set is_clean and leave
    // is_enable_clean at the 0 that the preparation gave it.
    const std::string enabled = "is_clean=0 is_enable_clean=1 count_clean=1";
    const std::string cleaned = "is_clean=1 is_enable_clean=0 count_clean=1";
    const std::vector<Row> rows = {
        {"enableCleanTongue", [&] { return busy(Tongue::create(), &Tongue::enableCleanTongue); }, enabled},
        {"enableCleanTeethDirty", [&] { return busy(TeethDirty::createTeethDirty(IMAGE), &TeethDirty::enableCleanTeethDirty); }, enabled},
        {"cleanTeethDirty", [&] { return busy(TeethDirty::createTeethDirty(IMAGE), &TeethDirty::cleanTeethDirty); }, cleaned},
        {"checkRemoveDirtyOnTeeth", [&] { return busy(DirtyOnTeeth::createDirtyOnTeeth(IMAGE), &DirtyOnTeeth::checkRemoveDirtyOnTeeth); }, "is_clean=1 is_enable_clean=0"},
        {"enableCleanTissue", [&] { return busy(Tissue::createTissue(IMAGE), &Tissue::enableCleanTissue); }, enabled},
        {"cleanTissue", [&] { return busy(Tissue::createTissue(IMAGE), &Tissue::cleanTissue); }, cleaned},
        {"cleanGlueCrack", [&] { return busy(GlueCrack::createGlueCrack(IMAGE), &GlueCrack::cleanGlueCrack); }, "is_clean=1 is_enable_clean=0"},
        {"enableCleanIceGum", [&] { return busy(IceGum::createIceGum(IMAGE), &IceGum::enableCleanIceGum); }, enabled},
        {"cleanIceGum", [&] { return busy(IceGum::createIceGum(IMAGE), &IceGum::cleanIceGum); }, cleaned},
        {"enableCleanDrill", [&] { return busy(DentalDrillHole::createDentalDrillHole(IMAGE), &DentalDrillHole::enableCleanDrill); }, enabled},
        {"cleanDrillHole", [&] { return busy(DentalDrillHole::createDentalDrillHole(IMAGE), &DentalDrillHole::cleanDrillHole); }, cleaned},
        {"enableCleanDryTeeth", [&] { return busy(DryTeeth::createDryTeeth(IMAGE), &DryTeeth::enableCleanDryTeeth); }, enabled},
        {"cleanDryTeeth", [&] { return busy(DryTeeth::createDryTeeth(IMAGE), &DryTeeth::cleanDryTeeth); }, cleaned},
        {"cleanGlueRed", [&] { return busy(GlueRed::createGlueRed(IMAGE), &GlueRed::cleanGlueRed); }, "is_clean=1 is_enable_clean=0"},
        {"enableCleanDeflator", [&] { return busy(Deflator::createDeflator(IMAGE), &Deflator::enableCleanDeflator); }, enabled},
        {"cleanDeflator", [&] { return busy(Deflator::createDeflator(IMAGE), &Deflator::cleanDeflator); }, cleaned},
        {"enableCleanSmell", [&] { return busy(Smell::createSmell(IMAGE), &Smell::enableCleanSmell); }, enabled},
        {"cleanSmell", [&] { return busy(Smell::createSmell(IMAGE), &Smell::cleanSmell); }, cleaned},
        {"enableCleanSawDirty", [&] { return busy(SawDirty::createSawDirty(IMAGE), &SawDirty::enableCleanSawDirty); }, enabled},
        {"cleanSawDirty", [&] { return busy(SawDirty::createSawDirty(IMAGE), &SawDirty::cleanSawDirty); }, cleaned},
        {"checkDoneVirus", [&] { return busy(Virus::createVirus(), &Virus::checkDoneVirus); }, cleaned},
        {"enableCleanLazeAcne", [&] { return busy(LazeAcne::createLazeAcne(IMAGE), &LazeAcne::enableCleanLazeAcne); }, enabled},
        {"cleanLazeAcne", [&] { return busy(LazeAcne::createLazeAcne(IMAGE), &LazeAcne::cleanLazeAcne); }, cleaned},
        {"startEnableCleanSore", [&] { return busy(Sore::createSore(IMAGE), &Sore::startEnableCleanSore); }, "is_clean=0 is_enable_clean=1 is_need_cream=1 count_clean=1"},
        {"cleanSore", [&] { return busy(Sore::createSore(IMAGE), &Sore::cleanSore); }, "is_clean=1 is_enable_clean=0 is_need_cream=1 count_clean=1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        // The structured binding keeps the RefPtr in scope, and so the object alive, for both runs
        // and the checks after them.
        auto [object, run] = row.prepare();
        EXPECT_EQ(run(), row.after);
        EXPECT_EQ(run(), row.after) << "a second run changes nothing";
        // The operations are plain state changes: they must not add a burst as a child or start an
        // action.
        EXPECT_EQ(object->getChildrenCount(), 0u);
        EXPECT_EQ(object->getNumberOfRunningActions(), 0);
    }
}

TEST_F(PieceTest, SoreTakesTheCreamOnlyOnceShownAndEnabled) {
    // Unlike the other classes with is_enable_clean, a sore starts with it off, so the scene has
    // to enable it explicitly.
    RefPtr<Sore> sore = Sore::createSore(IMAGE);
    sore->setVisible(false);  // hidden by its scene at once
    EXPECT_FALSE(sore->isReadyForCream()) << "not enabled yet";

    // Showing and enabling are separate steps, and readiness is checked after both have been done.
    sore->showSore();
    sore->startEnableCleanSore();
    EXPECT_TRUE(sore->isVisible());
    EXPECT_TRUE(sore->isReadyForCream());

    // The test clears the flag itself, in the role of the scene. The sore is still visible and
    // enabled here, so the flag alone must be enough to refuse more cream.
    sore->is_need_cream = false;  // the cream acted
    EXPECT_FALSE(sore->isReadyForCream()) << "a second cream does nothing";
    sore->cleanSore();
    // The cleared flag already makes this false, so the line shows that cleaning does not ask for
    // cream again.
    EXPECT_FALSE(sore->isReadyForCream());
    EXPECT_TRUE(sore->is_clean);
}

TEST_F(PieceTest, VirusCarriesStateOnlyAndDrawsNothing) {
    // Gives the tooth a picture as large as the 4 by 4 render target used below.
    cachePicture(IMAGE, 4, 4);
    RefPtr<Virus> virus = Virus::createVirus();
    // The tooth is the control: it goes through the same drawing and counting as the virus but has
    // a picture.
    RefPtr<TeethBroken> tooth = TeethBroken::createTeethBroken(IMAGE);
    for (Sprite* sprite : {static_cast<Sprite*>(virus.get()), static_cast<Sprite*>(tooth.get())}) {
        // The middle of the target, so that the tooth's picture covers it completely.
        sprite->setPosition(2, 2);
    }
    // Having no texture and having an empty one are equally acceptable, since neither puts
    // anything on screen.
    EXPECT_TRUE(!virus->getTexture() || virus->getTexture()->isEmpty());
    EXPECT_EQ(virus->getContentSize().width, 0);

    // Draws one sprite into a fresh target and returns how many of its 16 pixels were touched, so
    // each call starts from its own count.
    auto painted = [](Sprite* sprite) {
        RefPtr<OverwriteRenderTexture> target = OverwriteRenderTexture::createNew(4, 4, PixelFormat::RGBA8888);
        target->begin();
        sprite->visit();
        target->end();
        // One frame is run between the drawing and the read-back; the RefPtr keeps the target
        // alive through it.
        Director::getInstance()->mainLoop();
        Image* image = target->newImage();
        int count = 0;
        // A pixel takes four bytes and alpha is the last, so pixel 5 is tested at byte 23. The
        // comparison binds tighter than +=, so each pixel adds 0 or 1.
        for (int i = 0; i < 16; ++i) count += image->getData()[4 * i + 3] != 0;
        // newImage() hands over a reference, which is given back only after the pixel data has
        // been read.
        image->release();
        return count;
    };
    EXPECT_EQ(painted(virus), 0);
    // Without this count, a helper that never drew anything would make the virus check pass too.
    EXPECT_EQ(painted(tooth), 16) << "a member with a picture does draw";
}

TEST_F(PieceTest, DirtFilmPlaysTheYellowCleanBurstOnItsCentre) {
    // Unequal sides make swapped axes show up: the centre has to be (30, 20).
    cachePicture(IMAGE, 60, 40);
    Texture2D* burstPicture = cachePicture("particles/particle_clean.png", 8, 8);
    // The file asks for 20 particles while 350 are expected below, which proves that the burst
    // overrides the file's settings.
    writeEmitter("particles/particle_clean.plist", 20);
    RefPtr<TeethDirty> dirt = TeethDirty::createTeethDirty(IMAGE);

    dirt->showParticleClean();

    // Ends the test when there is no child, because the next line reads the first one.
    ASSERT_EQ(dirt->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<ParticleSystemQuad*>(dirt->getChildren().at(0));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTexture(), burstPicture);
    EXPECT_FLOAT_EQ(burst->getScale(), 0.1f);
    EXPECT_EQ(burst->getTotalParticles(), 350);
    EXPECT_FLOAT_EQ(burst->getLife(), 0.4f);
    EXPECT_FLOAT_EQ(burst->getEndSize(), 30);
    EXPECT_FLOAT_EQ(burst->getSpeed(), 200);
    EXPECT_FLOAT_EQ(burst->getStartSpin(), 1.5f);
    // Full red and green without blue is yellow, fully opaque. Putting the channels in vectors
    // compares all four in a single check.
    const Color4F start = burst->getStartColor();
    EXPECT_EQ(std::vector<float>({start.r, start.g, start.b, start.a}), std::vector<float>({1, 1, 0, 1}));
    // The position is relative to the dirt sprite, so half of its 60 by 40 size is expected
    // wherever the sprite itself stands.
    EXPECT_EQ(burst->getPosition(), Vec2(30, 20));
    EXPECT_EQ(burst->getLocalZOrder(), 0);
    EXPECT_EQ(burst->getTag(), Node::INVALID_TAG);
}

TEST_F(PieceTest, CloneAndDeflatorPlayTheDoneBurstAsItsFileSaysOnTheirCentre) {
    cachePicture(IMAGE, 50, 30);
    // A transparent picture of one pixel, which puts the centre of the clone at (0.5, 0.5).
    cachePicture("images/cham.png", 1, 1, Color4B(0, 0, 0, 0));
    Texture2D* burstPicture = cachePicture("particles/particle_done_one.png", 8, 8);
    // The 12 has to come back unchanged below: this burst keeps its file's values, unlike the dirt
    // film's.
    writeEmitter("particles/particle_done_one.plist", 12);
    // Both are held as plain sprites so that one loop can check them; the calls below need casts
    // because showParticleClean() is reached through the concrete classes.
    RefPtr<Sprite> clone = ObjectClone::createObjectClone();
    RefPtr<Sprite> deflator = Deflator::createDeflator(IMAGE);

    static_cast<ObjectClone*>(clone.get())->showParticleClean();
    static_cast<Deflator*>(deflator.get())->showParticleClean();

    // Pairs each sprite with half of its picture size: 1 by 1 for the clone, 50 by 30 for the
    // deflator. The RefPtrs above own the objects behind these plain pointers.
    for (const auto& [sprite, centre] : {std::make_pair(clone.get(), Vec2(0.5f, 0.5f)),
                                         std::make_pair(deflator.get(), Vec2(25, 15))}) {
        SCOPED_TRACE(sprite->getClassName());
        ASSERT_EQ(sprite->getChildrenCount(), 1u);
        auto* burst = dynamic_cast<ParticleSystemQuad*>(sprite->getChildren().at(0));
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->getTexture(), burstPicture);
        EXPECT_EQ(burst->getTotalParticles(), 12) << "the file's settings are kept";
        // The dirt film shrinks its burst to 0.1, whereas this one stays at full size.
        EXPECT_FLOAT_EQ(burst->getScale(), 1);
        EXPECT_EQ(burst->getPosition(), centre);
    }
}

TEST_F(PieceTest, HintParticleLoadsItsNamedFilesAtTwiceTheLayoutScale) {
    Texture2D* hintPicture = cachePicture("particles/particle_remind.png", 8, 8);
    writeEmitter("particles/particle_remind.plist", 9);
    // Set before the hint is created, as the scale is checked straight after. With 0.75 the
    // expected result is 2 * 0.75 = 1.5; a value of 1 could not show whether the layout scale was
    // used.
    Lib::scale_of_sprite = 0.75f;

    // The name has neither folder nor extension; it selects both the picture and the emitter file
    // registered above.
    RefPtr<ParticleRemind> hint = ParticleRemind::createParticleRemind("particle_remind");

    EXPECT_EQ(hint->getTotalParticles(), 9);
    EXPECT_EQ(hint->getTexture(), hintPicture);
    EXPECT_FLOAT_EQ(hint->getScale(), 1.5f);
    EXPECT_TRUE(hint->isVisible());

    // Raised before hiding, so that a hideParticle() that reset the flag would be noticed.
    hint->is_done_remind = true;
    hint->hideParticle();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(hint->is_done_remind) << "hiding does not touch the retired flag";
}

TEST_F(PieceTest, PaintableToothCarriesAHiddenOverlayOfItsOwnPictureOnItsCentre) {
    // Half of 60 by 76 gives the (30, 38) expected for the overlay.
    cachePicture(IMAGE, 60, 76);
    RefPtr<TeethForPaint> tooth = TeethForPaint::createTeethForPaint(IMAGE);

    // Ends the test on null, since the overlay is dereferenced from here on.
    ASSERT_NE(tooth->sprite_sticker, nullptr);
    EXPECT_EQ(tooth->sprite_sticker->getParent(), tooth.get());
    EXPECT_EQ(tooth->sprite_sticker->getResourceName(), IMAGE);
    EXPECT_EQ(tooth->sprite_sticker->getPosition(), Vec2(30, 38));
    EXPECT_FALSE(tooth->sprite_sticker->isVisible());

    // Moves the flag and the overlay away from their starting state, so that the second
    // initialisation has something to put back.
    tooth->is_teeth_clean = false;
    tooth->sprite_sticker->setVisible(true);
    tooth->initTeethForPaint(IMAGE);
    // The overlay must be created only once; adding one per initialisation would give two children
    // here.
    EXPECT_EQ(tooth->getChildrenCount(), 1u) << "a re-initialisation reuses the overlay";
    EXPECT_FALSE(tooth->sprite_sticker->isVisible());
    EXPECT_TRUE(tooth->is_teeth_clean);
}
