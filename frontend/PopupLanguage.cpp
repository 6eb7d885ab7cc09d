/*
 * Shows a scrolling list of flags and turns a choice in it into a change of interface language.
 * init() lays the shade, panel, title and close button; addList() then fills the list and queues
 * the placing of its rows as an action. A row is tied to its language by the button's name, which
 * holds the code. selectedItemEvent() reads that name, moves the tick and passes the code on to
 * Lib, UserDefault, the strings, the font and the title. Both ways out hide the popup without
 * removing it.
 */
#include "frontend/PopupLanguage.h"

#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Sequence.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "platform/UserDefault.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/PopupShade.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kPanel = "images/bg_info.png";
const char* const kTitleBar = "images/bg_title_info.png";
const char* const kTeeth = "images/teeth_info.png";
const char* const kCloseButton = "images/popupteethsticker/close_popup_button.png";
const char* const kTickBackground = "images/popuplanguage/tick_bg.png";
const char* const kTick = "images/popuplanguage/tick_icon.png";
const char* const kFlagFolder = "images/popuplanguage/language_flag/";
const char* const kTitleFolder = "images/popuplanguage/language_title/";
const char* const kClickSound = "sounds/click.mp3";
const char* const kLanguageKey = "LANGUAGE";

// Design pixels, not scaled: the list view is scaled as a whole.
const Size kListSize(642, 814);
constexpr float kFlagGap = 15;
constexpr float kTickOffsetX = 286;
constexpr float kTickOffsetY = 59;
constexpr float kScrollSeconds = 0.5f;

}  // namespace

PopupLanguage::~PopupLanguage() = default;

// For a code "en" the result is images/popuplanguage/language_title/en_title.png, so a language
// needs a title picture under this name as well as a flag named after the bare code.
std::string PopupLanguage::titlePicture(const std::string& code) {
    return std::string(kTitleFolder) + code + "_title.png";
}

bool PopupLanguage::init() {
    if (!Layer::init()) return false;
    const Size window = Lib::window_object;
    const float s = Lib::scale_of_sprite;
    language_manager_ = LanguageManager::getInstance();

    background_ = PopupShade::lay(this);
    touchForBackGround();

    // The teeth and the close button are placed from this point with offsets multiplied by the
    // sprite scale, so they keep their place on the panel: at a scale of 0.5 the teeth sit 158
    // pixels left of its centre instead of 316.
    const Vec2 panelPosition(window.width / 2, DesignSize::y(628));
    panel_ = addPicture(kPanel, panelPosition.x, panelPosition.y);
    title_bar_ = addPicture(kTitleBar, window.width / 2, DesignSize::y(1137));
    teeth_ = addPicture(kTeeth, panelPosition.x - 316 * s, panelPosition.y + 489 * s);

    // The title keeps its own size while the bar under it is scaled.
    title_ = Sprite::create(titlePicture(Lib::string_language));
    title_->setPosition(title_bar_->getPosition());
    addChild(title_);

    close_button_ = Button::create(kCloseButton, kCloseButton, kCloseButton);
    close_button_->setScale(s);
    close_button_->setPosition(Vec2(panelPosition.x + 321 * s, panelPosition.y + 502 * s));
    close_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) closePopupLanguage();
    });
    addChild(close_button_);

    addList();
    return true;
}

Sprite* PopupLanguage::addPicture(const std::string& file, float x, float y) {
    Sprite* picture = Sprite::create(file);
    picture->setScale(Lib::scale_of_sprite);
    picture->setPosition(x, y);
    addChild(picture);
    return picture;
}

