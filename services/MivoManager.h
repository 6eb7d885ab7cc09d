#pragma once

#include <string>

#include "services/GameManager.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The game's one services object: the layout values handed over at launch,
// the first-run settings, the ads pacing and the share debounce clocks, and
// the two remote files. Made on first use, never freed. Main thread only.
class MivoManager : public GameManager {
public:
    static MivoManager* getInstance();

    // Advances the ads and share clocks by real on-stage time: with several
    // scenes ticking, each tick counts for its share.
    void update(float dt) override;
    bool checkAppIstalled(const std::string& androidLink, const std::string& iosLink) override;
    void showAppTrackingTransparencey() override;

    virtual float getScaleValue() { return scale_value_; }
    virtual void setScaleValue(float value) { scale_value_ = value; }
    virtual int getGapValue() { return gap_value_; }
    virtual void setGapValue(int value) { gap_value_ = value; }
    virtual int getBtnHValue() { return btn_h_value_; }
    virtual void setBtnHValue(int value) { btn_h_value_ = value; }
    virtual int getAdsBanerHValue() { return ads_baner_h_value_; }
    virtual void setAdsBanerHValue(int value) { ads_baner_h_value_ = value; }
    virtual float getDURATIONValue() { return duration_value_; }
    virtual void setDURATIONValue(float value) { duration_value_ = value; }
    virtual float getActualWidthValue() { return actual_width_; }
    virtual void setActualWidthValue(float value) { actual_width_ = value; }
    virtual float getActualHeightValue() { return actual_height_; }
    virtual void setActualHeightValue(float value) { actual_height_ = value; }
    virtual int getNumberOfPrincessPlayed() { return number_of_princess_played_; }
    virtual void setNumberOfPrincessPlayed(int value) { number_of_princess_played_ = value; }
    virtual int getFontSize() { return font_size_; }
    virtual void setFontSize(int value) { font_size_ = value; }
    virtual bool getIsMusicOn() { return music_on_; }
    virtual bool getIsSFXOn() { return sfx_on_; }
    virtual void openAppOnStore(const std::string& link, const std::string& other);
    virtual void openAppOnAppStore(const std::string& other, const std::string& appId);
    virtual void openAppOnPlayStore(const std::string& link, const std::string& other);
    virtual void openWebsite();
    // Debounced together with saveToAlbum: only more than 3 s after the last
    // share or save that went through.
    virtual void shareSocial(const std::string& link);

    // Full content is always on.
    bool getIsValidate() const { return true; }

    void startTimer() { ++timer_users_; }
    void stopTimer();

    // Interstitial pacing: at most one per "adsDuaration" seconds (40 when
    // not stored) of on-stage time; else the interstitial event with "0"
    // is dispatched before this returns.
    void showInterstial(const std::string& placement);
    // True when the album copy was asked for; false when the shared 3 s
    // debounce dropped it.
    bool saveToAlbum(const std::string& file, const std::string& album);

    // No banner is ever shown.
    void hideBanners() {}
    void showBanner(int /*position*/) {}

    // --- remote files, asked for on each home-screen build until one 200 ---
    void getGameInfo();
    void getGameInfoHttpComplete(engine::HttpClient* client, engine::HttpResponse* response);
    void getPubId();
    void getPubInfoHttpComplete(engine::HttpClient* client, engine::HttpResponse* response);

    float getAdsTimer() const { return ads_timer_; }
    float getShareTimer() const { return share_timer_; }
    int getTimerUsers() const { return timer_users_; }
    bool isGameInfoLoaded() const { return game_info_loaded_; }
    bool isPublisherInfoLoaded() const { return publisher_info_loaded_; }

protected:
    // Writes the first-run settings when the store has none yet.
    MivoManager();
    ~MivoManager() override;

private:
    static constexpr float kShareDebounceSeconds = 3.0f;
    static constexpr double kDefaultAdsDuration = 40.0;

    void writeFirstRunSettings();
    bool takeShareSlot();
    static bool readIsValid(const std::string& body);

    float scale_value_ = 1.0f;
    int gap_value_ = 10;
    int btn_h_value_ = 90;
    int ads_baner_h_value_ = 100;
    float duration_value_ = 0.5f;
    float actual_width_ = 0;
    float actual_height_ = 0;
    int number_of_princess_played_ = 0;
    int font_size_ = 30;
    bool music_on_ = false;
    bool sfx_on_ = false;
    bool publisher_info_loaded_ = false;
    bool game_info_loaded_ = false;
    float ads_timer_ = 0;
    float share_timer_ = 0;
    int timer_users_ = 0;
};
