/*
 * Chooses ad units by kind and audience, shows them through the plug-in and reports the outcome to
 * the scenes as events. initAds must run before callbacks can arrive; the onAds methods then
 * forward them to the methods that hold the logic. Two flags carry state between showing and
 * closing: one lets the timer and the dismiss callback share the end of an interstitial, the other
 * tells whether a rewarded video closed before it paid.
 */
#include "services/MivoAds.h"

#include <cstdio>

#include "base/Log.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Sequence.h"
#include "data/Constants.h"
#include "platform/Clock.h"
#include "platform/UserDefault.h"
#include "plugins/AdsPlugin.h"
#include "services/AdsEvents.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"

using namespace engine;

namespace {

constexpr float kAutoCloseDelay = 0.5f;

void logAudience(ADS_AUDIENCE audience) { log("*** ads with name  age %d ", static_cast<int>(audience)); }

// Six decimals, so an amount of 1 is sent as "1.000000". A result longer than the buffer is cut to
// 63 characters.
std::string formatAmount(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", amount);
    return text;
}

}  // namespace

MivoAds* MivoAds::getInstance() {
    // Never released: the singleton's own reference keeps the layer alive
    // between parents.
    static MivoAds* instance = [] {
        MivoAds* ads = new MivoAds();
        ads->init();
        ads->setDesignForKids(false);
        return ads;
    }();
    return instance;
}

// Takes effect at the next walk over the units; an ad already showing is not touched.
void MivoAds::setDesignForKids(bool kids) {
    design_for_kids_ = kids;
    if (kids) {
        audience_order_ = {ADS_AUDIENCE::KID, ADS_AUDIENCE::BACKUP, ADS_AUDIENCE::NORMAL};
    } else {
        audience_order_ = {ADS_AUDIENCE::NORMAL, ADS_AUDIENCE::BACKUP, ADS_AUDIENCE::KID};
    }
}

// Joins a stem for the kind with a suffix for the audience: REWARDED with KID gives
// "ads_rewardedKid", and NORMAL adds nothing. getAdType compares against these exact names, so
// change both together.
std::string MivoAds::getAdName(ADS_TYPE type, ADS_AUDIENCE audience) const {
    logAudience(audience);
    std::string stem;
    switch (type) {
        case ADS_TYPE::BANNER: stem = "ads_banner"; break;
        case ADS_TYPE::INTERSTITIAL: stem = "ads_interstitial"; break;
        case ADS_TYPE::REWARDED: stem = "ads_rewarded"; break;
        default: stem = "ads_Error"; break;
    }
    if (audience == ADS_AUDIENCE::KID) return stem + "Kid";
    // The error stem takes no "Backup" suffix, though the line above does give it "Kid".
    if (audience == ADS_AUDIENCE::BACKUP && stem != "ads_Error") return stem + "Backup";
    return stem;
}

// Reverse of getAdName for interstitials and rewarded videos. Everything else, unknown names
// included, counts as a banner, which the dismiss callback ignores.
ADS_TYPE MivoAds::getAdType(const std::string& unitName) const {
    if (unitName == "ads_interstitial" || unitName == "ads_interstitialKid" || unitName == "ads_interstitialBackup")
        return ADS_TYPE::INTERSTITIAL;
    if (unitName == "ads_rewarded" || unitName == "ads_rewardedKid" || unitName == "ads_rewardedBackup")
        return ADS_TYPE::REWARDED;
    return ADS_TYPE::BANNER;
}

void MivoAds::initAds() { AdsPlugin::setListener(this); }

// The question also starts loading. In the order normal, backup, kid with an ad only in backup,
// normal is asked to load, backup gives true and kid is not looked at.
bool MivoAds::availabilityWalk(ADS_TYPE type) {
    for (ADS_AUDIENCE audience : audience_order_) {
        logAudience(audience);
        const std::string unit = getAdName(type, audience);
        if (AdsPlugin::isAvailable(unit)) return true;
        AdsPlugin::cache(unit);
    }
    return false;
}

bool MivoAds::getInterstitalAvailable() { return availabilityWalk(ADS_TYPE::INTERSTITIAL); }

