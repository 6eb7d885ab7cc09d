#pragma once

#include <string>

#include "data/SceneRow.h"

namespace engine {
class Node;
}  // namespace engine

class MainMenu;
class PopupFailAds;
class PopupNetWork;
class PopupOutGame;
class PopupScreenShot;

// What every stage scene with the in-game menu carries: the menu, the
// leave-game and screenshot popups, optionally the two notices, and its
// background track with the music-started flag. The nodes belong to the
// scene; this only keeps plain pointers to them and does the menu hooks.
class StageSceneParts {
public:
    static constexpr int kMenuZ = 450;
    static constexpr int kPopupZ = 1000;
    static constexpr int kNoticeZ = 1050;
    static constexpr float kTrackVolume = 0.8f;

    enum class Notices { None, Both };

    // The track the scene plays; played at once when music is on.
    explicit StageSceneParts(std::string track = "");

    // The z-orders of the menu, the two popups and the two notices, for a
    // scene whose ladder differs from the defaults above; call before build.
    void setZOrders(int menu, int popups, int notices);
    // The same from the scene's catalogue row.
    void setZOrders(const StageLayerZ& z) { setZOrders(z.menu, z.popups, z.notices); }

    // Stops the music and starts the scene's track when music is on.
    void startMusic(float volume = kTrackVolume);
    // Stops the music and forgets that this scene started it, so the next
    // soundOnBg starts the track again.
    void stopMusic();
    // Adds the menu and the popups, hidden, and the listener that closes the
    // open menu on any touch of the scene.
    void build(engine::Node* scene, Notices notices);
    // The same, over the picture stretched to the whole window at the back.
    void buildOnBackground(engine::Node* scene, const std::string& background, Notices notices);

    void outGame();
    void screenShot();
    void closeSnapshot();
    void soundOnBg();
    void soundOffBg();
    void showPopupNetWork();
    void showPopupFailAds();

    const std::string& getTrack() const { return track_; }
    void setTrack(const std::string& track) { track_ = track; }
    bool isMusicStarted() const { return music_started_; }
    MainMenu* getMainMenu() const { return menu_; }
    PopupOutGame* getPopupOutGame() const { return out_game_; }
    PopupScreenShot* getPopupScreenShot() const { return screen_shot_; }
    PopupNetWork* getPopupNetWork() const { return net_work_; }
    PopupFailAds* getPopupFailAds() const { return fail_ads_; }

private:
    void closeMenuOnTouch(engine::Node* scene);

    std::string track_;
    int menu_z_ = kMenuZ;
    int popup_z_ = kPopupZ;
    int notice_z_ = kNoticeZ;
    bool music_started_ = false;
    MainMenu* menu_ = nullptr;
    PopupOutGame* out_game_ = nullptr;
    PopupScreenShot* screen_shot_ = nullptr;
    PopupNetWork* net_work_ = nullptr;
    PopupFailAds* fail_ads_ = nullptr;
};
