/*
 * Checks how physics bodies are read from property list files into a shared cache and built from
 * there. The string builders nest: points go into a polygon, the polygon into a fixture, fixtures
 * into a body and bodies into a file, so a test can write a whole document with a single part
 * changed. Tests then load that document at a given scale and read back the definitions, or a body
 * made from them. The cache outlives a test, so it is emptied on both sides of each one. The last
 * test calls the point parser directly.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/scene/Sprite.h"
#include "minigames/PhysicsShapeCache.h"
#include "minigames/PhysicsShapeFile.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsShapeCircle.h"
#include "tests/support/FrontendTest.h"

using namespace engine;

namespace {

// Plist pieces: a body of the given fixtures, with every key in place unless
// a test leaves one out or spells it otherwise.
std::string fixtureXml(const std::string& type, const std::string& shape, const std::string& tagValue = "<integer>7</integer>") {
    // The tag is spliced in as a complete element, so a test can give it the wrong type, and an
    // empty shape leaves the fixture without its geometry. The collision mask 4294967295 is 2^32 -
    // 1, all 32 bits set, which the tests expect back as -1 in a signed mask.
    return "<dict><key>density</key><real>2</real><key>restitution</key><real>0.5</real>"
           "<key>friction</key><real>0.25</real><key>tag</key>" + tagValue +
           "<key>group</key><integer>-3</integer><key>category_mask</key><integer>2</integer>"
           "<key>collision_mask</key><integer>4294967295</integer><key>contact_test_mask</key><integer>1</integer>"
           "<key>fixture_type</key><string>" + type + "</string>" + shape + "</dict>";
}
// The outer array lists polygons and the inner one the points of a polygon. One polygon is written
// per fixture, so a fault in it is reported under the path polygons/0.
std::string polygonXml(const std::vector<std::string>& points) {
    std::string xml = "<key>polygons</key><array><array>";
    for (const std::string& p : points) xml += "<string>" + p + "</string>";
    return xml + "</array></array>";
}
// A box 20 wide and 8 high around the origin, its corners listed counterclockwise. Its area of 160
// enters the mass check below.
std::string boxXml() { return polygonXml({"{-10,-4}", "{10,-4}", "{10,4}", "{-10,4}"}); }
// The radius is a whole element, so its type can be wrong, while the position is just the text
// inside a string element and can only be malformed.
std::string circleXml(const std::string& radius, const std::string& position = "{6,-2}") {
    return "<key>circle</key><dict><key>radius</key>" + radius + "<key>position</key><string>" + position +
           "</string></dict>";
}
// The anchor {0.25,0.75} differs from the (0.5, 0.5) a new sprite has, so a test can see it being
// applied. The angular velocity limit is written as an integer on purpose: a whole number must be
// accepted where a real is read.
std::string bodyXml(const std::string& fixtures, const std::string& dynamicValue = "<true/>") {
    return "<dict><key>anchorpoint</key><string>{0.25,0.75}</string><key>is_dynamic</key>" + dynamicValue +
           "<key>affected_by_gravity</key><false/><key>allows_rotation</key><false/>"
           "<key>linear_damping</key><real>0.1</real><key>angular_damping</key><real>0.2</real>"
           "<key>velocity_limit</key><real>300</real><key>angular_velocity_limit</key><integer>4</integer>"
           "<key>fixtures</key><array>" + fixtures + "</array></dict>";
}
// Takes the bodies as ready key and value pairs. The format is a complete element, so both its
// value and its type can be varied.
std::string fileXml(const std::string& bodies, const std::string& format = "<integer>1</integer>") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>bodies</key><dict>" +
           bodies + "</dict><key>metadata</key><dict><key>format</key>" + format + "</dict></dict></plist>\n";
}
// Results can be joined with + to put several bodies into one dictionary.
std::string named(const std::string& name, const std::string& body) { return "<key>" + name + "</key>" + body; }

}  // namespace

// Keeps the tests apart: they work on one cache object, and a definition left by one test would
// upset the body counts and the missing-name checks of the next.
class PhysicsShapeCacheTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        cache->removeAllShapes();
    }
    void TearDown() override {
        cache->removeAllShapes();
        FrontendTest::TearDown();
    }

    // Points at the one shared instance, which the fixture does not own. A new fixture object for
    // each test still reaches the same cache.
    PhysicsShapeCache* cache = PhysicsShapeCache::getInstance();
};

TEST_F(PhysicsShapeCacheTest, ReadsEveryFieldAndDividesLengthsButNotTheAnchorByTheScaleFactor) {
    resources.write("shapes.plist", fileXml(named("block", bodyXml(fixtureXml("POLYGON", boxXml()) +
                                                                   fixtureXml("CIRCLE", circleXml("<real>8</real>"))))));
    // Scale 2 makes a divided length differ from an undivided one, so both kinds of field can be
    // told apart below.
    ASSERT_TRUE(cache->addShapesWithFile("shapes.plist", 2));
    const PhysicsShapeCache::BodyDef* def = cache->getBodyDef("block");
    ASSERT_NE(def, nullptr);
    // The anchor is a fraction of the node's size, not a length, so it comes through unscaled.
    EXPECT_EQ(def->anchorPoint, Vec2(0.25f, 0.75f));
    EXPECT_TRUE(def->isDynamic);
    EXPECT_FALSE(def->affectedByGravity);
    EXPECT_FALSE(def->allowsRotation);
    EXPECT_FLOAT_EQ(def->linearDamping, 0.1f);
    EXPECT_FLOAT_EQ(def->angularDamping, 0.2f);
    // The velocity limit is not divided either: 300 in the file stays 300 at scale 2.
    EXPECT_FLOAT_EQ(def->velocityLimit, 300);
    EXPECT_FLOAT_EQ(def->angularVelocityLimit, 4);
    ASSERT_EQ(def->fixtures.size(), 2u);

    const PhysicsShapeCache::FixtureData* box = def->fixtures.at(0);
    EXPECT_EQ(box->fixtureType, PhysicsShapeCache::FixtureType::POLYGON);
    EXPECT_FLOAT_EQ(box->density, 2);
    EXPECT_FLOAT_EQ(box->restitution, 0.5f);
    EXPECT_FLOAT_EQ(box->friction, 0.25f);
    EXPECT_EQ(box->tag, 7);
    EXPECT_EQ(box->group, -3);
    EXPECT_EQ(box->categoryMask, 2);
    EXPECT_EQ(box->collisionMask, -1);
    EXPECT_EQ(box->contactTestMask, 1);
    // The polygon fixture has no position of its own, so its centre stays at zero; its offset is
    // already in the vertices.
    EXPECT_EQ(box->center, Vec2::ZERO);
    ASSERT_EQ(box->polygons.size(), 1u);
    EXPECT_EQ(box->polygons.at(0)->numVertices, 4);
    // Each corner is halved and the order kept, for example {-10,-4} / 2 = {-5,-2}.
    EXPECT_EQ(box->polygons.at(0)->vertices,
              (std::vector<Vec2>{{-5, -2}, {5, -2}, {5, 2}, {-5, 2}}));

    const PhysicsShapeCache::FixtureData* circle = def->fixtures.at(1);
    EXPECT_EQ(circle->fixtureType, PhysicsShapeCache::FixtureType::CIRCLE);
    // Radius and centre are both lengths: 8 / 2 = 4, and {6,-2} / 2 = {3,-1}.
    EXPECT_FLOAT_EQ(circle->radius, 4);
    EXPECT_EQ(circle->center, Vec2(3, -1));
}

TEST_F(PhysicsShapeCacheTest, TheOneArgumentLoadTakesTheDirectorsContentScaleFactor) {
    resources.write("shapes.plist", fileXml(named("ball", bodyXml(fixtureXml("CIRCLE", circleXml("<real>8</real>"))))));
    // The factor must be set before the load, because lengths are divided while the file is read:
    // 8 / 4 = 2.
    Director::getInstance()->setContentScaleFactor(4);
    ASSERT_TRUE(cache->addShapesWithFile("shapes.plist"));
    EXPECT_FLOAT_EQ(cache->getBodyDef("ball")->fixtures.at(0)->radius, 2);
}

TEST_F(PhysicsShapeCacheTest, BuildsABodyWithTheDefinitionsSettingsAndOneShapePerPolygonOrCircle) {
    resources.write("shapes.plist", fileXml(named("block", bodyXml(fixtureXml("POLYGON", boxXml()) +
                                                                   fixtureXml("CIRCLE", circleXml("<real>8</real>"))))));
    ASSERT_TRUE(cache->addShapesWithFile("shapes.plist", 1));
    RefPtr<PhysicsBody> body(cache->createBodyWithName("block"));
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_FALSE(body->isGravityEnabled());
    EXPECT_FALSE(body->isRotationEnabled());
    EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.1f);
    EXPECT_FLOAT_EQ(body->getAngularDamping(), 0.2f);
    EXPECT_FLOAT_EQ(body->getVelocityLimit(), 300);
    EXPECT_FLOAT_EQ(body->getAngularVelocityLimit(), 4);
    ASSERT_EQ(body->getShapes().size(), 2u);
    // Shapes are expected in the order of the fixtures in the file: the box first, then the
    // circle.
    const PhysicsShape* box = body->getShapes().at(0);
    EXPECT_EQ(box->getType(), PhysicsShape::Type::POLYGON);
    EXPECT_FLOAT_EQ(box->getDensity(), 2);
    EXPECT_FLOAT_EQ(box->getFriction(), 0.25f);
    EXPECT_EQ(box->getTag(), 7);
    EXPECT_EQ(box->getGroup(), -3);
    EXPECT_EQ(box->getCategoryBitmask(), 2);
    EXPECT_EQ(box->getCollisionBitmask(), -1);
    EXPECT_EQ(box->getContactTestBitmask(), 1);
    // Radius and offset are read through the circle class, so the cast also proves the type of the
    // second shape.
    const auto* circle = dynamic_cast<const PhysicsShapeCircle*>(body->getShapes().at(1));
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->getRadius(), 8);
    EXPECT_EQ(circle->getOffset(), Vec2(6, -2));
    // Density times area, both shapes counted.
    EXPECT_NEAR(body->getMass(), 2 * (20 * 8 + M_PI * 64), 0.5);
    // An unknown name gives null, which a caller has to check before using the body.
    EXPECT_EQ(cache->createBodyWithName("missing"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, ANameIsTriedWholeThenCutBeforeItsLastDot) {
    resources.write("shapes.plist",
                    fileXml(named("tower3", bodyXml(fixtureXml("POLYGON", boxXml()))) +
                            named("a.b", bodyXml(fixtureXml("POLYGON", boxXml()))) +
                            named("c", bodyXml(fixtureXml("POLYGON", boxXml())))));
    ASSERT_TRUE(cache->addShapesWithFile("shapes.plist", 1));
    // The cut is made once, at the last dot. "a.b.c" fails whole and is found as "a.b", but
    // "c.d.e" is cut to "c.d" and fails even though "c" exists. "a.b" must match whole first,
    // since cutting it would leave the unknown "a". "tower" shows that the start of a longer name
    // is not a match.
    const struct {
        const char* name;
        const char* found;
    } cases[] = {{"tower3", "tower3"}, {"tower3.png", "tower3"}, {"a.b.c", "a.b"}, {"a.b", "a.b"},
                 {"c.d.e", nullptr},   {"tower", nullptr},       {"c.", "c"},      {"", nullptr}};
    for (const auto& row : cases) {
        // Pointers are compared, so both names must lead to the same stored definition and not
        // merely to equal ones.
        const PhysicsShapeCache::BodyDef* expected = row.found ? cache->getBodyDef(row.found) : nullptr;
        EXPECT_EQ(cache->getBodyDef(row.name), expected) << row.name;
    }
}

TEST_F(PhysicsShapeCacheTest, SetBodyOnSpriteReplacesTheBodyAndAnchorOrLeavesTheSpriteAsItWas) {
    resources.write("shapes.plist", fileXml(named("block", bodyXml(fixtureXml("POLYGON", boxXml())))));
    ASSERT_TRUE(cache->addShapesWithFile("shapes.plist", 1));
    RefPtr<Sprite> sprite(Sprite::create());
    // A recognisable body to start with, so the test can tell a kept body from a replaced one.
    PhysicsBody* before = PhysicsBody::createCircle(3);
    PhysicsBody::setOnNode(sprite.get(), before);

    // The name is looked up before the sprite is touched: on failure it keeps both its old body
    // and its default anchor.
    EXPECT_FALSE(cache->setBodyOnSprite("missing", sprite.get()));
    EXPECT_EQ(PhysicsBody::getFromNode(sprite.get()), before);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // The picture's file name works as the body name, because ".png" is cut off in the lookup.
    EXPECT_TRUE(cache->setBodyOnSprite("block.png", sprite.get()));
    PhysicsBody* after = PhysicsBody::getFromNode(sprite.get());
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->getShapes().size(), 1u);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.25f, 0.75f));
}

TEST_F(PhysicsShapeCacheTest, LoadingAgainKeepsOneDefinitionPerNameTheOneReadLast) {
    resources.write("shapes.plist", fileXml(named("block", bodyXml(fixtureXml("POLYGON", boxXml()))) +
                                            named("other", bodyXml(fixtureXml("POLYGON", boxXml())))));
    ASSERT_TRUE(cache->addShapesWithFile("shapes.plist", 1));
    // The same path now holds a different text: "block" is no longer dynamic and "other" is gone.
    resources.write("shapes.plist", fileXml(named("block", bodyXml(fixtureXml("POLYGON", boxXml()), "<false/>"))));
    ASSERT_TRUE(cache->addShapesWithFile("shapes.plist", 1));
    // Loading merges by name. "block" is replaced and "other" stays although the new text lacks
    // it, so the count remains 2.
    EXPECT_EQ(cache->getBodyCount(), 2u);
    EXPECT_FALSE(cache->getBodyDef("block")->isDynamic);
    // One fixture, not two: the new definition replaces the old one and does not add to its
    // fixtures.
    EXPECT_EQ(cache->getBodyDef("block")->fixtures.size(), 1u);
    EXPECT_NE(cache->getBodyDef("other"), nullptr);
}

// Each file is refused as a whole: false, a log line naming the file and the
// key, and the definitions loaded before it untouched.
TEST_F(PhysicsShapeCacheTest, AFileOutOfFormatChangesNothing) {
    // A valid body placed beside a fault. It must not get in, whether the fault lies in the
    // metadata or in a later body.
    const std::string good = named("good", bodyXml(fixtureXml("POLYGON", boxXml())));
    const std::string box = fixtureXml("POLYGON", boxXml());
    // The key column is the text the log has to contain. It is a path from the body name down to
    // the faulty entry, with array positions counted from 0, as in bad/fixtures/0/polygons/0.
    const struct {
        const char* why;
        std::string xml;
        const char* key;
    } cases[] = {
        {"format 2", fileXml(good, "<integer>2</integer>"), "metadata/format"},
        {"format as text", fileXml(good, "<string>1</string>"), "metadata/format"},
        {"format as a real", fileXml(good, "<real>1</real>"), "metadata/format"},
        {"no metadata", plistDocument("<dict><key>bodies</key><dict>" + good + "</dict></dict>"), "metadata"},
        {"no bodies", plistDocument("<dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict></dict>"),
         "bodies"},
        {"bodies not a dictionary",
         plistDocument("<dict><key>bodies</key><array/><key>metadata</key><dict><key>format</key><integer>1</integer>"
                       "</dict></dict>"),
         "bodies"},
        {"a boolean written as text", fileXml(named("bad", bodyXml(box, "<string>yes</string>"))), "bad/is_dynamic"},
        {"a body key missing",
         fileXml(named("bad", "<dict><key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array/></dict>")),
         "bad/is_dynamic"},
        {"an integer written as a real", fileXml(named("bad", bodyXml(fixtureXml("POLYGON", boxXml(), "<real>7</real>")))),
         "bad/fixtures/0/tag"},
        {"a fixture key missing", fileXml(named("bad", bodyXml("<dict><key>fixture_type</key><string>POLYGON</string></dict>"))),
         "bad/fixtures/0/density"},
        {"lower-case fixture type", fileXml(good + named("later", bodyXml(fixtureXml("polygon", boxXml())))),
         "later/fixtures/0/fixture_type"},
        {"a polygon of two points", fileXml(named("bad", bodyXml(fixtureXml("POLYGON", polygonXml({"{0,0}", "{1,1}"}))))),
         "bad/fixtures/0/polygons/0"},
        {"points on one line",
         fileXml(named("bad", bodyXml(fixtureXml("POLYGON", polygonXml({"{0,0}", "{1,1}", "{2,2}", "{3,3}"}))))),
         "bad/fixtures/0/polygons/0"},
        {"a point of three numbers",
         fileXml(named("bad", bodyXml(fixtureXml("POLYGON", polygonXml({"{0,0,0}", "{1,0}", "{0,1}"}))))),
         "bad/fixtures/0/polygons/0"},
        {"a point that is not a number",
         fileXml(named("bad", bodyXml(fixtureXml("POLYGON", polygonXml({"{nan,0}", "{1,0}", "{0,1}"}))))),
         "bad/fixtures/0/polygons/0"},
        {"a point without braces", fileXml(named("bad", bodyXml(fixtureXml("POLYGON", polygonXml({"0,0", "{1,0}", "{0,1}"}))))),
         "bad/fixtures/0/polygons/0"},
        {"a radius of 0", fileXml(named("bad", bodyXml(fixtureXml("CIRCLE", circleXml("<real>0</real>"))))),
         "bad/fixtures/0/circle/radius"},
        {"a radius written as text", fileXml(named("bad", bodyXml(fixtureXml("CIRCLE", circleXml("<string>12</string>"))))),
         "bad/fixtures/0/circle/radius"},
        {"a circle without a centre", fileXml(named("bad", bodyXml(fixtureXml("CIRCLE", circleXml("<real>3</real>", "{}"))))),
         "bad/fixtures/0/circle/position"},
        {"a circle fixture without its circle", fileXml(named("bad", bodyXml(fixtureXml("CIRCLE", "")))),
         "bad/fixtures/0/circle"},
        {"not a property list", "this is not a plist", ""},
    };
    // "later" is loaded here too, so the row with a faulty "later" also proves that an existing
    // definition survives a failed attempt to redefine it.
    resources.write("kept.plist", fileXml(named("kept", bodyXml(box)) + named("later", bodyXml(box))));
    ASSERT_TRUE(cache->addShapesWithFile("kept.plist", 1));
    // Comparing these pointers after each failed load shows that the stored objects were left in
    // place, not rebuilt with equal contents.
    const PhysicsShapeCache::BodyDef* kept = cache->getBodyDef("kept");
    const PhysicsShapeCache::BodyDef* later = cache->getBodyDef("later");
    for (const auto& row : cases) {
        resources.write("bad.plist", row.xml);
        // Without this, a line logged for an earlier row could satisfy the checks of this one.
        log.clear();
        EXPECT_FALSE(cache->addShapesWithFile("bad.plist", 1)) << row.why;
        EXPECT_TRUE(log.contains("bad.plist")) << row.why;
        EXPECT_TRUE(log.contains(row.key)) << row.why;
        EXPECT_EQ(cache->getBodyCount(), 2u) << row.why;
        EXPECT_EQ(cache->getBodyDef("kept"), kept) << row.why;
        EXPECT_EQ(cache->getBodyDef("later"), later) << row.why;
        EXPECT_EQ(cache->getBodyDef("good"), nullptr) << row.why;
        // Removal reads the file as well, so a file out of format is refused there too and nothing
        // is dropped.
        EXPECT_FALSE(cache->removeShapesWithFile("bad.plist")) << row.why;
        EXPECT_EQ(cache->getBodyCount(), 2u) << row.why;
    }
    EXPECT_FALSE(cache->addShapesWithFile("missing.plist", 1));
    resources.write("good.plist", fileXml(good));
    // NaN has a row of its own because every ordered comparison with it is false, so a plain test
    // for scale <= 0 would let it through. The file itself is valid, so the scale alone causes the
    // refusal.
    for (float scale : {0.0f, -1.0f, std::nanf("")}) EXPECT_FALSE(cache->addShapesWithFile("good.plist", scale));
    EXPECT_EQ(cache->getBodyCount(), 2u);
}

TEST_F(PhysicsShapeCacheTest, RemovingAFileDropsOnlyTheBodiesItNames) {
    const std::string box = fixtureXml("POLYGON", boxXml());
    resources.write("one.plist", fileXml(named("a", bodyXml(box)) + named("b", bodyXml(box))));
    resources.write("two.plist", fileXml(named("b", bodyXml(box)) + named("c", bodyXml(box))));
    ASSERT_TRUE(cache->addShapesWithFile("one.plist", 1));
    resources.write("extra.plist", fileXml(named("d", bodyXml(box))));
    ASSERT_TRUE(cache->addShapesWithFile("extra.plist", 1));
    // Removal goes by the names now in the file, not by which load brought them in. "two.plist"
    // was not loaded, yet it takes away the "b" that came from "one.plist"; its "c", absent from
    // the cache, does no harm.
    EXPECT_TRUE(cache->removeShapesWithFile("two.plist"));
    EXPECT_NE(cache->getBodyDef("a"), nullptr);
    EXPECT_EQ(cache->getBodyDef("b"), nullptr);
    EXPECT_NE(cache->getBodyDef("d"), nullptr);
    // "a" and "d" are still there at this point, so this call has something to clear.
    EXPECT_TRUE(cache->removeAllShapes());
    EXPECT_EQ(cache->getBodyCount(), 0u);
}

TEST(PhysicsShapeFilePoints, PointStringsHoldExactlyTwoFiniteRealsBetweenBraces) {
    // Blanks around the braces and numbers are accepted, and so are exponents. Refused are a wrong
    // count of numbers, characters left after a number as in "1x", infinity, and 1e999, which is
    // too large for a floating-point value.
    const struct {
        const char* text;
        bool ok;
        Vec2 point;
    } cases[] = {{"{12.5,-3}", true, {12.5f, -3}}, {" { 1 , 2 } ", true, {1, 2}}, {"{1e2,0}", true, {100, 0}},
                 {"{1,2,3}", false, {}},            {"{1}", false, {}},            {"{,}", false, {}},
                 {"(1,2)", false, {}},              {"{1,2", false, {}},           {"{inf,0}", false, {}},
                 {"{1x,2}", false, {}},             {"{1e999,0}", false, {}},      {"", false, {}}};
    for (const auto& row : cases) {
        // No accepted row expects (-99, -99), so a parser that reports success without writing the
        // point is caught.
        Vec2 point(-99, -99);
        EXPECT_EQ(PhysicsShapeFile::parsePoint(row.text, point), row.ok) << row.text;
        // The point is compared on success alone; its content after a refusal is not part of the
        // contract tested here.
        if (row.ok) {
            EXPECT_EQ(point, row.point) << row.text;
        }
    }
}
