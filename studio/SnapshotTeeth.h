/*
 * Declares the studio screen as a hub: it keeps the widgets and mode flags itself and leaves
 * strokes, stickers, the face and the rewards to four helpers held by value. Buttons and touches
 * come in through the tool methods and touch handlers, while popups answer through the owner
 * interfaces the class inherits. Stroke input has to arrive as begin, move and end, because move
 * and end draw into the newest texture, the one begin added. The const getters let the state dump
 * read the same members without changing them.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"
#include "collection/AchievementOwner.h"
#include "collection/AlbumOwner.h"
#include "collection/CongratulationOwner.h"
#include "pieces/SnapshotPickerOwner.h"
#include "services/AdsScene.h"
#include "stage/StageFace.h"
#include "studio/RunRewards.h"
#include "studio/StudioStickers.h"
#include "studio/StudioStrokes.h"

namespace engine {
// Names are enough here because the class uses these types by pointer or reference. A member held
// by value, as the four helpers are, needs the full header instead.
class Button;
class EventCustom;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class PopupAchivement;
class PopupCollection;
class PopupCongratulation;
class PopupFailAds;
class PopupItemForChar;
class PopupNetWork;
class PopupPencil;
class PopupStickerPaint;
struct AccessoryPlace;

// The photo studio, pushed over the decoration scene at the end of a run. Its
// constructor grants the run's rewards (RunRewards) before anything is built.
// The patient stands with the decorated teeth behind the table; the player
// paints free strokes (undone newest first), places, drags, resizes, turns
// and removes stickers, dresses the patient with glasses and hats, and takes
// a photo ("duzorav.png" in the writable folder, copied to the album). The
// back button pops back to the decoration; the next button leads through an
// interstitial to the congratulation or the album, the achievement board and
// character selection.
class SnapshotTeeth : public AdsScene,
                      public SnapshotPickerOwner,
                      public AlbumOwner,
                      public AchievementOwner,
                      public CongratulationOwner {
public:
    static constexpr float kStartStep = 0.5f;
    static constexpr float kNextDelay = 0.5f;
    static constexpr float kCloseSnapshotDelay = 0.25f;
    static constexpr float kCameraDelay = 1.0f;
    static constexpr float kSparkleStep = 0.25f;
    static constexpr float kRemoveFadeSeconds = 1.0f;
    static constexpr float kBoardFadeSeconds = 1.0f;
    // Siblings with a higher z are drawn later and so in front. At -1000 a popup lies behind
    // anything placed at the other depths listed here.
    static constexpr int kEarlyPopupZ = -1000;
    // Among siblings, glasses at 15 and a hat at 330 lie below StudioStickers::kStickerZ, which is
    // 340, and the table at 350 lies above it. A sticker can thus cover the hat while the table
    // covers the sticker; changing one of these numbers alone can reverse that.
    static constexpr int kGlassesZ = 15;
    static constexpr int kHatZ = 330;
    static constexpr int kTableZ = 350;
    static constexpr int kNextZ = 400;
    // Tools stay in front of the table and the next button but under popups at 1000. Notices at
    // 1050 cover popups, and the photo at 1500 covers both.
    static constexpr int kToolZ = 500;
    static constexpr int kPopupZ = 1000;
    static constexpr int kNoticeZ = 1050;
    static constexpr int kPhotoZ = 1500;
    // There is one name for the photo file, so a new photo takes the place of the last one in the
    // writable folder. The album therefore needs its own copy.
    static const char* const kPhotoFile;
    static const char* const kAlbumName;

    // grantRewards false: a studio of a run whose rewards are granted
    // already; the outcome in Lib stays and nothing is written.
    static engine::Scene* createScene(bool grantRewards = true);
    // The flag has to be settled here, since the constructor already acts on it; changing it after
    // creation would come too late. The constructor is protected, so outside code gets its studio
    // through the static functions.
    static SnapshotTeeth* create(bool grantRewards = true);

    bool init() override;
    std::string getClassName() const override { return "SnapshotTeeth"; }
    void update(float dt) override;
    // The engine calls this and onExit each time the scene goes on or off stage, so one instance
    // can pass through the pair more than once. Work that must happen once belongs in the
    // constructor or init().
    void onEnter() override;
    void onExit() override;
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    void soundBg();

    // --- rewards ---
    bool setDoneAchivement();
    void setStickerForChar();

    // --- tools ---
    void startPaint();
    void showPopupPencil();
    void eraserRendertexture();
    void showPopupSticker();
    void addScaleSticker();
    void reduceScaleSticker();
    void rotateLeftSticker();
    void rotateRightSticker();
    void removeSticker();
    void enableSnapShot();
    void showToolForPaint();
    void hideToolForPaint();
    void showToolForSticker();
    void hideToolForSticker();
    void showMainTool();
    void hideMainTool();

    // --- pickers ---
    void showPopupNetWork() override;
    void showPopupFailAds() override;
    // In StudioStrokes a plain colour and a pattern exclude each other: choosing one pencil
    // switches the other off through a single flag.
    void pencil(int r, int g, int b) override;
    // Carries both things a patterned stroke needs: the colour of its line and the picture set
    // along that line.
    void pencilParttern(int r, int g, int b, std::string name) override;
    void closePopupPencil() override;
    // StudioStickers::place() adds the folder and extension to a sticker's name, so "sticker4"
    // becomes "images/stickerpaint/sticker4.png". A name that already held a path would not
    // resolve.
    void sticker(std::string name) override;
    void closePopupStickerPaint() override;
    // The item callbacks take no argument: which one is called is itself the choice. A new item
    // therefore needs a new virtual in the owner interface as well as an override here.
    void item1() override;
    void item2() override;
    void item3() override;
    void item4() override;
    void item5() override;
    void item6() override;
    void item7() override;
    void item8() override;
    void item9() override;
    void item10() override;
    void item11() override;
    void item12() override;
    void item13() override;
    void item14() override;
    void item15() override;
    void item16() override;
    void item17() override;
    void item18() override;
    void item19() override;
    void item20() override;
    void item21() override;
    // Glasses and hat have a sprite pointer and a depth each, so the two can be worn together and
    // each needs its own way off.
    void removeItemGlass() override;
    void removeItemHat() override;
    void closePopupItemForChar() override;
    void showPopupItemChar();
    void setItemGlassForChar(std::string name);
    void setItemHatForChar(std::string name);

    // --- photo ---
    void snapShot();
    void closeSnapshot();
    void actionCloseSnapShot();
    void saveSnapShot();
    void shareSnapshot();

    // --- roads out ---
    void nextStage();
    void showPopupCollection() override;
    void closePopupCollection() override;
    void closePopupAchivement() override;
    void goToAchivementChar(const std::string& name) override;
    void backToPaint();

    // For tests and the host's dumps.
    bool isReady() const { return is_ready; }
    bool isPaint() const { return is_paint; }
    bool isSticker() const { return is_sticker; }
    bool isEnableTouch() const { return is_enable_touch; }
    const StudioStrokes& getStrokes() const { return strokes_; }
    const StudioStickers& getStickers() const { return stickers_; }
    const StageFace& getFace() const { return face_; }
    const RunRewards& getRewards() const { return rewards_; }
    engine::Button* getButtonNext() const { return button_next; }
    engine::Button* getButtonCover() const { return button_cover; }
    engine::Button* getButtonPaint() const { return button_paint; }
    engine::Button* getButtonCamera() const { return button_camera; }
    engine::ParticleSystemQuad* getCameraSparkles() const { return particle_camera; }
    engine::Sprite* getItemGlass() const { return sprite_item_glass; }
    engine::Sprite* getItemHat() const { return sprite_item_hat; }
    // Null until the photo view is built, so callers test it before use, as the state dump does.
    engine::Sprite* getSnapshotSprite() const { return sprite_snapshot; }
    engine::Sprite* getOpacityBg() const { return sprite_opacity_bg; }
    PopupPencil* getPopupPencil() const { return popup_pencil; }
    PopupStickerPaint* getPopupStickerPaint() const { return popup_sticker_paint; }
    PopupItemForChar* getPopupItemForChar() const { return popup_item_for_char; }
    PopupCollection* getPopupCollection() const { return popup_collection; }
    PopupAchivement* getPopupAchivement() const { return popup_achivement; }
    const std::vector<engine::Button*>& getEditButtons() const { return edit_buttons_; }

protected:
    explicit SnapshotTeeth(bool grantRewards);
    ~SnapshotTeeth() override;

private:
    void runStartUp();
    void createPickers();
    void addBackgroundAndCover();
    void addNextButton();
    void addTables();
    void addTeeth();
    void addBackButton();
    void createToolPaint();
    void createToolCamera();
    void createToolItemChar();
    void createToolSticker();
    void createPopupScreenShot();
    void createNotices();
    // A sticker's own listener takes single touches and swallows those it accepts. The engine
    // serves such listeners before those that receive touches in a batch, so a touch that picks up
    // a sticker does not also paint.
    void listenToTouches();
    // For a stroke, the three handlers must keep the order of StudioStrokes: begin() adds the
    // texture, move() draws into the newest one, and end() places the last pattern picture and
    // resets the pattern count. Without end(), the count would carry over into the next stroke.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);
    void wearItem(const AccessoryPlace& place);
    void wearItemNamed(const std::string& name);
    void showAlbumAt(int page);
    void logEvent(const std::string& name) const;

    // Held by value, the helpers exist before the constructor body runs and are destroyed before
    // the scene's base part, in reverse order of declaration.
    StageFace face_;
    RunRewards rewards_;
    // Must be attached to the scene before the first stroke, since begin() returns at once without
    // one. Strokes beyond the kept number are merged into one base texture, so undo goes back
    // stroke by stroke and then removes the whole base in a single step.
    StudioStrokes strokes_;
    // Must be attached before place(), which adds the sprite to the scene without a check. The
    // drag listeners keep a pointer to this object, so it has to stay at the same address while
    // stickers can be touched.
    StudioStickers stickers_;
    // Plain pointers that retain nothing: a button taken out of the scene must leave this list
    // too.
    std::vector<engine::Button*> edit_buttons_;

    // The widget pointers below start as null and do not own their nodes, which live as long as
    // something else, such as a parent, retains them.
    engine::Sprite* sprite_timer = nullptr;
    bool is_enable_touch = true;
    engine::Sprite* sprite_background = nullptr;
    bool is_enable_snapshot = false;
    engine::Sprite* sprite_table_back = nullptr;
    engine::Sprite* sprite_table = nullptr;
    engine::Button* button_cover = nullptr;
    engine::Button* button_next = nullptr;
    engine::Button* button_paint = nullptr;
    engine::Button* button_camera = nullptr;
    engine::Vec2 point_camera;
    engine::ParticleSystemQuad* particle_camera = nullptr;
    engine::Button* button_item_char = nullptr;
    engine::Button* button_back = nullptr;
    engine::Button* button_pencil = nullptr;
    engine::Button* button_sticker = nullptr;
    engine::Button* button_eraser = nullptr;
    engine::Sprite* sprite_edit_sticker = nullptr;
    engine::Button* button_add_scale = nullptr;
    engine::Button* button_reduce_scale = nullptr;
    engine::Button* button_rotate_left = nullptr;
    engine::Button* button_rotate_right = nullptr;
    engine::Button* button_remove_sticker = nullptr;
    PopupPencil* popup_pencil = nullptr;
    // A usable name from the start, so a sticker can be placed before the picker has answered.
    std::string string_sticker = "sticker1";
    PopupStickerPaint* popup_sticker_paint = nullptr;
    // Nothing in the types ties this flag to is_sticker. Both start false, meaning neither tool is
    // in use, and the state dump reports them separately.
    bool is_paint = false;
    bool is_sticker = false;
    PopupItemForChar* popup_item_for_char = nullptr;
    engine::Sprite* sprite_item_glass = nullptr;
    engine::Sprite* sprite_item_hat = nullptr;
    std::string string_item_char;
    bool is_ready = false;
    engine::Sprite* sprite_teeth_left = nullptr;
    engine::Sprite* sprite_teeth_right = nullptr;
    engine::Sprite* sprite_logo = nullptr;
    engine::Sprite* sprite_opacity_bg = nullptr;
    engine::Sprite* sprite_white_bg = nullptr;
    engine::Sprite* sprite_snapshot = nullptr;
    engine::Button* button_close_snapshot = nullptr;
    engine::Button* button_share = nullptr;
    engine::Button* button_save = nullptr;
    engine::RenderTexture* render_texture_snapshot = nullptr;
    // Whether the last photo reached its file: only then may the album copy it.
    bool photo_written_ = false;
    PopupAchivement* popup_achivement = nullptr;
    PopupCollection* popup_collection = nullptr;
    PopupCongratulation* popup_congratulation = nullptr;
    int index_char = 0;
    PopupNetWork* popup_net_work = nullptr;
    PopupFailAds* popup_fail_ads = nullptr;
    std::string string_music;
};
