/*
 * Checks the values the host sets on Device and the defaults that reset brings back. Device is
 * shared static state, so each test resets it first. Opening a URL adds it to a list and to the
 * trace instead of starting a browser.
 */
#include "platform/Device.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Trace.h"

using namespace engine;

TEST(DeviceTest, HostSetValuesAndSafeAreaDefaultingToTheFrame) {
    Device::reset();
    Device::setFrameSize(Size(1080, 1920));
    EXPECT_EQ(Device::getSafeArea(), Rect(0, 0, 1080, 1920));
    Device::setDPI(480);
    Device::setLanguageCode("vi");
    Device::setSafeArea(Rect(0, 40, 1080, 1800));
    Device::setKeepScreenOn(true);

    EXPECT_EQ(Device::getFrameSize(), Size(1080, 1920));
    EXPECT_EQ(Device::getDPI(), 480);
    EXPECT_EQ(Device::getLanguageCode(), "vi");
    EXPECT_EQ(Device::getSafeArea(), Rect(0, 40, 1080, 1800));
    EXPECT_TRUE(Device::isKeepScreenOn());

    Device::reset();
    EXPECT_EQ(Device::getLanguageCode(), "en");
    EXPECT_FALSE(Device::isKeepScreenOn());
}

TEST(DeviceTest, OpenURLIsRecordedNotOpened) {
    Device::reset();
    std::vector<std::string> lines;
    // The listener holds a reference to the local vector, so it is removed before the test
    // returns.
    Trace::setListener([&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(Device::openURL("https://play.google.com/store/search?q=pub:x"));
    Trace::setListener(nullptr);

    ASSERT_EQ(lines.size(), 1u);
    // The match starts at "kind", leaving whatever precedes it in the line unchecked.
    EXPECT_NE(lines[0].find(R"("kind":"url","url":"https://play.google.com/store/search?q=pub:x"})"),
              std::string::npos) << lines[0];
    EXPECT_EQ(Device::getOpenedURLs(),
              std::vector<std::string>{"https://play.google.com/store/search?q=pub:x"});
}
