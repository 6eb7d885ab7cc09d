/*
 * Builds a picker popup and runs its scrolling and unlocking. The build places widgets from one
 * another's positions and sizes, then gives the grid's cells first to open items and then to
 * locked ones. Knob and list drive each other: a drag scrolls the list, and a moving list
 * repositions the knob. An unlock takes two steps: a tap that shows a video records the pending
 * name, position and ticket, and the later payout turns them into an open name, a stored key and a
 * finished badge.
 */
#include "pieces/ItemPickerPopup.h"

#include <algorithm>

#include "base/Log.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeOut.h"
#include "core/actions/RemoveSelf.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/PickerOwner.h"
#include "pieces/VideoTicket.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

using namespace engine;

const char* const ItemPickerPopup::kClickSound = "sounds/click.mp3";

namespace {

const char* const kPanelPicture = "images/popupteethsticker/background_popup.png";
const char* const kClosePicture = "images/popupteethsticker/close_popup_button.png";
const char* const kScrollBarPicture = "images/popupteethsticker/scroll_bar_popup.png";
const char* const kKnobPicture = "images/popupteethsticker/scroll_control.png";
const char* const kCellPicture = "images/popupteethsticker/background_button.png";
const char* const kBadgeFrame = "video_unlock_button.png";
const char* const kGuideFrame = "guide.png";
const int kGuideZOrder = 100;
const float kGuidePulseTime = 0.5f;
const char* const kParticleFile = "particles/particle_ads.plist";
const char* const kParticleTexture = "particles/particle_ads.png";

const Vec2 kCloseOffset(322, 440);
const Vec2 kScrollBarOffset(316, -21);
const Vec2 kScrollViewOffset(-23, 0);
const float kKnobTopMargin = 2;
const float kKnobBottomMargin = 12;
// addTemplateCell multiplies by 0.25, which is 1 / (kColumns + 1), so the two must change
// together.
const int kColumns = 3;

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return Lib::checkStringInArray(names, name);
}

// A picture that failed to load has no width: keep scale 1 rather than
// dividing by it.
float stretchFactor(float wanted, float actual) { return actual > 0 ? wanted / actual : 1.0f; }

}  // namespace

// The order matters: the close button, bar and list are placed from the panel, the knob from the
// bar, the gap from the list and template cell, and the buttons from the cells. Cells, buttons and
// names are appended without clearing, so build runs once per picker.
bool ItemPickerPopup::build(const Setup& setup) {
    setup_ = setup;
    manager = MivoManager::getInstance();
    itemCount = static_cast<int>(setup_.masterList.size());
    addDimmer();
    addPanel();
    addCloseButton();
    addScrollBar();
    addKnob();
    addScrollView();
    addTemplateCell();
    collectOpenList();
    addCells();
    addOpenButtons();
    addLockedButtons();
    if (setup_.scrollAfterBuild) scheduleFirstScroll();
    addMemberExtras();
    scheduleUpdate();
    return true;
}

// Scheduled by build, but the shared frame has no per-frame work; a member may override it.
void ItemPickerPopup::update(float /*dt*/) {}

void ItemPickerPopup::addDimmer() {
    dimmer = PopupShade::lay(this);
    touchForBackGround();
}

void ItemPickerPopup::touchForBackGround() { PopupShade::claimTouches(dimmer, this); }

void ItemPickerPopup::addPanel() {
    const Size window = Lib::window_object;
    panel = Sprite::create(kPanelPicture);
    panel->setScale(Lib::scale_of_sprite);
    panel->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(panel);
}

void ItemPickerPopup::addCloseButton() {
    const float s = Lib::scale_of_sprite;
    closeButton = Button::create(kClosePicture, kClosePicture, kClosePicture);
    closeButton->setScale(s);
    closeButton->setPosition(panel->getPosition() + kCloseOffset * s);
    closeButton->addTouchEventListener([this](Ref*, TouchEventType type) {
        if (isTouchEnded(type)) closePopupAction();
    });
    addChild(closeButton);
}

void ItemPickerPopup::addScrollBar() {
    const float s = Lib::scale_of_sprite;
    scrollBar = Sprite::create(kScrollBarPicture);
    scrollBar->setScale(s);
    scrollBar->setPosition(panel->getPosition() + kScrollBarOffset * s);
    addChild(scrollBar);
}

