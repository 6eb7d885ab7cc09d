/*
 * Checks particle systems from the designer file to the drawn triangles: loading and its
 * fallbacks, emission over time, repeatability, the three position types, the two motion modes and
 * the final vertices. Loading tests write a plist, and where needed a PNG, into the scratch
 * resource folder and create the system from it, while motion tests configure one in code through
 * steadySystem(). A system advances only while it is in the scene and runFrames() is called, at
 * 0.02 s a frame, so the expected counts and positions are worked out from frame numbers.
 */
#include <cmath>
#include <limits>

#include <openssl/evp.h>
#include <zlib.h>

#include "particles/ParticleSystemQuad.h"
#include "ParticlesTestSupport.h"
#include "base/Log.h"
#include "base/Random.h"
#include "platform/Plist.h"

using namespace engine;

namespace {

class ParticleSystemTest : public StageTest {
protected:
    static std::string pngBytes(int w, int h) {
        std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 200);
        RefPtr<Image> image(Image::create());
        image->initWithRawData(pixels.data(), pixels.size(), w, h);
        const std::vector<unsigned char> png = image->encodePng(true);
        return std::string(png.begin(), png.end());
    }

    // Packs bytes the way a definition carries an inline texture: gzip first, then base64 text.
    static std::string gzipBase64(const std::string& bytes) {
        z_stream z{};
        // 15 is the largest window size, and adding 16 makes zlib write a gzip header and trailer
        // instead of its own.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // A single deflate() call with Z_FINISH completes only if the whole result fits, so the
        // buffer takes the worst case and is cut to total_out afterwards.
        std::vector<unsigned char> out(deflateBound(&z, bytes.size()) + 32);
        z.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
        z.avail_in = static_cast<uInt>(bytes.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        // Base64 turns each 3 bytes into 4 characters. The extra 8 cover a padded last group and
        // the terminating zero that EVP_EncodeBlock writes: 100 bytes need 136 + 1, and 33 x 4 + 8
        // = 140. The returned count leaves the zero out.
        std::vector<unsigned char> text(out.size() / 3 * 4 + 8);
        const int n = EVP_EncodeBlock(text.data(), out.data(), static_cast<int>(out.size()));
        return std::string(text.begin(), text.begin() + n);
    }

    // A complete gravity-mode definition, returned by value so that each test can change single
    // entries without affecting the others.
    static ValueMap sparkDefinition() {
        ValueMap map;
        map["maxParticles"] = 40;
        map["particleLifespan"] = 0.8;
        map["particleLifespanVariance"] = 0.2;
        map["duration"] = 1.5;
        map["emitterType"] = 0;
        map["angle"] = 90.0;
        map["speed"] = 120.0;
        map["speedVariance"] = 10.0;
        map["gravityx"] = 5.0;
        map["gravityy"] = -50.0;
        map["startParticleSize"] = 16.0;
        map["finishParticleSize"] = 4.0;
        map["rotationStart"] = 10.0;
        map["rotationEnd"] = 90.0;
        map["startColorRed"] = 1.0;
        map["startColorGreen"] = 0.5;
        map["startColorBlue"] = 0.0;
        map["startColorAlpha"] = 1.0;
        map["finishColorAlpha"] = 0.0;
        map["blendFuncSource"] = 770;
        map["blendFuncDestination"] = 1;
        map["textureFileName"] = "spark.png";
        return map;
    }

    void writeDefinition(const std::string& relative, const ValueMap& map) {
        // The path is relative to the scratch folder that SetUp made the resource root, so the
        // same string can be passed to create().
        resources_.write(relative, Plist::toXml(Value(map)));
    }

    // Emits one particle per frame; each lives `life` seconds.
    ParticleSystemQuad* steadySystem(float life, float duration) {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(100);
        system->setTexture(texture_.get());
        system->setLife(life);
        // 50 a second x 0.02 s is one particle a frame, which lets the tests count particles by
        // counting frames.
        system->setEmissionRate(50);
        system->setDuration(duration);
        system->setStartSize(4);
        return system;
    }

    RefPtr<Texture2D> texture_ = whiteTexture(8, 8);
};

}  // namespace

