#include "collection/PopupAchivement.h"

#include <new>

#include "core/actions/Actions.h"
#include "core/director/Director.h"
#include "core/director/TransitionFadeTR.h"
#include "data/Constants.h"
#include "frontend/ChooseChar.h"
#include "frontend/PopupDimmer.h"
#include "services/Lib.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/PageView.h"

using namespace engine;

namespace {

const char* const kCloseButton = "images/popupteethsticker/close_popup_button.png";
const char* const kClick = "sounds/click.mp3";
const int kCharacterSelection = 1;
const int kColumns = 2;

std::string characterPicture(const std::string& name) { return "images/popupachivement/" + name + ".png"; }

}  // namespace

PopupAchivement* PopupAchivement::create() {
    auto* board = new (std::nothrow) PopupAchivement();
    if (board && board->init()) {
        board->build();
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

PopupAchivement::~PopupAchivement() = default;

void PopupAchivement::build() {
    dimmer_ = PopupDimmer::addTo(this);
    addPages();
    addCloseButton();
}

void PopupAchivement::addPages() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    page_view_ = PageView::create();
    page_view_->setContentSize(window);
    page_view_->setClippingEnabled(true);
    addChild(page_view_, 10);
    const int count = static_cast<int>(LIST_CHARACTER.size());
    for (int first = 0; first < count; first += kCharactersPerPage) {
        Layout* page = Layout::create();
        page->setContentSize(window);
        for (int i = first; i < count && i < first + kCharactersPerPage; ++i) {
            const std::string name = LIST_CHARACTER[static_cast<size_t>(i)];
            Button* button = Button::create(characterPicture(name));
            button->setScale(s);
            const int slot = i - first;
            button->setPosition(Vec2(window.width * (slot % kColumns == 0 ? 0.3f : 0.7f),
                                     window.height * (0.68f - 0.2f * static_cast<float>(slot / kColumns))));
            button->addClickEventListener([this, name](Ref*) { goToCharacter(name); });
            page->addChild(button);
        }
        page_view_->addPage(page);
    }
}

void PopupAchivement::addCloseButton() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    close_button_ = Button::create(kCloseButton, kCloseButton, kCloseButton);
    close_button_->setScale(s);
    const Size size = close_button_->getNormalTextureSize();
    close_button_->setPosition(Vec2(window.width - (size.width / 2 + 20) * s,
                                    window.height - (size.height / 2 + 20) * s - Lib::ads_height));
    close_button_->addClickEventListener([this](Ref*) { closePopup(); });
    addChild(close_button_, 20);
}

void PopupAchivement::scrollToPage(int page) {
    page_ = page;
    page_view_->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([this] {
                                               page_view_->scrollToPage(page_, 0);
                                           })));
}

void PopupAchivement::closePopup() {
    Lib::playSoundOne(kClick);
    if (Lib::is_playing_game) {
        Director::getInstance()->replaceScene(TransitionFadeTR::create(1.0f, ChooseChar::createScene()));
        return;
    }
    if (Lib::id_scene != kCharacterSelection) return;
    if (auto* owner = dynamic_cast<ChooseChar*>(getParent())) owner->closePopupAchivement();
}

void PopupAchivement::goToCharacter(const std::string& name) {
    Lib::playSoundOne(kClick);
    if (Lib::is_playing_game || Lib::id_scene != kCharacterSelection) return;
    if (auto* owner = dynamic_cast<ChooseChar*>(getParent())) owner->goToAchivementChar(name);
}
