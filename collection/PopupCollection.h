#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Vec2.h"
#include "collection/AlbumPageNodes.h"
#include "hostapi/ScopedStateProvider.h"
#include "services/AdsScene.h"
#include "ui/ListView.h"
#include "ui/PageView.h"
#include "ui/Widget.h"

namespace engine {
class Button;
class HBox;
class Label;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class LanguageManager;
class MivoManager;

// The collection album: a layer inside its owner's scene (character
// selection, the photo studio or a won mini-game) with one page per
// character: ten stamps, the special-stamp badge, the sticker button and
// list, the title and a wallpaper of the chosen sticker. Previous, next, the
// page dots and close frame the pages; a stamp starts a challenge.
//
// The reward presentation and the sticker picker live in AlbumRewards and
// StickerPicker; the members of the same names here forward to them, as
//   AlbumRewards::createCongratulationSticker(PopupCollection& album), ...,
//   AlbumRewards::configStamp(album, key),
//   AlbumRewards::actionForLetterLogo(album, badge, left, right),
//   StickerPicker::showListSticker(album, name), scrollOfListview(album),
//   StickerPicker::setPositionForListviewButton(album, list),
//   StickerPicker::selectedItemEvent(album, sender, type),
//   StickerPicker::changeBgTextureSticker(sprites, stickerName).
class PopupCollection : public AdsScene {
public:
    static constexpr int kPageCount = 12;
    static constexpr int kItemsPerPage = 10;
    static constexpr int kWallpaperCount = 33;
    static constexpr int kNoStage = 999;

    static PopupCollection* create();
    std::string getClassName() const override { return "PopupCollection"; }
    // On stage it hands its state to the host's state dump.
    void onEnter() override;
    void onExit() override;

    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    // --- pages and navigation ---
    // Turns to the page 0.01 s later, at once.
    void scrollToPage(int index);
    void actionScroll();
    void setPositionNavigatorActive();
    void updateScene(float dt);
    void prevPageviewCollection();
    void nextPageviewCollection();
    void closePopupCollection();
    bool checkStampDone(int index_char, const std::string& item) const;
    void setTextureForButton(engine::Button* button, const std::string& item);
    void setShowButtonListView(engine::Button* button, const std::string& name, int index_char);
    void createStickerForBgChar(engine::HBox* page, int index_char);
    void createBgListView(engine::HBox* page);
    void createListView(engine::HBox* page, int index_char);
    void setPositionForButton();
    void setActionForLetterLogo(engine::Sprite* badge, const std::string& name);
    void setPositionStickerForBgChar(std::vector<engine::Sprite*> sprites);
    void setPositionForLabelCollection(engine::Label* name, engine::Label* collection);
    void touchForBackGround();
    void touchForBackGroundNotouch();
    void pageViewEvent(engine::Ref* sender, engine::PageView::EventType type);

    // --- challenges ---
    void actionAchivement(std::string character, int target_stage, int item_kind, std::string item_key,
                          std::string compare_value, int problem_kind, int special_kind);
    // The stage jump 0.5 s after the interstitial: pop to root, replace.
    static void goToStage(int stage);

    // --- reward presentation (AlbumRewards) ---
    void createCongratulationSticker();
    void actionCreateStickerAchivement();
    void showStickerFromBox();
    void moveForSticker();
    void setShowStickerButton();
    void actionStampDone();
    void showEffectStamp();
    void changeTextureForButton();
    void hideBackgroundNoTouch();
    void configStamp(const std::string& key);
    void actionForLetterLogo(engine::Sprite* badge, engine::Sprite* left_wing, engine::Sprite* right_wing);
    // False only while a special stamp just earned outside a challenge is
    // presented for that character.
    static bool checkActionForLetterLogo(int index);

    // --- sticker picker (StickerPicker) ---
    void showListSticker(const std::string& name);
    void scrollOfListview();
    void setPositionForListviewButton(engine::ListView* list);
    void selectedItemEvent(engine::Ref* sender, engine::ListView::EventType type);
    void changeBgTextureSticker(const std::vector<engine::Sprite*>& sprites, const std::string& sticker_name);

    // The nodes of page i (character i of LIST_CHARACTER).
    AlbumPageNodes& pageNodes(int index_char) { return pages_of_char[static_cast<size_t>(index_char)]; }

    int kind_of_stage = kNoStage;
    LanguageManager* language_manager = nullptr;
    engine::Sprite* sprite_background = nullptr;
    engine::Sprite* sprite_background_no_touch = nullptr;
    MivoManager* manager = nullptr;
    int z_order_page_view = 50;
    int z_order_button = 150;
    engine::Button* button_close = nullptr;
    engine::PageView* page_view = nullptr;
    // The per-character groups (button_<char>_k, letter_logo_<char>, ...).
    std::array<AlbumPageNodes, kPageCount> pages_of_char;
    int index_page = 0;
    engine::Button* button_next = nullptr;
    engine::Button* button_prev = nullptr;
    std::vector<engine::Sprite*> list_navigator;
    engine::Sprite* navigator_active = nullptr;
    engine::Sprite* sprite_stamp_effect = nullptr;
    engine::Sprite* sprite_stamp = nullptr;
    float scale_stamp = 1;
    float rotation_stamp = 0;
    engine::Vec2 position_stamp;
    std::vector<engine::Sprite*> list_letter_logo;
    std::vector<engine::Label*> list_label_stamp;
    engine::SkeletonAnimation* gift_box_back = nullptr;
    engine::SkeletonAnimation* gift_box_front = nullptr;
    int z_order_gift_back = 1300;
    int z_order_sticker_big = 1350;
    int z_order_gift_front = 1400;
    engine::Sprite* sticker_big = nullptr;
    std::vector<engine::Sprite*> list_bg_list_view;
    std::vector<engine::ListView*> list_list_view;
    std::vector<engine::Button*> list_button_sticker;
    std::vector<bool> list_check_list_view;
    int index_list_view = 0;
    int color_label_r = 71;
    int color_label_g = 40;
    int color_label_b = 28;
    bool check_touch = true;

protected:
    PopupCollection() = default;
    ~PopupCollection() override;

private:
    bool build();
    void buildBackgrounds();
    void buildCloseButton();
    void buildPageView();
    void buildPage(int index_char);
    void buildItemButtons(engine::HBox* page, int index_char);
    void buildBadge(engine::HBox* page, int index_char);
    void buildStickerButton(engine::HBox* page, int index_char);
    void buildTitleLabels(engine::HBox* page, int index_char);
    void buildPageButtons();
    void buildNavigators();
    void placePage(int index_char);
    void turnToPage(int index);

    // A second interstitial event before the jump must not replace twice.
    bool jump_scheduled_ = false;

    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
