#pragma once

#include "platform/Application.h"

// The game's application object: the launch hook sets the frame loop up,
// derives the layout scale from the device, hands it to the services and
// runs the loading scene. It keeps no data of its own.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    static void initPlugins();
    // The thread count the settings give, handed to the engine.
    static void setUpThreads();
    static void setUpFrameLoop();
    static void handOverLayout();
};

// The entry the engine calls when it loads the library: makes the one
// application object (the engine's holder deletes any earlier one).
engine::Application* createGameApplication();
