/*
 * Checks the data side without any scene node: skeleton text is parsed into shared SkeletonData, a
 * Skeleton built on it is posed by applying an animation at a chosen time, and bones, skins and
 * bounds are compared with values worked out by hand. The atlas parser is tested on its own and
 * together with bounds. Further tests feed in broken, unknown or extreme input and separate what
 * is refused with an error from what is skipped while the rest still loads. Most tests parse the
 * shared fixture; those about odd input bring their own text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "spine/SpineAnimation.h"
#include "spine/Atlas.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "SkeletonFixture.h"
#include "spine/SkeletonJson.h"
#include "base/Log.h"

using namespace engine;

namespace {

// Reports a parse failure but still returns the null pointer, so a caller would go on with it.
std::shared_ptr<SkeletonData> parseFixture(float scale = 1) {
    std::string error;
    auto data = SkeletonJson::parse(kSkeletonJson, scale, error);
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace

TEST(SkeletonData, DurationIsTheLastKeyOverAllTimelines) {
    auto data = parseFixture();
    struct Case {
        const char* name;
        // The sources differ: "die" gets 0.8 from its slot key, later than its bone key at 0.4,
        // and "walk" gets 0.5 from a bone key, later than its event at 0.25.
        float duration;
    } cases[] = {{"idle", 1.0f}, {"die", 0.8f}, {"walk", 0.5f}, {"empty", 0.0f}};
    for (const Case& c : cases) {
        const SpineAnimation* animation = data->findAnimation(c.name);
        ASSERT_TRUE(animation) << c.name;
        EXPECT_FLOAT_EQ(animation->getDuration(), c.duration) << c.name;
    }
    EXPECT_EQ(data->findAnimation("run"), nullptr);
}

TEST(SkeletonData, BoneWorldPositionFollowsTimelinesDownTheParentChain) {
    auto data = parseFixture(2);
    Skeleton skeleton(data);
    data->findAnimation("idle")->apply(skeleton, 0.5f);
    // Applying the animation sets local poses; this step carries them from parent to child before
    // world values are read.
    skeleton.updateWorldTransform();

    // root at (10, 0) turned 90; arm at (20, 0 + 5 * 2) turned 45 in it.
    const Bone* arm = skeleton.findBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_NEAR(arm->getWorldX(), 0, 1e-4);
    EXPECT_NEAR(arm->getWorldY(), 20, 1e-4);
    EXPECT_NEAR(arm->getWorldRotation(), 135, 1e-3);
    const Bone* hand = skeleton.findBone("hand");
    // The hand lies 40 along the arm's direction of 135 degrees, so it moves by 40 * sqrt(0.5) to
    // the left and up from (0, 20).
    EXPECT_NEAR(hand->getWorldX(), -40 * std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(hand->getWorldY(), 20 + 40 * std::sqrt(0.5f), 1e-3);
    // The load scale reaches both bone offsets and lengths: 20 * 2 = 40.
    EXPECT_FLOAT_EQ(hand->getData().x, 40);
    EXPECT_FLOAT_EQ(arm->getData().length, 40);

    skeleton.setBonesToSetupPose();
    // Read with no further updateWorldTransform call, so the reset must also leave world positions
    // current: 20 along the turned root from (10, 0).
    EXPECT_NEAR(arm->getWorldX(), 10, 1e-4);
    EXPECT_NEAR(arm->getWorldY(), 20, 1e-4);
}

// The first key has no time and counts as 0. At 0.3 s linear blending towards the key at 0.4 would
// give 1.75, while the stepped curve keeps 1. At 0.5 s, past the last key, its values stay.
TEST(SkeletonData, SteppedKeyHoldsUntilTheNextKey) {
    auto data = parseFixture();
    Skeleton skeleton(data);
    const SpineAnimation* die = data->findAnimation("die");
    die->apply(skeleton, 0.3f);
    EXPECT_FLOAT_EQ(skeleton.findBone("hand")->pose().scaleX, 1);
    die->apply(skeleton, 0.5f);
    EXPECT_FLOAT_EQ(skeleton.findBone("hand")->pose().scaleX, 2);
    EXPECT_FLOAT_EQ(skeleton.findBone("hand")->pose().scaleY, 3);
}

TEST(SkeletonData, SkinChangesAttachmentsAndBoundsWithDefaultAsFallback) {
    auto data = parseFixture();
    auto atlas = Atlas::parse(kSkeletonAtlas);
    ASSERT_TRUE(atlas);
    Skeleton skeleton(data);
    Rect bounds;

    // The atlas strips blank edges of "body": only the packed part counts.
    ASSERT_TRUE(skeleton.computeBounds(atlas.get(), bounds));
    // Seen in the root's axes, the packed part of "body" spans -15..15 by -5..5. Turned 90 degrees
    // about (5, 0) it covers x 0..10 and y -15..15. "tip" is centred at (5, 33) and reaches y 38,
    // so the height is 38 + 15 = 53.
    expectRect(bounds, 0, -15, 10, 53);
    ASSERT_TRUE(skeleton.computeBounds(nullptr, bounds));
    // Without an atlas the full 40 x 20 "body" counts: x -5..15 and y -20..20, with "tip" still
    // setting the top at 38.
    expectRect(bounds, -5, -20, 20, 58);

    ASSERT_TRUE(skeleton.setSkin("virus1"));
    std::vector<RegionQuad> quads = skeleton.computeRegionQuads(atlas.get());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].regionName, "virus1/body");
    // The atlas has no such region, yet the quad is still produced at its full 60 x 60 size, which
    // the bounds below rely on.
    EXPECT_EQ(quads[0].region, nullptr);
    EXPECT_EQ(quads[1].regionName, "tip");  // from "default"
    ASSERT_NE(quads[1].region, nullptr);
    ASSERT_TRUE(skeleton.computeBounds(atlas.get(), bounds));
    expectRect(bounds, -25, -30, 60, 68);

    EXPECT_FALSE(skeleton.setSkin("virus9"));
    // A failed change keeps the skin that was set before.
    EXPECT_EQ(skeleton.getSkin()->getName(), "virus1");

    skeleton.findSlot("tip")->setAttachmentName("");
    skeleton.findSlot("body")->setAttachmentName("");
    // With both slots switched away from their attachments there is nothing to measure, which is
    // reported by the return value.
    EXPECT_FALSE(skeleton.computeBounds(atlas.get(), bounds));
    skeleton.setSlotsToSetupPose();
    EXPECT_EQ(skeleton.computeRegionQuads(atlas.get()).size(), 2u);
}

// Here skins form a list of named objects and rotation keys use "value" in place of "angle". At 1
// s, halfway between 10 at 0 s and 30 at 2 s, the rotation is 20.
TEST(SkeletonData, NewerSkinListFormatIsRead) {
    const char* json = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
        "skins":[{"name":"default","attachments":{"s":{"a":{"width":4,"height":2}}}}],
        "animations":{"spin":{"bones":{"root":{"rotate":[{"value":10},{"time":2,"value":30}]}}}}})";
    std::string error;
    auto data = SkeletonJson::parse(json, 1, error);
    ASSERT_TRUE(data) << error;
    ASSERT_TRUE(data->getDefaultSkin());
    EXPECT_EQ(data->getDefaultSkin()->getAttachmentCount(), 1u);
    Skeleton skeleton(data);
    data->findAnimation("spin")->apply(skeleton, 1);
    EXPECT_FLOAT_EQ(skeleton.findBone("root")->pose().rotation, 20);
    EXPECT_FLOAT_EQ(data->findAnimation("spin")->getDuration(), 2);
}

// Covers cut-off text, a list at the top level, a parent and a slot bone that do not exist, and
// bones given as an object where a list is needed.
TEST(SkeletonData, MalformedTextIsRefusedWithAReason) {
    const char* cases[] = {
        "{ \"bones\": [",
        "[1, 2]",
        R"({"bones":[{"name":"a","parent":"nobody"}]})",
        R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"b"}]})",
        R"({"bones":{"name":"a"}})",
    };
    for (const char* text : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_EQ(SkeletonJson::parse(text, 1, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SkeletonData, UnknownNamesInSkinsAndAnimationsAreSkipped) {
    const char* json = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
        "skins":{"default":{"ghost":{"a":{}}}},
        "animations":{"a":{"bones":{"ghost":{"rotate":[{"time":1.5,"angle":3}]}},
                           "events":[{"time":0.5,"name":"nobody"}]}}})";
    LogCapture capture;
    std::string error;
    auto data = SkeletonJson::parse(json, 1, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->getDefaultSkin()->getAttachmentCount(), 0u);
    // The rotation key of the unknown bone is not applied but still counts towards the duration,
    // while the undefined event is dropped altogether.
    EXPECT_FLOAT_EQ(data->findAnimation("a")->getDuration(), 1.5f);
    EXPECT_TRUE(data->findAnimation("a")->getEvents().empty());
    EXPECT_TRUE(capture.contains("ghost"));
}

TEST(SkeletonData, MissingFileIsALoggedError) {
    SkeletonFiles files;
    LogCapture capture;
    EXPECT_EQ(SkeletonJson::readFile(files.path("nothing.json"), 1), nullptr);
    EXPECT_EQ(Atlas::createFromFile(files.path("nothing.atlas")), nullptr);
    EXPECT_TRUE(capture.contains("nothing.json"));
    EXPECT_TRUE(capture.contains("nothing.atlas"));

    auto data = SkeletonJson::readFile(files.json(), 1);
    ASSERT_TRUE(data);
    // The good file shows that the nulls above come from the missing files and not from the reader
    // itself.
    EXPECT_EQ(data->getBones().size(), 3u);
}

TEST(Atlas, ReadsPagesAndRegionsOfBothFormats) {
    auto atlas = Atlas::parse(kSkeletonAtlas, "images/spine/");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_EQ(atlas->getPages()[0].name, "skeleton.png");
    EXPECT_EQ(atlas->getPages()[0].width, 128);
    EXPECT_EQ(atlas->getPages()[0].magFilter, "Linear");
    EXPECT_EQ(atlas->getPagePath(0), "images/spine/skeleton.png");
    const AtlasRegion* body = atlas->findRegion("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->x, 2);
    EXPECT_EQ(body->width, 30);
    EXPECT_EQ(body->originalWidth, 40);
    EXPECT_EQ(body->offsetY, 5);
    EXPECT_EQ(body->rotate, 0);
    // The older format writes "rotate: true", which is stored as 90 degrees.
    EXPECT_EQ(atlas->findRegion("tip")->rotate, 90);

    // In this format one "bounds" line holds x, y, width and height, and a blank line ends a page,
    // so "two" belongs to the second page. "offsets" ends with the original size, 10 x 10.
    auto newer = Atlas::parse("\na.png\nsize:64,32\npma:true\none\nbounds:1,2,3,4\nrotate:90\n\n"
                              "b.png\nsize:16,16\ntwo\nbounds:0,0,8,8\noffsets:1,1,10,10\nindex:3\n");
    ASSERT_TRUE(newer);
    ASSERT_EQ(newer->getPages().size(), 2u);
    EXPECT_TRUE(newer->getPages()[0].premultipliedAlpha);
    const AtlasRegion* one = newer->findRegion("one");
    EXPECT_EQ(one->pageIndex, 0);
    EXPECT_EQ(one->y, 2);
    EXPECT_EQ(one->height, 4);
    EXPECT_EQ(one->originalWidth, 3);  // no offsets: the packed size
    const AtlasRegion* two = newer->findRegion("two");
    EXPECT_EQ(two->pageIndex, 1);
    EXPECT_EQ(two->originalHeight, 10);
    EXPECT_EQ(two->index, 3);
}

// One page name climbs out of the folder and the other is absolute. The atlas still parses; it is
// getPagePath that withholds a path, and it answers an index past the last page in the same way.
TEST(Atlas, RefusesEmptyTextAndEscapingPagePaths) {
    LogCapture capture;
    EXPECT_EQ(Atlas::parse("\n\n"), nullptr);
    auto atlas = Atlas::parse("../../secret.png\nsize: 1, 1\n\n/etc/x.png\n", "dir/");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getPagePath(0), "");
    EXPECT_EQ(atlas->getPagePath(1), "");
    EXPECT_EQ(atlas->getPagePath(5), "");
}

TEST(SkeletonData, DeeplyNestedFileIsRefusedWithoutExhaustingTheStack) {
    // Skeleton files can arrive with the asset update, so their shape is not ours.
    std::string json = std::string(200000, '[') + std::string(200000, ']');
    std::string error;
    auto data = SkeletonJson::parse(json, 1, error);
    // Closed nesting is valid JSON, so either a refusal or a skeleton without animations is
    // accepted. What matters is that 200000 levels do not overflow the stack.
    EXPECT_TRUE(data == nullptr || data->getAnimations().empty());
    std::string garbage = std::string(200000, '[');
    EXPECT_EQ(SkeletonJson::parse(garbage, 1, error), nullptr);
    // The unclosed run must fail as a syntax error, with a message that says so.
    EXPECT_NE(error.find("not JSON"), std::string::npos);
}
