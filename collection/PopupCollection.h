#pragma once

#include <string>
#include <vector>

#include "services/AdsScene.h"

namespace engine {
class Button;
class PageView;
class Sprite;
}  // namespace engine

// The collection album: one page per character, a row of page dots with
// the active dot, and a close button. For now only the pages' titles and the
// members its owners read.
class PopupCollection : public AdsScene {
public:
    static PopupCollection* create();
    std::string getClassName() const override { return "PopupCollection"; }

    // Turns to the page 0.01 s later, at once.
    void scrollToPage(int index);
    void actionScroll();
    void setPositionNavigatorActive();
    void closePopup();

    engine::Sprite* sprite_background = nullptr;
    engine::Button* button_close = nullptr;
    engine::PageView* page_view = nullptr;
    int index_page = 0;
    std::vector<engine::Sprite*> list_navigator;
    engine::Sprite* navigator_active = nullptr;

protected:
    PopupCollection() = default;
    ~PopupCollection() override;

private:
    void build();
    void addBackground();
    void addPages();
    void addNavigators();
    void addCloseButton();
};