void PopupLanguage::addList() {
    const Size window = Lib::window_object;
    const float s = Lib::scale_of_sprite;
    list_view_ = ListView::create();
    list_view_->setDirection(ScrollView::Direction::VERTICAL);
    list_view_->setAnchorPoint(Vec2(0.5f, 0.5f));
    list_view_->setTouchEnabled(true);
    list_view_->setBounceEnabled(true);
    list_view_->setScrollBarEnabled(false);
    list_view_->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    list_view_->setContentSize(kListSize);
    list_view_->setPosition(window.width * 0.5f, DesignSize::y(607));
    list_view_->addEventListener(
        [this](Ref* list, ListView::EventType event) { selectedItemEvent(list, event); });
    addChild(list_view_);

    // The tick background has to exist before addFlags(), which takes the row height from it, and
    // addFlags() has to run before the inner size is set, which needs the summed height.
    tick_background_ = Sprite::create(kTickBackground);
    tick_ = Sprite::create(kTick);
    list_view_->addChild(tick_background_);
    list_view_->addChild(tick_);
    addFlags();

    list_view_->setScale(s);
    list_view_->setInnerContainerSize(Size(kListSize.width * s, flags_height_));
    list_view_->setItemsMargin(kFlagGap * s);
    // The flags are laid out once the popup is on stage.
    list_view_->runAction(
        Sequence::create(DelayTime::create(0), CallFunc::create([this] { setPositionForButtonLanguage(); })));
}

void PopupLanguage::addFlags() {
    // A background 105 high gives rows of 120 with the gap, and ten languages then add up to 1200.
    // The rows are added to flags_height_ without a reset, so a second call would count them
    // twice.
    const float rowHeight = tick_background_->getContentSize().height + kFlagGap;
    for (const std::string& code : LIST_LANGUAGE_CODE) {
        const std::string flag = kFlagFolder + code + ".png";
        Button* button = Button::create(flag, flag, flag);
        button->setName(code);
        list_view_->pushBackCustomItem(button);
        // The list and flags_ grow in step, which lets setPositionForButtonLanguage() hand an
        // index in flags_ to the list as an item index.
        flags_.pushBack(button);
        flags_height_ += rowHeight;
    }
}

void PopupLanguage::moveTickTo(const Vec2& flagPosition) {
    const float s = Lib::scale_of_sprite;
    tick_background_->setPosition(flagPosition);
    // Both pictures are children of the list, so flagPosition is a point in the list's space. At a
    // scale of 0.5 the tick lands 143 right of that point and 29.5 above it.
    tick_->setPosition(flagPosition.x + kTickOffsetX * s, flagPosition.y + kTickOffsetY * s);
}

void PopupLanguage::setPositionForButtonLanguage() {
    const float s = Lib::scale_of_sprite;
    const float rowHeight = tick_background_->getContentSize().height;
    const float top = list_view_->getInnerContainerSize().height;
    const float x = list_view_->getContentSize().width / 2;
    for (size_t i = 0; i < flags_.size(); ++i) {
        Button* flag = flags_.at(i);
        // Rows are counted down from the top of the inner container, and the added half puts a
        // flag in the middle of its row: with a top of 1000, rows of 100 and a scale of 1, the
        // first flag is at 950 and the second at 850.
        flag->setPosition(x, top - (static_cast<float>(i) + 0.5f) * rowHeight * s);
        if (flag->getName() != Lib::string_language) continue;
        moveTickTo(flag->getPosition());
        list_view_->scrollToItem(static_cast<long>(i), Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), kScrollSeconds);
    }
}

// The code is stored before the strings are reloaded: the reload reads it.
void PopupLanguage::selectedItemEvent(Ref* /*list*/, ListView::EventType event) {
    if (event != ListView::EventType::ON_SELECTED_ITEM_END) return;
    const long index = list_view_->getCurSelectedIndex();
    // A negative index means that no row is selected; the language and the tick then stay as they
    // were.
    if (index < 0) return;
    Widget* item = list_view_->getItem(index);
    if (!item) return;
    const std::string code = item->getName();
    moveTickTo(item->getPosition());
    Lib::string_language = code;
    UserDefault::getInstance()->setStringForKey(kLanguageKey, code);
    language_manager_->getNewLanguage();
    Lib::string_for_font_language = Lib::setFontForLanguage(code);
    title_->setTexture(titlePicture(code));
    Lib::playSoundOne(kClickSound);
    setVisible(false);
}

void PopupLanguage::touchForBackGround() { PopupShade::claimTouches(background_, this); }

void PopupLanguage::closePopupLanguage() {
    Lib::playSoundOne(kClickSound);
    setVisible(false);
}