TEST_F(ParticleSystemTest, ReadsTheDesignerFileAndItsTextureBesideIt) {
    // The definition names just "spark.png". The picture is written into the plist's folder
    // because the name is looked up there, not in the resource root.
    resources_.write("particles/spark.png", pngBytes(8, 8));
    writeDefinition("particles/spark.plist", sparkDefinition());
    ParticleSystemQuad* system = ParticleSystemQuad::create("particles/spark.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(system->getLife(), 0.8f);
    EXPECT_FLOAT_EQ(system->getLifeVar(), 0.2f);
    EXPECT_FLOAT_EQ(system->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50);  // 40 particles over a life of 0.8 s
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(system->getGravity(), Vec2(5, -50));
    EXPECT_FLOAT_EQ(system->getSpeed(), 120);
    EXPECT_FLOAT_EQ(system->getEndSize(), 4);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 90);
    EXPECT_EQ(system->getStartColor(), Color4F(1, 0.5f, 0, 1));
    EXPECT_TRUE(system->isBlendAdditive());
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPath(), "particles/spark.png");
    EXPECT_EQ(system->getClassName(), "ParticleSystemQuad");

    // Premultiplied-style blending reads as straight alpha blending.
    ValueMap normal = sparkDefinition();
    normal["blendFuncSource"] = 1;
    normal["blendFuncDestination"] = 771;
    EXPECT_EQ(ParticleSystemQuad::create(normal)->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

TEST_F(ParticleSystemTest, InlineTextureDataStandsInForAMissingFile) {
    ValueMap map = sparkDefinition();
    map["textureFileName"] = "gone.png";
    // 6 x 3 differs from the 8 x 8 picture used elsewhere and is not square, so the size checks
    // show where the texture came from and that width and height are not swapped.
    map["textureImageData"] = gzipBase64(pngBytes(6, 3));
    writeDefinition("particles/inline.plist", map);
    ParticleSystemQuad* system = ParticleSystemQuad::create("particles/inline.plist");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 6);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 3);

    LogCapture logs;
    map["textureImageData"] = std::string("H4sIAAAAAAAA");  // a gzip header and nothing more
    writeDefinition("particles/damaged.plist", map);
    EXPECT_EQ(ParticleSystemQuad::create("particles/damaged.plist")->getTexture(), nullptr);
    EXPECT_TRUE(logs.contains("inline texture of 'particles/damaged.plist' unusable"));
}

TEST_F(ParticleSystemTest, AMissingFileGivesAnEmptySystemThatNeverEmits) {
    LogCapture logs;
    ParticleSystemQuad* system = ParticleSystemQuad::create("particles/none.plist");
    // A failed load still gives a usable object, so callers can add it to a scene without a null
    // check.
    ASSERT_NE(system, nullptr);
    scene_->addChild(system);
    runFrames(10);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_TRUE(logs.contains("particles/none.plist"));
}

// Numbers no int can hold (a damaged or hostile file) read as the defaults,
// and a count beyond any designer file's is capped, so the game keeps going.
TEST_F(ParticleSystemTest, OutOfRangeNumbersFallBackAndTheCountIsCapped) {
    ValueMap map = sparkDefinition();
    // Far above the largest int (about 2.1e9), yet it ends at the cap of 10000 and not at a
    // default.
    map["maxParticles"] = 1e13;
    // If the rate is the total divided by the life, as in the designer file test, this asks for
    // 10000 / 1e-30 = 1e34 particles a second. The frames run below check that the count still
    // stays within the cap.
    map["particleLifespan"] = 1e-30;
    // Converting infinity, NaN or 1e30 to int is undefined in C++, so such values have to be
    // caught while they are still floating point.
    map["emitterType"] = std::numeric_limits<double>::infinity();
    map["positionType"] = std::nan("");
    map["blendFuncSource"] = 1e30;
    LogCapture logs;
    ParticleSystemQuad* system = ParticleSystemQuad::create(map);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10000);
    EXPECT_TRUE(logs.contains("maxParticles"));
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_TRUE(logs.contains("unknown blend function"));
    scene_->addChild(system);
    runFrames(3);
    EXPECT_LE(system->getParticleCount(), 10000);
}

