#pragma once

#include <string>

#include "core/scene/Sprite.h"

// The game's analytics sink. It sends nothing anywhere: each call is handed to
// the engine's analytics plug-in stand-in, which only records it. The online
// gate and the "Mivo" substitution happen before, in the services manager.
// One instance per process, never freed, never on stage. Main thread only.
class MivoAnalytics : public engine::Sprite {
public:
    static MivoAnalytics* getInstance();

    // The plug-in is initialised by the launch code: nothing to do here.
    void initAnalytics();
    void setCurrentScreen(const std::string& screen, const std::string& screenClass);
    void setLogEvent(const std::string& name, const std::string& param, const std::string& value);

    std::string getClassName() const override { return "MivoAnalytics"; }

protected:
    MivoAnalytics();
    ~MivoAnalytics() override;
};