void ItemPickerPopup::addKnob() {
    const double s = Lib::scale_of_sprite;
    knob = Sprite::create(kKnobPicture);
    knob->setScale(static_cast<float>(s));
    const double barY = scrollBar->getPositionY();
    const double barHeight = scrollBar->getContentSize().height;
    const double knobHeight = knob->getContentSize().height;
    // Half the knob's height is taken off each end so that it stays inside the bar. At scale 1, a
    // bar at y 400 of height 600 with a knob of height 100 gives a top of 652, a bottom of 138 and
    // a travel of 514.
    knobTop = static_cast<float>(barY + barHeight * s * 0.5 - knobHeight * s * 0.5 + kKnobTopMargin * s);
    knobBottom = static_cast<float>(barY - barHeight * s * 0.5 + knobHeight * s * 0.5 - kKnobBottomMargin * s);
    knobTravel = static_cast<float>(static_cast<double>(knobTop) - knobBottom);
    knob->setPosition(scrollBar->getPositionX(), knobTop);
    // Only the x of this copy is used later, to keep a dragged knob on the bar; its y stays at the
    // starting value.
    knobPosition = knob->getPosition();
    addChild(knob);
    touchForScrollControl();
}

void ItemPickerPopup::touchForScrollControl() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, so moves arrive only for drags that began on the knob.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        return knob->getBoundingBox().containsPoint(touch->getLocation()) && isVisible();
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { dragKnobTo(touch->getLocation().y); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, knob);
}

void ItemPickerPopup::dragKnobTo(float y) {
    knob->setPosition(knobPosition.x, y);
    if (y >= knobTop) {
        knob->setPositionY(knobTop);
    } else if (y <= knobBottom) {
        knob->setPositionY(knobBottom);
    }
    // A missing bar picture, or one too short for the knob, leaves no travel to divide by.
    if (knobTravel <= 0) return;
    // The knob's distance below its top becomes the list's percentage: with a top of 500 and a
    // travel of 400, a knob at 400 gives 25.
    scrollView->scrollToPercentVertical((knobTop - knob->getPositionY()) * 100 / knobTravel, 0, true);
}

void ItemPickerPopup::addScrollView() {
    const float s = Lib::scale_of_sprite;
    scrollView = ScrollView::create();
    scrollView->setBounceEnabled(true);
    scrollView->setDirection(ScrollView::Direction::VERTICAL);
    scrollView->setContentSize(Size(kViewWidth * s, kViewHeight * s));
    scrollView->setInnerContainerSize(Size(kViewWidth * s, setup_.innerHeight * s));
    // How far the content can move: an innerHeight of 1200 at scale 1 gives 385. It is zero or
    // negative when the content fits the view, which followList and rowsPercent both check.
    scrollDistance = s * (setup_.innerHeight - kViewHeight);
    scrollView->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    scrollView->forceDoLayout();
    scrollView->addEventListener([this](Ref*, ScrollView::EventType type) {
        if (type == ScrollView::EventType::CONTAINER_MOVED) followList();
    });
    scrollView->setScrollBarEnabled(false);
    scrollView->setPosition(panel->getPosition() + kScrollViewOffset * s);
    addChild(scrollView);
}

// The container's y is -scrollDistance at the head of the list and 0 at its end. Bouncing can
// carry it past both, so the knob is pinned there.
void ItemPickerPopup::followList() {
    const float y = scrollView->getInnerContainerPosition().y;
    if (y < -scrollDistance) {
        knob->setPositionY(knobTop);
    } else if (y > 0) {
        knob->setPositionY(knobBottom);
    } else if (scrollDistance > 0) {
        // With a scrollDistance of 400 and y at -100, p is 75, and the knob sits three quarters of
        // the way down.
        const float p = static_cast<float>((static_cast<double>(y) + scrollDistance) * 100 / scrollDistance);
        knob->setPositionY(knobTop - knobTravel * p / 100);
    }
}

void ItemPickerPopup::addTemplateCell() {
    const float s = Lib::scale_of_sprite;
    templateCell = Sprite::create(kCellPicture);
    templateCell->setScale(s);
    templateCell->setVisible(false);
    addChild(templateCell);
    const float cellWidth = templateCell->getContentSize().width;
    // Three columns leave four equal gaps, counting both edges: a view 600 wide with cells 160
    // wide gives (600 - 480) / 4 = 30.
    gap = (scrollView->getContentSize().width - kColumns * cellWidth * s) * 0.25f;
}

// Free items come first in their own order, then unlocked ones in master order. The wanted
// challenge item is opened for this build only, since its key is not written to the store.
void ItemPickerPopup::collectOpenList() {
    openList = setup_.freeItems;
    UserDefault* store = UserDefault::getInstance();
    for (const std::string& name : setup_.masterList) {
        if (contains(openList, name)) continue;
        const bool wanted = setup_.challengeMode && name == setup_.wantedName;
        if (wanted || store->getBoolForKey(unlockKey(name), false)) openList.push_back(name);
    }
}

