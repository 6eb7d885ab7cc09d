/*
 * Answers ad calls out of a list of timelines, kept with the listener and the init flag in one
 * shared state. cache and show ask HostState, add a timeline and post a pump to the main-thread
 * queue; the pump collects the callbacks due in this frame, delivers them and posts itself again
 * while timelines remain. fire and fireCommand skip the timelines and deliver at once. Both ways
 * end in deliver, which tells the screen observer first and the listener second. init has to come
 * first for cache, show and isAvailable to do more than record and log.
 */
#include "plugins/AdsPlugin.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "plugins/AdsListener.h"
#include "plugins/AdsTimeline.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "hostapi/HostState.h"

namespace engine {
namespace {

using Kind = AdsCallback::Kind;

struct AdsState {
    bool initialized = false;
    AdsListener* listener = nullptr;
    std::vector<AdsTimeline> timelines;
    bool pumpPosted = false;
    // Tells a pump posted before reset() that it is stale.
    unsigned generation = 0;
};

// Never deleted, so it stays usable while other statics are destroyed at exit.
AdsState& state() {
    static AdsState* s = new AdsState;
    return *s;
}

void record(const char* op, const std::string& unit, TraceValue result) {
    if (Trace::enabled()) Trace::record("ad", {{"op", op}, {"unit", unit}, {"result", std::move(result)}});
}

bool ready(const char* op, const std::string& unit) {
    if (state().initialized) return true;
    log("ads: %s(%s) before the plug-in was initialised", op, unit.c_str());
    return false;
}

AdsPlugin::ScreenObserver& screenObserver() {
    static AdsPlugin::ScreenObserver* observer = new AdsPlugin::ScreenObserver;
    return *observer;
}

// A full dismissal reports false twice, at will dismiss and at did dismiss, so an observer has to
// accept repeats.
void tellScreen(const AdsCallback& callback) {
    const AdsPlugin::ScreenObserver& observer = screenObserver();
    if (!observer) return;
    switch (callback.kind) {
    case Kind::WillPresent: observer(callback.unit, true); break;
    case Kind::WillDismiss:
    case Kind::DidDismiss:
    case Kind::FailedToPresent: observer(callback.unit, false); break;
    default: break;
    }
}

void deliver(const AdsCallback& callback) {
    tellScreen(callback);
    // The listener is read anew for each callback, so one that is replaced or dropped during a
    // callback gets no later ones.
    if (AdsListener* listener = state().listener) callback.deliverTo(*listener);
}

bool hasPresentation() {
    const auto& t = state().timelines;
    return std::any_of(t.begin(), t.end(), [](const AdsTimeline& x) { return x.isPresentation(); });
}

void postPump();

// Once per frame while something is pending.
void pump(unsigned generation) {
    AdsState& s = state();
    // A stale pump leaves before it clears pumpPosted, because the flag may now stand for a pump
    // posted after the reset.
    if (generation != s.generation) return;
    // Cleared before delivery: a listener that calls show or cache from a callback can then post
    // the next pump itself, and the postPump at the end does nothing more.
    s.pumpPosted = false;
    Director* director = Director::getInstance();
    std::vector<AdsCallback> due;
    for (AdsTimeline& t : s.timelines) t.takeDue(director->getTotalFrames(), director->getElapsedSeconds(), due);
    // Finished timelines go before their last callbacks are delivered. A listener that shows the
    // next ad from did dismiss thus finds no presentation in the way. Delivery works on the
    // separate list because such a call may grow timelines.
    s.timelines.erase(std::remove_if(s.timelines.begin(), s.timelines.end(),
                                     [](const AdsTimeline& t) { return t.isFinished(); }),
                      s.timelines.end());
    for (const AdsCallback& callback : due) deliver(callback);
    if (!state().timelines.empty()) postPump();
}

void postPump() {
    AdsState& s = state();
    if (s.pumpPosted) return;
    s.pumpPosted = true;
    const unsigned generation = s.generation;
    MainThreadQueue::getInstance().post([generation] { pump(generation); });
}

void schedule(AdsTimeline timeline) {
    state().timelines.push_back(std::move(timeline));
    postPump();
}

long long frameNow() { return Director::getInstance()->getTotalFrames(); }
double secondsNow() { return Director::getInstance()->getElapsedSeconds(); }

void endPresentationOf(const std::string& unit) {
    auto& t = state().timelines;
    // Load answers and failed shows of the same unit stay queued.
    t.erase(std::remove_if(t.begin(), t.end(),
                           [&unit](const AdsTimeline& x) { return x.isPresentation() && x.getUnit() == unit; }),
            t.end());
}

bool readAmount(const std::string& text, double& amount) {
    char* end = nullptr;
    errno = 0;
    amount = std::strtod(text.c_str(), &end);
    // The whole text has to be one finite number: "5" passes, while "", "5 coins", "inf" and
    // "1e999" are refused. amount is overwritten even then.
    return !text.empty() && *end == '\0' && errno != ERANGE && std::isfinite(amount);
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void AdsPlugin::init() {
    state().initialized = true;
    record("init", "admob", true);
}

void AdsPlugin::initGeneric() { record("init", "ads", true); }

bool AdsPlugin::isInitialized() { return state().initialized; }

void AdsPlugin::setListener(AdsListener* listener) { state().listener = listener; }

AdsListener* AdsPlugin::getListener() { return state().listener; }

bool AdsPlugin::isAvailable(const std::string& unit) {
    const bool available = ready("isAvailable", unit) && HostState::isAdAvailable(unit, false);
    record("isAvailable", unit, available);
    return available;
}

void AdsPlugin::cache(const std::string& unit) {
    record("cache", unit, nullptr);
    if (!ready("cache", unit) || HostState::isAdsManual()) return;
    // The answer is settled now, not when it is delivered. Requests are not merged, so two for one
    // unit give two answers.
    schedule(AdsTimeline::loadAnswer(unit, HostState::isAdAvailable(unit, false), frameNow(), secondsNow()));
}

void AdsPlugin::show(const std::string& unit) {
    if (!ready("show", unit)) {
        record("show", unit, false);
        return;
    }
    const bool available = HostState::isAdAvailable(unit, false);
    const bool busy = !isBannerUnit(unit) && hasPresentation();
    record("show", unit, available && !busy);
    if (HostState::isAdsManual() || isBannerUnit(unit)) return;
    if (!available) {
        schedule(AdsTimeline::presentFailure(unit, "no ad loaded", frameNow(), secondsNow()));
    } else if (busy) {
        schedule(AdsTimeline::presentFailure(unit, "another ad is showing", frameNow(), secondsNow()));
    } else {
        schedule(AdsTimeline::presentation(unit, isRewardedUnit(unit), frameNow(), secondsNow()));
    }
}

void AdsPlugin::hide(const std::string& unit) {
    record("hide", unit, nullptr);
    // Only for the log line; the answer makes no difference here.
    ready("hide", unit);
}

void AdsPlugin::fire(const AdsCallback& callback) {
    // Ended before delivery, so a listener that shows the next ad from this callback is not
    // refused as busy, and its new timeline is not erased with the old one.
    if (callback.kind == Kind::DidDismiss || callback.kind == Kind::FailedToPresent) endPresentationOf(callback.unit);
    deliver(callback);
}

bool AdsPlugin::fireCommand(const std::string& unit, const std::string& what, const std::string& argument,
                            std::string& error) {
    if (what == "loaded") {
        fire(AdsCallback::of(Kind::Received, unit));
    } else if (what == "failed") {
        fire(AdsCallback::failure(Kind::FailedToReceive, unit, argument));
    } else if (what == "will-present") {
        fire(AdsCallback::of(Kind::WillPresent, unit));
    } else if (what == "dismissed") {
        fire(AdsCallback::of(Kind::WillDismiss, unit));
        fire(AdsCallback::of(Kind::DidDismiss, unit));
    } else if (what == "reward") {
        double amount = 0;
        if (!readAmount(argument, amount)) {
            error = "reward amount '" + argument + "' is not a number";
            return false;
        }
        fire(AdsCallback::reward(unit, amount));
    } else if (what == "failed-to-present") {
        fire(AdsCallback::failure(Kind::FailedToPresent, unit, argument));
    } else {
        error = "unknown ads callback '" + what + "'";
        return false;
    }
    return true;
}

bool AdsPlugin::isRewardedUnit(const std::string& unit) { return contains(unit, "rewarded"); }

bool AdsPlugin::isBannerUnit(const std::string& unit) { return contains(unit, "banner"); }

size_t AdsPlugin::getPendingCount() { return state().timelines.size(); }

void AdsPlugin::setScreenObserver(ScreenObserver observer) { screenObserver() = std::move(observer); }

void AdsPlugin::reset() {
    AdsState& s = state();
    // Carried over the assignment below, which would set it back to 0 and let an old pump match
    // again.
    const unsigned generation = s.generation + 1;
    s = AdsState();
    s.generation = generation;
}

}  // namespace engine
