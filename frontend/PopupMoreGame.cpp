/*
 * Asks a multiplication question and reports when it is answered correctly. init() builds the view
 * around dimmer_, the layer that holds the pictures and buttons, and then draws the first
 * question. createQuestionMoreGame() picks N, and the number picture, right_answer_ and the four
 * buttons are all derived from it, so they change together. A released button passes its value to
 * guessNumber(), which either draws a fresh question or asks the home screen to close the popup
 * and sends CHOOSE_RIGHT.
 */
#include "frontend/PopupMoreGame.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Color4B.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Sprite.h"
#include "frontend/HomeScene.h"
#include "services/Lib.h"
#include "services/PopupShade.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

using namespace engine;

const std::string PopupMoreGame::CHOOSE_RIGHT = "chooseRight";

namespace {

const char* const kMainBoard = "images/popupmoregame/bang_chinh.png";
const char* const kCloseButton = "images/popupmoregame/close_popup_moregame.png";
const char* const kTitle = "images/popupmoregame/label_popup_morgame.png";
const char* const kQuestionBoard = "images/popupmoregame/bang_nhan.png";
const char* const kFive = "images/popupmoregame/5.png";
const char* const kMultiplicationSign = "images/popupmoregame/multiplicat.png";
const char* const kEqualsSign = "images/popupmoregame/equal.png";
const char* const kAnswerButton = "images/popupmoregame/button_selected_number.png";

const Color4B kDimmerColor(0, 0, 0, 150);
constexpr float kQuestionRowY = -82;
constexpr float kAnswerRowY = -284;
// Screen pixels, not scaled: where N sits left of the centre.
constexpr float kNumberOffsetX = 30;

bool containsBefore(const std::array<int, 4>& values, size_t count, int value) {
    return std::find(values.begin(), values.begin() + static_cast<long>(count), value) !=
           values.begin() + static_cast<long>(count);
}

}  // namespace

bool PopupMoreGame::init() {
    if (!Layer::init()) return false;
    // The size comes first because the container and the pictures are placed from it, and the
    // container comes before the pictures because they are added to the dimmer_ it creates.
    screen_size_ = Director::getInstance()->getVisibleSize();
    addContainer();
    addPictures();
    createQuestionMoreGame();
    addChild(container_);
    return true;
}

// A full-screen view that swallows every touch reaching it, so nothing under
// the popup can be touched while it shows. The gate's shade is a colour layer
// that holds its pictures; it claims touches by the same rule as every shade.
void PopupMoreGame::addContainer() {
    container_ = ScrollView::create();
    container_->setDirection(ScrollView::Direction::HORIZONTAL);
    container_->setContentSize(screen_size_);
    container_->setInnerContainerSize(screen_size_);
    container_->setBounceEnabled(false);
    container_->setAnchorPoint(Vec2(0.5f, 0.5f));
    container_->setPosition(screen_size_.width / 2, screen_size_.height / 2);
    container_->setTouchEnabled(true);
    container_->setScrollBarEnabled(false);
    dimmer_ = LayerColor::create(kDimmerColor);
    container_->addChild(dimmer_, 1);
    PopupShade::claimTouches(dimmer_, this);
}

// dx and dy are design offsets from the screen centre: at a scale of 0.5, a dx of -181 puts the
// picture 90.5 pixels left of it.
Sprite* PopupMoreGame::addPicture(const std::string& file, float dx, float dy) {
    const float s = Lib::scale_of_sprite;
    Sprite* picture = Sprite::create(file);
    picture->setScale(s);
    picture->setPosition(screen_size_.width / 2 + dx * s, screen_size_.height / 2 + dy * s);
    dimmer_->addChild(picture, 1);
    return picture;
}

void PopupMoreGame::addPictures() {
    const float s = Lib::scale_of_sprite;
    main_board_ = addPicture(kMainBoard, 0, 0);
    Button* close = Button::create(kCloseButton, kCloseButton, kCloseButton);
    close->setScale(s);
    close->setPosition(Vec2(screen_size_.width / 2 + 291 * s, screen_size_.height / 2 + 185 * s));
    close->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) closePopupMoreGame();
    });
    dimmer_->addChild(close, 1);
    title_ = addPicture(kTitle, 0, 76);
    question_board_ = addPicture(kQuestionBoard, 0, kQuestionRowY);
    five_ = addPicture(kFive, -181, kQuestionRowY);
    multiplication_sign_ = addPicture(kMultiplicationSign, -106, kQuestionRowY);
    equals_sign_ = addPicture(kEqualsSign, 30, kQuestionRowY);
}

