#pragma once

#include <string>

namespace engine {

// What the ads plug-in tells the game about its units. Every callback comes
// on the main thread, never from inside the plug-in call that caused it.
// All have empty defaults: a listener overrides only what it needs.
class AdsListener {
public:
    virtual ~AdsListener() = default;

    virtual void onAdsReceived(const std::string& /*unit*/) {}
    virtual void onAdsFailedToReceive(const std::string& /*unit*/, const std::string& /*reason*/) {}
    virtual void onAdsWillPresent(const std::string& /*unit*/) {}
    virtual void onAdsDidPresent(const std::string& /*unit*/) {}
    virtual void onAdsDidDismiss(const std::string& /*unit*/) {}
    virtual void onAdsWillDismiss(const std::string& /*unit*/) {}
    virtual void onAdsWillLeaveApp(const std::string& /*unit*/) {}
    virtual void onAdsReward(const std::string& /*unit*/, const std::string& /*name*/,
                             const std::string& /*currency*/, double /*amount*/) {}
    virtual void onAdsFailedToPresent(const std::string& /*unit*/, const std::string& /*reason*/) {}
};

}  // namespace engine