void ItemPickerPopup::addCells() {
    const float s = Lib::scale_of_sprite;
    const float cellWidth = templateCell->getContentSize().width * s;
    const float top = setup_.innerHeight * s;
    for (int i = 0; i < itemCount; ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        workingCell = Sprite::create(kCellPicture);
        workingCell->setScale(s);
        // The y axis points up, so rows count down from the content's top. With cells of 160 and a
        // gap of 30, item 4 is in column 1, row 1: x is 80 + 60 + 160 = 300 and y is top - 270.
        workingCell->setPosition(cellWidth * 0.5f + (column + 1) * gap + column * cellWidth,
                                 top - (cellWidth * 0.5f + row * (gap + cellWidth)));
        scrollView->addChild(workingCell);
        cells.pushBack(workingCell);
    }
}

Button* ItemPickerPopup::addItemButton(const std::string& name, size_t cellIndex) {
    // There is one cell per master item, but free names missing from the master list take cells
    // too, so the last items can find none. They get no button, and the callers skip them.
    if (cellIndex >= cells.size()) {
        log("ItemPickerPopup: no cell left for %s", name.c_str());
        return nullptr;
    }
    const std::string picture = formatName(setup_.pictureFormat, name);
    Button* button = Button::create(picture, picture, picture);
    button->setScale(Lib::scale_of_sprite * setup_.itemScale);
    button->setName(name);
    button->setPosition(cells.at(cellIndex)->getPosition());
    attachTapHandler(button, name);
    scrollView->addChild(button);
    buttons.pushBack(button);
    return button;
}

void ItemPickerPopup::addOpenButtons() {
    for (const std::string& name : openList) {
        // The number of buttons so far is the next free cell. A name enters openNames only if it
        // got a button.
        if (addItemButton(name, buttons.size())) openNames.push_back(name);
    }
}

void ItemPickerPopup::addLockedButtons() {
    for (const std::string& name : setup_.masterList) {
        if (contains(openList, name)) continue;
        if (Button* button = addItemButton(name, buttons.size())) addBadge(button, name);
    }
}

void ItemPickerPopup::addBadge(Button* button, const std::string& name) {
    Sprite* badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
    // The badge inherits the button's scale, so that is divided out. With a global scale of 0.5
    // and an itemScale of 0.8 the button has 0.4, the badge gets 1.25, and it shows at 0.5.
    badge->setScale(stretchFactor(Lib::scale_of_sprite, button->getScale()));
    badge->setPosition(button->getContentSize().width + setup_.badgeOffset.x, setup_.badgeOffset.y);
    // clearVideo finds the badge by this name.
    badge->setName(name);
    button->addChild(badge);
    badges.pushBack(badge);
}

void ItemPickerPopup::scheduleFirstScroll() {
    dimmer->runAction(Sequence::create(DelayTime::create(kFirstScrollDelay),
                                       CallFunc::create([this]() { initScrollView(); })));
}

float ItemPickerPopup::rowsPercent(int rows) const {
    if (scrollDistance <= 0) return minScrollPercent;
    // Both sides carry the global scale, so it cancels out. Two rows of 193 over a distance of 772
    // give 50. The result is not capped at 100.
    return static_cast<float>(Lib::scale_of_sprite * (rows * static_cast<double>(setup_.rowPitch)) /
                              scrollDistance * 100);
}

float ItemPickerPopup::firstScrollPercent() const {
    // The first six open items never cause a scroll, and only full rows count: 11 open items leave
    // 5, which is one row. The cast comes before the subtraction because an unsigned size would
    // wrap below six.
    const int unlocked = std::max(static_cast<int>(openList.size()) - 6, 0);
    return std::max(rowsPercent(unlocked / kColumns), minScrollPercent);
}

float ItemPickerPopup::challengeScrollPercent() const {
    const int found = buttonIndex(setup_.wantedName);
    // An unknown name falls back to index 0, which gives zero rows and so minScrollPercent.
    const int k = found < static_cast<int>(buttons.size()) ? found : 0;
    const double innerHeight = scrollView->getInnerContainerSize().height;
    // The division by kColumns is a whole-number one: index 4 gives 5 / 3 = 1 row, and 193 over a
    // content height of 1930 is 10 percent.
    const double percent =
        Lib::scale_of_sprite * (((k + 1) / kColumns) * static_cast<double>(setup_.rowPitch)) / innerHeight * 100;
    return std::max(static_cast<float>(percent), minScrollPercent);
}

Sprite* ItemPickerPopup::markWantedItem(float scaleA, float scaleB) {
    Button* button = buttonNamed(setup_.wantedName);
    if (!button) return nullptr;
    Sprite* marker = Sprite::createWithSpriteFrameName(kGuideFrame);
    marker->setScale(Lib::scale_of_sprite);
    // A child is placed in the button's own unscaled space, so the raw content size gives the
    // centre.
    marker->setPosition(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f);
    button->addChild(marker, kGuideZOrder);
    marker->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(kGuidePulseTime, scaleA), ScaleTo::create(kGuidePulseTime, scaleB))));
    return marker;
}