// Slot 0 gets n, and a draw that is already present is repeated. With n = 4 and draws 7, 4, 2, 7,
// 9 the array becomes {4, 7, 2, 9}. The repeat can end because at most three of the nine values
// are taken when a slot is filled.
std::array<int, 4> PopupMoreGame::drawMultipliers(int n) {
    std::array<int, 4> multipliers{n, 0, 0, 0};
    for (size_t i = 1; i < multipliers.size(); ++i) {
        int k = 0;
        do {
            k = Lib::randomValueBetween(1, 9);
        } while (containsBefore(multipliers, i, k));
        multipliers[i] = k;
    }
    // Without this shuffle the right answer would sit on the leftmost button each time. The walk
    // goes down from the last slot and swaps it with one picked from 0 to i.
    for (int i = static_cast<int>(multipliers.size()) - 1; i > 0; --i)
        std::swap(multipliers[static_cast<size_t>(i)], multipliers[static_cast<size_t>(Lib::randomValueBetween(0, i))]);
    return multipliers;
}

// The right answer comes from the same n that goes into the multipliers, and these hold no
// duplicates, so exactly one button is right: n = 7 with multipliers {2, 7, 9, 4} gives 10, 35, 45
// and 20.
void PopupMoreGame::createQuestionMoreGame() {
    const int n = Lib::randomValueBetween(1, 9);
    showNumber(n);
    right_answer_ = kFactor * n;
    multipliers_ = drawMultipliers(n);
    replaceAnswerButtons();
}

std::string PopupMoreGame::digitPicture(int digit) {
    char path[64];
    std::snprintf(path, sizeof path, "images/popupmoregame/%d.png", digit);
    return path;
}

void PopupMoreGame::showNumber(int n) {
    if (number_picture_) number_picture_->removeFromParent();
    const float s = Lib::scale_of_sprite;
    number_picture_ = Sprite::create(digitPicture(n));
    number_picture_->setScale(s);
    number_picture_->setPosition(screen_size_.width / 2 - kNumberOffsetX, screen_size_.height / 2 + kQuestionRowY * s);
    dimmer_->addChild(number_picture_, 1);
}

void PopupMoreGame::replaceAnswerButtons() {
    for (Button* button : answer_buttons_) button->removeFromParent();
    answer_buttons_.clear();
    const float s = Lib::scale_of_sprite;
    const float centreX = screen_size_.width / 2;
    for (size_t i = 0; i < multipliers_.size(); ++i) {
        Button* button = Button::create(kAnswerButton, kAnswerButton);
        answer_buttons_.push_back(button);
    }
    // The places depend on a button's width, so the buttons are created in one pass and placed in
    // a second. With w = 100 and a scale of 1 the centres lie at -162, -55, 55 and 162 from the
    // middle, which leaves gaps of 7, 10 and 7.
    const float w = answer_buttons_.front()->getContentSize().width;
    const float xs[] = {centreX - (1.5f * w + 12) * s, centreX - (0.5f * w + 5) * s, centreX + (0.5f * w + 5) * s,
                        centreX + (1.5f * w + 12) * s};
    for (size_t i = 0; i < answer_buttons_.size(); ++i) {
        Button* button = answer_buttons_[i];
        const int value = kFactor * multipliers_[i];
        button->setScale(s);
        button->setPosition(Vec2(xs[i], screen_size_.height / 2 + kAnswerRowY * s));
        insertNumberToButton(button, value);
        button->addTouchEventListener([this, value](Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) guessNumber(value);
        });
        dimmer_->addChild(button, 1);
    }
}

Sprite* PopupMoreGame::addDigit(Button* button, int digit) {
    Sprite* picture = Sprite::create(digitPicture(digit));
    button->addChild(picture);
    return picture;
}

// Positions are in the button's own unscaled space, since the digits are its children and follow
// its scale. The answers run from 5 to 45, so two digits are enough. For 35 on a button 120 wide,
// digits 30 and 40 wide start at 25 and get the centres 40 and 75, filling 25 to 95.
void PopupMoreGame::insertNumberToButton(Button* button, int value) {
    const Size size = button->getContentSize();
    if (value > 9) {
        first_digit_ = addDigit(button, value / 10);
        second_digit_ = addDigit(button, value % 10);
        const float a = first_digit_->getContentSize().width;
        const float b = second_digit_->getContentSize().width;
        const float left = (size.width - (a + b)) / 2;
        first_digit_->setPosition(left + a / 2, size.height / 2);
        second_digit_->setPosition(left + a + b / 2, size.height / 2);
        return;
    }
    first_digit_ = addDigit(button, value);
    second_digit_ = nullptr;
    first_digit_->setPosition(size.width / 2, size.height / 2);
}

// A wrong value replaces the question and sends no event. For a right one the home screen is asked
// to close the popup before the listeners of CHOOSE_RIGHT are told, and the event goes out whether
// or not the parent is a HomeScene.
void PopupMoreGame::guessNumber(int value) {
    if (value != right_answer_) {
        createQuestionMoreGame();
        return;
    }
    closePopupMoreGame();
    getEventDispatcher()->dispatchCustomEvent(CHOOSE_RIGHT, nullptr);
}

// Only the home screen owns this popup; under any other parent the call is
// dropped.
void PopupMoreGame::closePopupMoreGame() {
    if (auto* home = dynamic_cast<HomeScene*>(getParent())) home->closePopupMoreGame();
}