bool MivoAds::getRewardedVideoAvailable() { return availabilityWalk(ADS_TYPE::REWARDED); }

// Same order as availabilityWalk, but it makes no cache calls: at show time the walk only picks a
// unit.
std::string MivoAds::firstAvailableUnit(ADS_TYPE type) {
    for (ADS_AUDIENCE audience : audience_order_) {
        logAudience(audience);
        const std::string unit = getAdName(type, audience);
        if (AdsPlugin::isAvailable(unit)) return unit;
    }
    return "";
}

// The tag lets autoDispatchEventAdsInterClosed stop the timer when the dismiss comes first. The
// callback may keep this because the singleton is never freed.
void MivoAds::scheduleAutoClose() {
    Action* close = Sequence::create(DelayTime::create(kAutoCloseDelay),
                                     CallFunc::create([this] { autoDispatchEventAdsInterClosed(); }));
    close->setTag(auto_close_tag_);
    runAction(close);
}

void MivoAds::showInterstitial() {
    const std::string unit = firstAvailableUnit(ADS_TYPE::INTERSTITIAL);
    if (unit.empty()) {
        // The ad went away since it was found: the caller still has to go on.
        log("ads: no interstitial unit has an ad any more");
        // Same event and payload as a normal close, so listeners need no separate case for a
        // missing ad.
        AdsEvents::dispatch(EVENT_ADMOB_INTERSTITIAL, "0");
        return;
    }
    scheduleAutoClose();
    MivoManager::getInstance()->setLogEvent(unit, "", "");
    AdsPlugin::show(unit);
    interstitial_showing_ = true;
}

void MivoAds::showRewardedVideo() {
    const std::string unit = firstAvailableUnit(ADS_TYPE::REWARDED);
    // Unlike showInterstitial this ends without an event, so a caller that needs an answer has to
    // ask getRewardedVideoAvailable first.
    if (unit.empty()) return;
    MivoManager::getInstance()->setLogEvent(unit, "", "");
    AdsPlugin::show(unit);
}

void MivoAds::loadInterstitial(const std::string& unitName) { AdsPlugin::cache(unitName); }

void MivoAds::loadRewardedVideo(const std::string& unitName) { AdsPlugin::cache(unitName); }

// Reached from the timer or from the dismiss callback. Clearing the flag makes a later dismiss do
// nothing, and stopping the action keeps the timer from sending a second event.
void MivoAds::autoDispatchEventAdsInterClosed() {
    log("ads with name xx auto hide IronSourceMediationAdapter");
    interstitial_showing_ = false;
    stopActionByTag(auto_close_tag_);
    // Sent last, once flag and timer are reset: a listener may show the next interstitial from
    // inside this event, and resetting afterwards would cancel that one's timer.
    AdsEvents::dispatch(EVENT_ADMOB_INTERSTITIAL, "0");
}

// The position is ignored, and the kid unit is used whatever the audience order says. hideBanner
// names the same unit, so the two must change together.
void MivoAds::showBanner(int /*position*/) {
    logAudience(ADS_AUDIENCE::KID);
    AdsPlugin::show("ads_bannerKid");
    banner_shown_ = true;
}

void MivoAds::hideBanner() {
    logAudience(ADS_AUDIENCE::KID);
    AdsPlugin::hide("ads_bannerKid");
    banner_shown_ = false;
}

bool MivoAds::getIsShowBanner() {
    logAudience(ADS_AUDIENCE::KID);
    // Tells what was last requested through showBanner or hideBanner, not whether the plug-in
    // really has a banner on screen.
    return banner_shown_;
}

void MivoAds::moveToParent(Node* parent) {
    // Holds an extra reference while the parent lets go of the layer. With a null parent the layer
    // simply ends up detached.
    RefPtr<MivoAds> keep(this);
    if (getParent()) removeFromParent();
    if (parent) parent->addChild(this);
}

void MivoAds::resumeMusicAfterUnpaidVideo() {
    // Respects the player's music switch: music that is turned off stays off after the video.
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->resumeBackgroundMusic();
}

// --- callbacks ---

void MivoAds::adViewDidReceiveAd(const std::string& name) { log("ads with name %s loaded", name.c_str()); }

