#pragma once

#include <string>
#include <vector>

#include "base/RefVector.h"
#include "core/scene/Layer.h"
#include "hostapi/ScopedStateProvider.h"
#include "ui/PageView.h"

namespace engine {
class Button;
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

// The achievement board: the twelve characters on two pages of six, each
// carrying ten progress marks (how many of its stamps are earned) and a cup
// once all ten are. A child of the scene that owns it (character selection,
// the photo studio or a won mini-game), found through Lib::id_scene and
// Lib::is_playing_game. It only reads the store, and only when it is built.
class PopupAchivement : public engine::Layer {
public:
    static constexpr int kCharactersPerPage = 6;
    static constexpr int kPageCount = 2;
    static constexpr int kMarkCount = 10;

    static PopupAchivement* create();
    std::string getClassName() const override { return "PopupAchivement"; }
    // On stage it hands its state to the host's state dump.
    void onEnter() override;
    void onExit() override;

    // Turns the page view to `page` 0.01 s later, at once (actionScroll).
    void scrollToPage(int page);
    void actionScroll();
    // The back button.
    void closePopupAchivement();
    // A character button.
    void goToAchivementChar(const std::string& name);
    void addStarForButton(engine::Button* button, const std::string& name);
    void addCupForButton(engine::Button* button);
    void setPositionForButtonChar();
    void pageViewEvent(engine::Ref* sender, engine::PageView::EventType type);
    void prevPageviewChar();
    void nextPageviewChar();
    void touchForBackGround();

    // Mark pictures and left inset of a character's marks; false for a name
    // that is none of the twelve.
    struct MarkStyle {
        std::string off_frame;
        std::string on_frame;
        float inset = 0;
    };
    static bool markStyleFor(const std::string& name, MarkStyle& style);
    // Where slot 0..9 sits on a button of that width, marks `mark_width` wide.
    static engine::Vec2 markSlot(int slot, float button_width, float mark_width, float inset);
    // How many of the character's stamps the store says are earned.
    static int earnedStampCount(const std::string& name);

    int getPage() const { return current_page_; }
    bool isOpen() const { return is_open_; }
    engine::PageView* getPageView() const { return page_view_; }
    // nullptr for a name that is none of the twelve.
    engine::Button* getCharacterButton(const std::string& name) const;
    engine::Button* getBackButton() const { return back_button_; }
    engine::Button* getNextButton() const { return next_button_; }
    engine::Button* getPrevButton() const { return prev_button_; }
    const engine::RefVector<engine::Sprite>& getPageDots() const { return page_dots_; }
    engine::Sprite* getActiveDot() const { return active_dot_; }
    engine::Sprite* getBackground() const { return sprite_background_; }

protected:
    PopupAchivement() = default;
    ~PopupAchivement() override;

private:
    void build();
    void buildBackground();
    void buildCup();
    void buildParticles();
    void buildBackButton();
    void buildPageView();
    void buildPageButtons();
    void buildPageDots();
    engine::Button* buildCharacterButton(const std::string& name);
    void turnToPage(int page);
    void moveActiveDot(int page);
    engine::Sprite* addFrameSprite(const std::string& frame, const engine::Vec2& position, int z);

    engine::Sprite* sprite_background_ = nullptr;
    int z_order_page_view_ = 50;
    int z_order_cup_ = 100;
    int z_order_button_ = 150;
    int z_order_particle_ = 200;
    engine::Button* back_button_ = nullptr;
    engine::Sprite* cup_ = nullptr;
    engine::Sprite* cup_effect_ = nullptr;
    engine::ParticleSystemQuad* particle_ = nullptr;
    engine::ParticleSystemQuad* particle_additive_ = nullptr;
    engine::PageView* page_view_ = nullptr;
    // In LIST_CHARACTER order.
    std::vector<engine::Button*> character_buttons_;
    bool is_open_ = true;
    int current_page_ = 0;
    engine::Button* next_button_ = nullptr;
    engine::Button* prev_button_ = nullptr;
    engine::RefVector<engine::Sprite> page_dots_;
    engine::Sprite* active_dot_ = nullptr;

    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
