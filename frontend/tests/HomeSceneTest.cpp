#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/HomeScene.h"
#include "services/DesignSize.h"

using engine::Size;

TEST(HomeSceneTest, ScaleFitsTheHeightUnlessTheScreenIsNarrowerThanTheDesign) {
    struct Case {
        Size window;
        float scale;
    };
    const Case cases[] = {
        {Size(750, 1334), 1.0f},
        {Size(1080, 1920), 1920.0f / 1334},  // wider than the design: the height decides
        {Size(1080, 2340), 1.44f},           // narrower: the width decides
        {Size(750, 1335), 1.0f},             // just past the threshold (the height would give 1.00075)
        {Size(751, 1334), 1.0f},             // just short of it
        {Size(1500, 2668), 2.0f},            // exactly the design's proportions
        {Size(1536, 2048), 2048.0f / 1334},
        {Size(0, 0), 1.0f},                  // no window yet
    };
    for (const Case& c : cases) {
        const float scale = DesignSize::scaleForWindow(c.window);
        EXPECT_NEAR(scale, c.scale, 1e-6 * c.scale) << c.window.width << " x " << c.window.height;
    }
}

TEST(HomeSceneTest, DeviceLanguageMapsToOneOfTheInterfaceCodes) {
    struct Case {
        const char* device;
        const char* code;
    };
    const Case cases[] = {
        {"fr", "fr"}, {"FR", "fr"}, {"vi", "vi"}, {"th", "th"}, {"tr", "tr"}, {"id", "id"},
        {"ge", "ge"},  // a code of ours that no device reports: kept as it is
        {"zh", "cn"}, {"ZH", "cn"}, {"tw", "cn"}, {"ja", "jp"}, {"in", "id"},
        {"ko", "en"}, {"de", "en"}, {"ru", "en"},  // their codes differ from ours ("kr", "ge", "rs")
        {"eng", "en"}, {"z", "en"}, {"", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(HomeScene::languageForDevice(c.device), c.code) << "device " << c.device;
}