void MivoAds::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error) {
    log("ads with name %s load fail becase %s", name.c_str(), error.c_str());
}

void MivoAds::adViewWillPresentScreen(const std::string& name) {
    // The scenes pause the music for it: an unpaid end has to bring it back.
    if (getAdType(name) == ADS_TYPE::REWARDED) rewarded_unpaid_ = true;
    // Sent for any kind of ad, while the flag above is set for rewarded videos alone.
    AdsEvents::dispatch(EVENT_ADMOB_TURN_OFF_SOUND);
}

void MivoAds::adViewDidDismissScreen(const std::string& name) {
    log("ads with name %s hide IronSourceMediationAdapter", name.c_str());
    const ADS_TYPE type = getAdType(name);
    // The flag is already false if the auto-close came first, so this dismiss sends nothing more.
    if (type == ADS_TYPE::INTERSTITIAL && interstitial_showing_) {
        autoDispatchEventAdsInterClosed();
    } else if (type == ADS_TYPE::REWARDED && rewarded_unpaid_) {
        // Still set only if reward has not run since the video appeared; after a payment this
        // branch is skipped and the music is not resumed from here.
        rewarded_unpaid_ = false;
        resumeMusicAfterUnpaidVideo();
    }
}

void MivoAds::adViewWillDismissScreen(const std::string& name) { log("ads with name %s will hide", name.c_str()); }

void MivoAds::adViewWillLeaveApplication(const std::string& /*name*/) {}

void MivoAds::reward(const std::string& /*name*/, const std::string& /*currency*/, double amount) {
    log("ads rewarded %f", amount);
    // Cleared before the event goes out, so the dismiss that follows counts as the end of a paid
    // video.
    rewarded_unpaid_ = false;
    AdsEvents::dispatch(EVENT_ADMOB_REWARDED_VIDEO, formatAmount(amount));
    // The event above is sent for a zero amount too; only the stored counter needs a positive one.
    if (amount <= 0) return;
    UserDefault* store = UserDefault::getInstance();
    const int limit = store->getIntegerForKey("LIMIT_ADS", 0);
    // A counter that is missing or used up is left alone, and so is the stored day. A value of 3
    // becomes 2, and 1 becomes 0, after which rewards change nothing here.
    if (limit <= 0) return;
    store->setIntegerForKey("LIMIT_ADS", limit - 1);
    store->flush();
    // Holds the day of the month of the last reward that lowered the counter, without month or
    // year.
    store->setIntegerForKey("LIMIT_ADS_DAY", Clock::localDayOfMonth());
    store->flush();
}

// Only logs and leaves the flags as they are, so an interstitial that failed to appear is still
// ended by its auto-close.
void MivoAds::adViewDidFailToPresentWithError(const std::string& name, const std::string& error) {
    log("ads with name %s FailToPresent with reason: %s", name.c_str(), error.c_str());
}

// From here on the listener interface is mapped to the game's own callback names; put behaviour in
// the adView methods, not in these forwarders.
void MivoAds::onAdsReceived(const std::string& unit) { adViewDidReceiveAd(unit); }

void MivoAds::onAdsFailedToReceive(const std::string& unit, const std::string& reason) {
    adViewDidFailToReceiveAdWithError(unit, reason);
}

void MivoAds::onAdsWillPresent(const std::string& unit) { adViewWillPresentScreen(unit); }

void MivoAds::onAdsDidDismiss(const std::string& unit) { adViewDidDismissScreen(unit); }

void MivoAds::onAdsWillDismiss(const std::string& unit) { adViewWillDismissScreen(unit); }

void MivoAds::onAdsWillLeaveApp(const std::string& unit) { adViewWillLeaveApplication(unit); }

// The reward's name is dropped here, and reward itself uses only the amount.
void MivoAds::onAdsReward(const std::string& unit, const std::string& /*name*/, const std::string& currency,
                          double amount) {
    reward(unit, currency, amount);
}

void MivoAds::onAdsFailedToPresent(const std::string& unit, const std::string& reason) {
    adViewDidFailToPresentWithError(unit, reason);
}