Button* ItemPickerPopup::senderButton(Ref* sender) { return dynamic_cast<Button*>(sender); }

void ItemPickerPopup::initScrollView() {
    scrollView->scrollToPercentVertical(firstScrollPercent(), kFirstScrollTime, true);
}

// Reads openNames rather than openList, so an item unlocked since the build counts as open.
bool ItemPickerPopup::checkVideo(const std::string& name) const { return !contains(openNames, name); }

std::string ItemPickerPopup::unlockKey(const std::string& name) const {
    return formatName(setup_.keyFormat, name);
}

// The badge is left in the list, so a repeated call would play the particle and write the key
// again; completePendingUnlock prevents that by checking openNames first.
void ItemPickerPopup::clearVideo(const std::string& name) {
    auto found = std::find_if(badges.begin(), badges.end(), [&](Sprite* b) { return b->getName() == name; });
    if (found == badges.end()) return;
    createParticleAds();
    UserDefault::getInstance()->setBoolForKey(unlockKey(name), true);
    finishBadge(*found);
}

void ItemPickerPopup::finishBadge(Sprite* badge) { badge->runAction(FadeOut::create(kBadgeFadeTime)); }

void ItemPickerPopup::createParticleAds() {
    ParticleSystemQuad* particle = ParticleSystemQuad::create(kParticleFile);
    particle->setTexture(TextureCache::getInstance()->addImage(kParticleTexture));
    particle->setScale(Lib::scale_of_sprite);
    // The particle joins the same scroll view as the buttons, so the tapped button's position fits
    // unchanged and the effect scrolls with the list.
    particle->setPosition(pendingPosition);
    scrollView->addChild(particle);
    particle->runAction(Sequence::create(DelayTime::create(kParticleTime), RemoveSelf::create()));
}

void ItemPickerPopup::completePendingUnlock() {
    const std::string name = pendingName;
    // Whatever paid, the item asked for is no longer waiting: a video that
    // closed unpaid leaves nothing for a later payout.
    pendingName.clear();
    // The ticket ties the payout to this picker's own video: if another one was started later,
    // this item stays locked.
    if (!VideoTicket::isLatest(pendingTicket) || name.empty() || contains(openNames, name)) return;
    openNames.push_back(name);
    clearVideo(name);
}

bool ItemPickerPopup::serveUnlockFlag(std::initializer_list<ItemPickerPopup*> pickers) {
    if (!Lib::set_un_lock) return false;
    // The flag is shared, so it is lowered before any picker is served and one payout is handled
    // once. Each picker given is still visited, which also drops the pending names that were not
    // paid for.
    Lib::set_un_lock = false;
    for (ItemPickerPopup* picker : pickers) {
        if (picker) picker->completePendingUnlock();
    }
    return true;
}

bool ItemPickerPopup::requestUnlockVideo(Button* sender, const std::string& name) {
    PickerOwner* owner = ownerAs<PickerOwner>();
    if (!manager->isConnectedInternet()) {
        if (owner) owner->showPopupNetWork();
        return false;
    }
    // The pending fields change only once a video is shown, so a refused request leaves an earlier
    // one as it was. The sender is read without a check and must not be null.
    if (manager->showAdsToUnlockItem()) {
        pendingPosition = sender->getPosition();
        pendingName = name;
        pendingTicket = VideoTicket::take();
        return true;
    }
    if (owner) owner->showPopupFailAds();
    return false;
}

void ItemPickerPopup::logTapEvent(const std::string& format, const std::string& name) {
    lastEventName = formatName(format, name);
    manager->setLogEvent(lastEventName, "", "");
}

void ItemPickerPopup::playClick() { Lib::playSoundOne(kClickSound); }

std::string ItemPickerPopup::formatName(const std::string& format, const std::string& name) {
    std::string text = format;
    // Plain text replacement, not printf: only the first "%s" is filled, and other percent signs
    // stay. A format without one comes back unchanged, so all items would then share one key or
    // picture.
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

std::vector<std::string> ItemPickerPopup::numberedList(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    // Both ends are included; a first above last gives an empty list.
    for (int n = first; n <= last; ++n) names.push_back(stem + std::to_string(n));
    return names;
}

int ItemPickerPopup::buttonIndex(const std::string& name) const {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->getName() == name) return static_cast<int>(i);
    }
    return static_cast<int>(buttons.size());
}

Button* ItemPickerPopup::buttonNamed(const std::string& name) const {
    const size_t index = static_cast<size_t>(buttonIndex(name));
    // buttonIndex reports a missing name as the list's size, which becomes nullptr here.
    return index < buttons.size() ? buttons.at(index) : nullptr;
}
