/*
 * Checks the lookups for braces X-ray pictures, glue tips and glue guides against literal expected
 * values. Each test runs a small local case table through one lookup and streams the case's key
 * into the failure message. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "data/BracesTables.h"

using engine::Vec2;

TEST(BracesTablesTest, XRayPictureJoinsTheCharacterStemWithTheDrawnArch) {
    struct Case {
        const char* character;
        int arch;
        const char* picture;
    };
    // HENRY and FOXY share the stem "normal", the others here use their own name. Arch 0 adds
    // "_down", 1 adds "_up" and 2 adds nothing.
    const Case cases[] = {
        {"HENRY", 0, "normal_down"}, {"HENRY", 1, "normal_up"},     {"FOXY", 2, "normal"},
        {"IRIS", 1, "IRIS_up"},      {"PRINCESS", 0, "PRINCESS_down"}, {"SANTA", 2, "SANTA"},
        {"MARY", 1, "MARY_up"},      {"JAMES", 0, "JAMES_down"},
    };
    for (const Case& c : cases) EXPECT_EQ(xrayPictureOf(c.character, c.arch), c.picture) << c.character << c.arch;
}

TEST(BracesTablesTest, XRayHeightAndMonitorOffsetPerCharacter) {
    struct Case {
        const char* character;
        float height, offset;
    };
    // The offset is a value of its own, not the height less 396: PRINCESS has 584 and 182, not
    // 188.
    const Case cases[] = {{"IRIS", 416, 20},  {"PRINCESS", 584, 182}, {"JAMES", 454, 58},
                          {"SANTA", 496, 150}, {"MARY", 396, 0},      {"KAMI", 396, 0}};
    for (const Case& c : cases) {
        const XRayLook look = xrayLookOf(c.character);
        EXPECT_EQ(look.height, c.height) << c.character;
        EXPECT_EQ(look.monitor_offset, c.offset) << c.character;
    }
}

TEST(BracesTablesTest, GlueTipsAndNamesWithoutDesign) {
    struct Case {
        const char* design;
        Vec2 percent;
    };
    const Case cases[] = {{"glue1", {46.93f, 98.2f}}, {"glue3", {50, 98.46f}}, {"glue8", {47.05f, 97.8f}},
                          {"glue12", {54.4f, 97.72f}}, {"glue15", {54.05f, 97.64f}}};
    for (const Case& c : cases) {
        Vec2 percent;
        // An assertion, because without a tip there is nothing to compare.
        ASSERT_TRUE(glueTipOf(c.design, percent)) << c.design;
        EXPECT_EQ(percent, c.percent) << c.design;
    }
    // Just outside 1 to 15, empty, and wrong in case: the lookup must fail and leave the output as
    // it was.
    for (const char* other : {"glue0", "glue16", "", "Glue1"}) {
        Vec2 untouched(1, 2);
        EXPECT_FALSE(glueTipOf(other, untouched)) << other;
        EXPECT_EQ(untouched, Vec2(1, 2));
    }
}

TEST(BracesTablesTest, GlueGuideSizeAndCentrePerArch) {
    struct Case {
        int arch;
        float w, h, dy;
    };
    const Case cases[] = {{0, 440, 130, -125}, {1, 470, 130, 75}, {2, 470, 330, 0}};
    for (const Case& c : cases) {
        const GlueGuide guide = glueGuideOf(c.arch);
        EXPECT_EQ(guide.width, c.w) << c.arch;
        EXPECT_EQ(guide.height, c.h) << c.arch;
        EXPECT_EQ(guide.centre_dy, c.dy) << c.arch;
    }
}
