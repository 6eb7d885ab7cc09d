#include "collection/PopupCollection.h"

#include <new>

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/ChooseChar.h"
#include "frontend/PopupDimmer.h"
#include "label/Label.h"
#include "services/Lib.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/PageView.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_collection.png";
const char* const kCloseButton = "images/popupteethsticker/close_popup_button.png";
const char* const kTitleFont = "fonts/font_en.fnt";
const char* const kClick = "sounds/click.mp3";
const int kPageViewZ = 50;
const int kButtonZ = 150;
const float kDotSpacing = 40;
const float kDotY = 120;
const int kCharacterSelection = 1;

}  // namespace

PopupCollection* PopupCollection::create() {
    auto* album = new (std::nothrow) PopupCollection();
    if (album && album->init()) {
        album->build();
        album->autorelease();
        return album;
    }
    delete album;
    return nullptr;
}

PopupCollection::~PopupCollection() = default;

void PopupCollection::build() {
    addBackground();
    addPages();
    addNavigators();
    addCloseButton();
}

void PopupCollection::addBackground() {
    const Size window = Lib::window_object;
    sprite_background = Sprite::create(kBackground);
    const Size picture = sprite_background->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        sprite_background->setScale(window.width / picture.width, window.height / picture.height);
    sprite_background->setPosition(window.width / 2, window.height / 2);
    addChild(sprite_background, 0);
    PopupDimmer::listenOn(sprite_background, this);
}

void PopupCollection::addPages() {
    const Size window = Lib::window_object;
    page_view = PageView::create();
    page_view->setContentSize(window);
    page_view->setClippingEnabled(true);
    addChild(page_view, kPageViewZ);
    for (const std::string& name : LIST_CHARACTER) {
        Layout* page = Layout::create();
        page->setContentSize(window);
        Label* title = Label::createWithBMFont(kTitleFont, name + " -", TextHAlignment::CENTER);
        title->setScale(Lib::scale_of_sprite);
        title->setPosition(window.width / 2, window.height * 0.8f);
        page->addChild(title);
        page_view->addPage(page);
    }
}

void PopupCollection::addNavigators() {
    const float s = Lib::scale_of_sprite;
    const float count = static_cast<float>(LIST_CHARACTER.size());
    const float firstX = Lib::window_object.width / 2 - (count - 1) / 2 * kDotSpacing * s;
    for (size_t i = 0; i < LIST_CHARACTER.size(); ++i) {
        Sprite* dot = Sprite::createWithSpriteFrameName("navigator.png");
        dot->setScale(s);
        dot->setPosition(firstX + static_cast<float>(i) * kDotSpacing * s, kDotY * s);
        addChild(dot, kButtonZ);
        list_navigator.push_back(dot);
    }
    navigator_active = Sprite::createWithSpriteFrameName("navigator_active.png");
    navigator_active->setScale(s);
    navigator_active->setPosition(list_navigator.front()->getPosition());
    addChild(navigator_active, kButtonZ);
}

void PopupCollection::addCloseButton() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    button_close = Button::create(kCloseButton, kCloseButton, kCloseButton);
    button_close->setScale(s);
    const Size size = button_close->getNormalTextureSize();
    button_close->setPosition(Vec2(window.width - (size.width / 2 + 20) * s,
                                   window.height - (size.height / 2 + 20) * s - Lib::ads_height));
    button_close->addClickEventListener([this](Ref*) { closePopup(); });
    addChild(button_close, kButtonZ);
}

void PopupCollection::scrollToPage(int index) {
    index_page = index;
    page_view->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([this] { actionScroll(); })));
}

void PopupCollection::actionScroll() { page_view->scrollToPage(index_page, 0); }

void PopupCollection::setPositionNavigatorActive() {
    index_page = static_cast<int>(page_view->getCurrentPageIndex());
    if (index_page >= 0 && index_page < static_cast<int>(list_navigator.size()))
        navigator_active->setPosition(list_navigator[static_cast<size_t>(index_page)]->getPosition());
}

void PopupCollection::closePopup() {
    Lib::playSoundOne(kClick);
    if (Lib::id_scene != kCharacterSelection || Lib::is_playing_game) return;
    if (auto* owner = dynamic_cast<ChooseChar*>(getParent())) owner->closePopupCollection();
}
