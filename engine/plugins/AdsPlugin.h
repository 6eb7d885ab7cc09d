#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "plugins/AdsCallback.h"

namespace engine {

class AdsListener;

// Stand-in of the ads plug-in (AdMob with mediation). Every call is recorded
// in the trace (kind "ad": op, unit, result). Which unit has an ad is the
// scenario's answer (HostState::isAdAvailable; a unit it never named has
// none).
//
// On its own, as a device would, the plug-in answers:
// - cache(unit): received, or failed to receive ("no fill"), the next frame;
// - show(unit) of a full-screen unit (every unit but banners) with an ad:
//   will present the next frame, did present the frame after, then
//   kOnScreenSeconds later (a rewarded unit first pays kRewardAmount) will
//   dismiss, and did dismiss the next frame; one full-screen ad at a time;
// - show(unit) without an ad, or while another is up: failed to present the
//   next frame. A shown banner is only recorded.
// Callbacks are delivered from the main-thread queue at the start of a frame,
// on the director's frame clock, so a frozen time scale does not hold them.
// With HostState::isAdsManual() the plug-in sends nothing by itself and the
// scenario fires the callbacks (fire, fireCommand).
//
// Units may be used only after init(): before, calls are recorded and logged,
// isAvailable answers false and nothing is shown or loaded. Main thread only.
class AdsPlugin {
public:
    // The AdMob plug-in (trace unit "admob") and the generic ads module
    // (trace unit "ads"); the launch code calls both, in this order.
    static void init();
    static void initGeneric();
    static bool isInitialized();

    // Not owned; nullptr drops the callbacks.
    static void setListener(AdsListener* listener);
    static AdsListener* getListener();

    static bool isAvailable(const std::string& unit);
    static void cache(const std::string& unit);
    static void show(const std::string& unit);
    static void hide(const std::string& unit);

    // Delivers one callback now. A did dismiss or failed to present ends what
    // the plug-in still had to send for that unit's shown ad.
    static void fire(const AdsCallback& callback);
    // The scenario's `ad UNIT WHAT [ARGUMENT]`: loaded, failed REASON,
    // will-present, dismissed (will dismiss, then did dismiss), reward AMOUNT,
    // failed-to-present REASON. False with a reason for anything else.
    static bool fireCommand(const std::string& unit, const std::string& what, const std::string& argument,
                            std::string& error);

    static bool isRewardedUnit(const std::string& unit);
    static bool isBannerUnit(const std::string& unit);
    // Callbacks the plug-in still has to send on its own, counted by call.
    static size_t getPendingCount();

    // Not initialised, no listener, nothing pending (tests, host restarts).
    static void reset();

    // For a host that draws where a device would show the ad: told with
    // true when a full-screen ad starts presenting (will present) and with
    // false when it is gone (will or did dismiss, failed to present), as the
    // callbacks are delivered, listener or not. Kept across reset().
    using ScreenObserver = std::function<void(const std::string& unit, bool onScreen)>;
    static void setScreenObserver(ScreenObserver observer);
};

}  // namespace engine
