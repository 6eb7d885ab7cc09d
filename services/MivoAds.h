#pragma once

#include <string>
#include <vector>

#include "core/scene/Layer.h"
#include "plugins/AdsListener.h"

enum class ADS_TYPE { BANNER = 0, INTERSTITIAL = 1, REWARDED = 2 };
enum class ADS_AUDIENCE { NORMAL = 0, KID = 1, BACKUP = 2 };

// The game's side of the ads plug-in: names the ad units, tries them in the
// audience order, shows interstitials and rewarded videos, and turns the
// plug-in's callbacks into the ads events the scenes listen for.
//
// A lazily made singleton that is never freed: it keeps its own reference, so
// it stays alive while a scene takes it from its previous parent and adds it
// to itself (moveToParent). Being on stage matters for one thing: the 0.5 s
// auto-close of an interstitial runs as an action on this layer.
// Main thread only.
class MivoAds : public engine::Layer, public engine::AdsListener {
public:
    static constexpr int kAutoCloseTag = 1234;

    static MivoAds* getInstance();

    // Kids: kid, backup, normal; otherwise normal, backup, kid.
    void setDesignForKids(bool kids);
    std::string getAdName(ADS_TYPE type, ADS_AUDIENCE audience) const;
    ADS_TYPE getAdType(const std::string& unitName) const;

    // Registers this wrapper as the plug-in's listener.
    void initAds();

    // True as soon as one unit of the kind has an ad; every unit looked at
    // without one is asked to load.
    bool getInterstitalAvailable();
    bool getRewardedVideoAvailable();
    void showInterstitial();
    void showRewardedVideo();
    void loadInterstitial(const std::string& unitName);
    void loadRewardedVideo(const std::string& unitName);

    // Ends the interstitial on screen: exactly one interstitial event per
    // shown interstitial, whichever of the auto-close and the dismiss comes
    // first.
    void autoDispatchEventAdsInterClosed();

    void showBanner(int position);
    void hideBanner();
    bool getIsShowBanner();

    // Takes the layer from its parent (which cancels a pending auto-close)
    // and adds it under `parent`; the layer stays alive in between.
    void moveToParent(engine::Node* parent);

    bool isInterstitialShowing() const { return interstitial_showing_; }
    const std::vector<ADS_AUDIENCE>& getAudienceOrder() const { return audience_order_; }

    // The plug-in's callbacks under the names the game knows them by.
    void adViewDidReceiveAd(const std::string& name);
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error);
    void adViewWillPresentScreen(const std::string& name);
    void adViewDidDismissScreen(const std::string& name);
    void adViewWillDismissScreen(const std::string& name);
    void adViewWillLeaveApplication(const std::string& name);
    void reward(const std::string& name, const std::string& currency, double amount);
    void adViewDidFailToPresentWithError(const std::string& name, const std::string& error);

    // engine::AdsListener
    void onAdsReceived(const std::string& unit) override;
    void onAdsFailedToReceive(const std::string& unit, const std::string& reason) override;
    void onAdsWillPresent(const std::string& unit) override;
    void onAdsDidDismiss(const std::string& unit) override;
    void onAdsWillDismiss(const std::string& unit) override;
    void onAdsWillLeaveApp(const std::string& unit) override;
    void onAdsReward(const std::string& unit, const std::string& name, const std::string& currency,
                     double amount) override;
    void onAdsFailedToPresent(const std::string& unit, const std::string& reason) override;

    std::string getClassName() const override { return "MivoAds"; }

protected:
    MivoAds() = default;
    ~MivoAds() override = default;

private:
    bool availabilityWalk(ADS_TYPE type);
    // The first unit of the kind that has an ad, "" when none has.
    std::string firstAvailableUnit(ADS_TYPE type);
    void scheduleAutoClose();
    // A rewarded video closed before it paid: the music paused for it comes
    // back (as the scenes' turnOnSound would), nothing is unlocked.
    void resumeMusicAfterUnpaidVideo();

    bool banner_shown_ = false;
    bool design_for_kids_ = false;
    bool interstitial_showing_ = false;
    int auto_close_tag_ = kAutoCloseTag;
    std::vector<ADS_AUDIENCE> audience_order_{ADS_AUDIENCE::NORMAL, ADS_AUDIENCE::BACKUP, ADS_AUDIENCE::KID};
    // A rewarded video has covered the screen and has not paid yet.
    bool rewarded_unpaid_ = false;
};