TEST_F(ParticleSystemTest, CountRisesToEmissionTimesLifeThenTheSystemRemovesItselfAfterDurationPlusLife) {
    // Held by a RefPtr because the system takes itself out of the scene during the test and is
    // still questioned afterwards.
    RefPtr<ParticleSystemQuad> system = steadySystem(0.3f, 0.5f);
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system.get());

    runFrames(5);
    EXPECT_EQ(system->getParticleCount(), 5);
    runFrames(15);  // 0.4 s: a particle lives 15 frames
    // 0.3 s / 0.02 s = 15 frames of life at one birth a frame. The tolerance of 1 allows for float
    // rounding in the frame in which a particle dies.
    EXPECT_NEAR(system->getParticleCount(), 15, 1);
    EXPECT_TRUE(system->isActive());
    runFrames(6);   // 0.52 s: past the duration
    EXPECT_FALSE(system->isActive());
    const int left = system->getParticleCount();
    // 38 frames in all. The last particles are born near 0.5 s and live until about 0.8 s, so some
    // remain here and the system must not have left the scene yet.
    runFrames(12);  // 0.76 s
    EXPECT_LT(system->getParticleCount(), left);
    EXPECT_EQ(system->getParent(), scene_);
    runFrames(5);   // 0.86 s
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, EndlessSystemsKeepEmittingAndNeverPassTheirTotal) {
    ParticleSystemQuad* system = steadySystem(10, ParticleSystem::DURATION_INFINITY);
    system->setTotalParticles(30);
    // 6000 x 0.02 = 120 births a frame against room for 30, so the limit is reached at once. The
    // 200 frames last 4 s and a life is 10 s, so no particle dies to make room.
    system->setEmissionRate(6000);
    // Removal waits for the system to finish, which an endless one does not do, so the parent must
    // still be there at the end.
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    runFrames(200);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 30);
    EXPECT_TRUE(system->isFull());
    EXPECT_EQ(system->getParent(), scene_);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [this](uint32_t seed) {
        // Seeded before the system exists, so that whatever creation and emission draw comes from
        // the same point of the sequence in every run.
        Random::seed(seed);
        resources_.write("particles/spark.png", pngBytes(8, 8));
        writeDefinition("particles/spark.plist", sparkDefinition());
        ParticleSystemQuad* system = ParticleSystemQuad::create("particles/spark.plist");
        scene_->addChild(system);
        runFrames(12);
        std::vector<QuadVertex> triangles = system->getParticleTriangles();
        // The random sequence is shared. A system left in the scene would go on emitting during
        // the next run and take numbers from it.
        system->removeFromParent();
        return triangles;
    };
    const std::vector<QuadVertex> first = run(9), again = run(9), other = run(10);
    // Must stop the test on failure, because the loop below indexes again with first's size. The
    // other run may differ in length, so that index is checked.
    ASSERT_EQ(first.size(), again.size());
    ASSERT_FALSE(first.empty());
    bool same = true, differs = first.size() != other.size();
    for (size_t i = 0; i < first.size(); ++i) {
        same = same && first[i].position == again[i].position && first[i].color == again[i].color;
        differs = differs || (i < other.size() && first[i].position != other[i].position);
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatParticlesFollow) {
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 drawn;  // in the emitter's space after the moves
    };
    // The emitter ends at (30, 0) in a parent moved to (0, 100), so at world (30, 100). FREE gives
    // (10, 0) - (30, 100) = (-20, -100), and RELATIVE gives (10, 0) - (30, 0) = (-20, 0) because
    // the parent's move carries the particle along.
    const Case cases[] = {
        {ParticleSystem::PositionType::FREE, {-20, -100}},     // stays at world (10, 0)
        {ParticleSystem::PositionType::RELATIVE, {-20, 0}},    // stays at (10, 0) of the parent
        {ParticleSystem::PositionType::GROUPED, {0, 0}},       // rides with the emitter
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene_->addChild(parent);
        ParticleSystemQuad* system = steadySystem(10, ParticleSystem::DURATION_INFINITY);
        system->setTotalParticles(1);
        system->setPositionType(c.type);
        system->setPosition(10, 0);
        parent->addChild(system);
        // The one particle has to be born before the moves below, while the emitter is still at
        // (10, 0).
        runFrames(1);
        ASSERT_EQ(system->getParticleCount(), 1);
        system->setPosition(30, 0);
        // No frame runs after the moves, so the triangles must be worked out from the positions at
        // the time of the call.
        parent->setPosition(0, 100);
        const std::vector<QuadVertex> v = system->getParticleTriangles();
        // v[0] and v[3] are opposite corners of the square, so half their sum is its centre.
        const Vec2 centre = (v[0].position + v[3].position) * 0.5f;
        EXPECT_NEAR(centre.x, c.drawn.x, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(centre.y, c.drawn.y, 1e-3) << static_cast<int>(c.type);
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ModesMoveParticlesOverTheirLife) {
    ParticleSystemQuad* falling = steadySystem(10, ParticleSystem::DURATION_INFINITY);
    falling->setTotalParticles(1);
    falling->setGravity(Vec2(0, -100));
    falling->setPositionType(ParticleSystem::PositionType::GROUPED);
    ParticleSystemQuad* circling = steadySystem(10, ParticleSystem::DURATION_INFINITY);
    circling->setTotalParticles(1);
    circling->setEmitterMode(ParticleSystem::Mode::RADIUS);
    circling->setStartRadius(50);
    circling->setRotatePerSecond(90);
    scene_->addChild(falling);
    scene_->addChild(circling);
    runFrames(10);

    // Velocity gains g dt each frame before the step: y = -g dt^2 (1 + .. + 10).
    const Particle& drop = falling->getParticles().at(0);
    EXPECT_NEAR(drop.pos.x, 0, 1e-4);
    // Each frame adds -100 x 0.02 = -2 to the velocity, so frame k moves the drop by -0.04 k. Over
    // ten frames that is -0.04 x 55 = -2.2, which also means the particle already moves in the
    // frame that emits it.
    EXPECT_NEAR(drop.pos.y, -100 * 0.02f * 0.02f * 55, 1e-3);
    const Particle& orbit = circling->getParticles().at(0);
    EXPECT_NEAR(orbit.pos.length(), 50, 1e-3);
    // 90 degrees a second for 0.2 s is 18 degrees, about 0.314. The particle keeps its angle in
    // radians though the setter takes degrees.
    EXPECT_NEAR(orbit.angle, 90 * 0.2f * 3.14159265f / 180, 1e-4);
}

TEST_F(ParticleSystemTest, EachParticleIsASquareOfItsSizeTurnedAndColoured) {
    ParticleSystemQuad* system = steadySystem(10, ParticleSystem::DURATION_INFINITY);
    system->setTotalParticles(1);
    system->setStartSize(10);
    system->setStartSpin(90);
    // Start and end are equal for spin and colour, so the particle's age has no effect on the
    // expected values.
    system->setEndSpin(90);
    system->setStartColor(Color4F(1, 1, 0, 1));
    system->setEndColor(Color4F(1, 1, 0, 1));
    system->setOpacity(128);
    scene_->addChild(system);
    runFrames(1);

    RecordingRenderer renderer;
    system->visit(renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const std::vector<QuadVertex>& v = renderer.calls[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(triangleArea(v), 100, 1e-3);
    // Turned a quarter clockwise: the picture's bottom-left corner is at the top left.
    EXPECT_NEAR(v[0].position.x, -5, 1e-4);
    // A clockwise quarter turn takes (x, y) to (y, -x), so the corner (-5, -5) goes to (-5, 5).
    EXPECT_NEAR(v[0].position.y, 5, 1e-4);
    // The particle's alpha of 1 is multiplied by the node's opacity of 128.
    EXPECT_EQ(v[0].color, Color4B(255, 255, 0, 128));
    EXPECT_EQ(renderer.calls[0].texture, texture_.get());
}
