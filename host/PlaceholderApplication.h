#pragma once

#include "platform/Application.h"

namespace engine {

// Stands in for the game until a game library exists: launches one empty
// scene with a coloured layer the size of the window.
class PlaceholderApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace engine
