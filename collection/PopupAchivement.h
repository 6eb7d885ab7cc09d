#pragma once

#include <string>

#include "core/scene/Layer.h"

namespace engine {
class Button;
class PageView;
class Sprite;
}  // namespace engine

// The achievement board: the twelve characters, six a page, and a close
// button. For now only the buttons and the callbacks into its owner.
class PopupAchivement : public engine::Layer {
public:
    static constexpr int kCharactersPerPage = 6;

    static PopupAchivement* create();
    std::string getClassName() const override { return "PopupAchivement"; }

    // Turns to the page 0.01 s later, at once.
    void scrollToPage(int page);
    void closePopup();
    void goToCharacter(const std::string& name);

    engine::PageView* getPageView() const { return page_view_; }
    int getPage() const { return page_; }

protected:
    PopupAchivement() = default;
    ~PopupAchivement() override;

private:
    void build();
    void addPages();
    void addCloseButton();

    engine::Sprite* dimmer_ = nullptr;
    engine::PageView* page_view_ = nullptr;
    engine::Button* close_button_ = nullptr;
    int page_ = 0;
};
