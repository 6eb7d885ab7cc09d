/*
 * Checks who owns the current Application and which GL context it asks for. Constructing an
 * Application makes it current and deletes the one before, so the tests create them with new,
 * never delete them, and end with destroyInstance.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TestApp : public Application {
public:
    // Keeps a pointer to the test's counter, which must outlive the app because the destructor
    // increments it.
    explicit TestApp(int* deaths) : deaths_(deaths) {}
    ~TestApp() override { ++*deaths_; }
    bool applicationDidFinishLaunching() override { return true; }

private:
    int* deaths_;
};

}  // namespace

TEST(ApplicationTest, NewApplicationReplacesAndDeletesTheOld) {
    int deaths = 0;
    Application* first = new TestApp(&deaths);
    EXPECT_EQ(Application::getInstance(), first);
    Application* second = new TestApp(&deaths);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Application::getInstance(), second);
    Application::destroyInstance();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(ApplicationTest, DefaultContextRequestIsRgba8888Depth24Stencil8) {
    int deaths = 0;
    Application* app = new TestApp(&deaths);
    // These values differ from all the expected ones, so initGLContextAttrs must overwrite each
    // field to pass.
    Application::setGLContextAttrs({1, 1, 1, 1, 1, 1, 4});
    app->initGLContextAttrs();
    Application::GLContextAttrs expected;
    expected.redBits = expected.greenBits = expected.blueBits = expected.alphaBits = 8;
    expected.depthBits = 24;
    expected.stencilBits = 8;
    expected.multisamplingCount = 0;
    EXPECT_EQ(Application::getGLContextAttrs(), expected);
    Application::destroyInstance();
}
