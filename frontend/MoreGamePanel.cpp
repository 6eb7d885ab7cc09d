/*
 * Loads a list of promoted apps, drops entries with unusable names or links and apps already
 * installed, and shows up to five of the rest as pages. init() fixes the order: load, sort by
 * weight, then build, because each page keeps its index into entries_. The timer and the next and
 * back buttons move current_page_ and scroll the page view; its TURNING event lowers the shown
 * app's weight and starts its animation. A tap on a page lowers the weight further and hands over
 * the store links. Weights live in UserDefault under the app's name, and entries_ is not sorted
 * again, so new weights change the order when the next panel is created.
 */
#include "frontend/MoreGamePanel.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "base/Create.h"
#include "base/Color3B.h"
#include "base/Log.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeIn.h"
#include "core/actions/FadeOut.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "services/GameSettings.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/StoredCount.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/Layout.h"

using namespace engine;

const char* const MoreGamePanel::kListFile = "teethgameasset/moreGame720.plist";

namespace {

const char* const kTapArea = "teethgameasset/ourgame.png";
const char* const kNextButton = "teethgameasset/ourgame_next.png";
const char* const kBackButton = "teethgameasset/ourgame_back.png";
const char* const kCloseButton = "teethgameasset/moregamex.png";
const char* const kMoreGamesButton = "teethgameasset/moregameIcon.png";
const char* const kSpineFolder = "teethgameasset/Spine/";
const char* const kClickSound = "Music/click.mp3";

// These names are given to the button sprites and compared again in onButtonTouchBegan to choose
// what a press does.
const char* const kNextName = "spNext";
const char* const kBackName = "spBack";
const char* const kCloseName = "spClose";

// kPageCentre is half of kPageSize in each direction (600 / 2, 300 / 2), so the two must change
// together.
const Size kPageSize(600, 300);
const Vec2 kPageCentre(300, 150);
constexpr float kPageViewScale = 0.68f;
constexpr float kTapAreaScale = 1.2f;
constexpr int kButtonsZOrder = 100;
constexpr int kOnTopGlobalZOrder = 4;
constexpr int kMoreGamesZOrder = 20;
constexpr float kMoreGamesScale = 1.3f;
constexpr float kButtonFadeSeconds = 0.2f;
constexpr float kPulseSeconds = 0.2f;
constexpr float kBounceSeconds = 0.1f;
// A tap counts as this many showings: 10 steps of weight_step_ 2 take 20 off the weight, where one
// showing takes 2.
constexpr int kTapWeightSteps = 10;

// Fixed keys of the settings, the services and the games.
const char* const kOwnKeys[] = {
    "CHECKEXIST",     "ENABLE_SOUND",     "ENABLE_SOUND_BG", "LANGUAGE",         "GMSoundOn",
    "GMPlayPubKey",   "GMAppstorePubKey", "fanpageNameKey",  "fanpageIDKey",     "usingFullMode",
    "GMUsingAdmobVideo", "adsDuaration",  "LIMIT_ADS",       "LIMIT_ADS_DAY",    "GMADSShowNumber",
    "GMADSRewardShowNumber", "CATCHVIRUSGAME", "FLAPLYGAME", "HITVIRUSGAME",     "XAYTHAPGAME",
    "FistGuiCrocodile", "bridge_virus_game_guide",
};
// Endings of the unlock keys ("%s_fresh", ...) and of the per-item keys.
const char* const kOwnKeySuffixes[] = {
    "_teeth_new",   "_fresh",       "_glue_bandteeth", "_colorbottle", "_sticker_teeth", "_pencil",
    "_sticker_paint", "_item_char", "_toothpaste",    "_brushteeth",  "_rubber",        "_band_tooth",
    "_string_down", "_string_up",
};
const char* const kTapCounterPrefix = "CLICK_MENU_";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "com.publisher.game": two or more dot-separated words, each a letter and
// then letters, digits or underscores.
bool isApplicationId(const std::string& text) {
    // For "com.foo" the first pass ends at the dot at 3 and the second at the text's end, 7, which
    // gives two words. The loop condition is <= so that "com." still gets a pass for the empty
    // word after its dot and is refused; an empty text fails the same way.
    size_t words = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t dot = std::min(text.find('.', start), text.size());
        // dot == start means an empty word. It is tested first, so text[start] is not examined as
        // a letter when start is already at the end. The cast matters because the character
        // functions are undefined for negative char values.
        if (dot == start || !std::isalpha(static_cast<unsigned char>(text[start]))) return false;
        for (size_t i = start; i < dot; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (!std::isalnum(c) && c != '_') return false;
        }
        ++words;
        start = dot + 1;
    }
    return words >= 2;
}

// With dots, slashes and spaces refused, an accepted name can serve both as a store key and as a
// file name inside the Spine folder.
bool isPlainWord(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// A missing key gives an empty string, which then fails the name or link check in readEntry.
std::string textOf(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

// A missing number counts as 0, so an entry without "WEIGH" starts with the lowest weight.
int countOf(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : StoredCount::of(it->second);
}

}  // namespace

// The comparison must stay strict: with >= two equal weights would each come before the other,
// which breaks what the sort requires.
bool acompare(const ICON& first, const ICON& second) { return first.weight > second.weight; }

MoreGamePanel* MoreGamePanel::create() {
    return finishCreate(new (std::nothrow) MoreGamePanel(), [](MoreGamePanel* panel) { return panel->init(); });
}

MoreGamePanel::~MoreGamePanel() = default;

bool MoreGamePanel::init() {
    // manager_ must be set before the list is read, since the installed check goes through it.
    // Sorting must come before createMenu(), which stores indexes into entries_ as page tags. The
    // stable sort keeps apps of equal weight in list order.
    if (!Layer::init()) return false;
    manager_ = MivoManager::getInstance();
    dowloadIcon();
    std::stable_sort(entries_.begin(), entries_.end(), acompare);
    createMenu();
    return true;
}

// --- the list ---

bool MoreGamePanel::isGameKey(const std::string& name) {
    // App weights share one store with the game's own values, so an app named like one of those
    // keys would overwrite it. Fixed keys are compared whole, then key endings, the tap counter
    // prefix and the character names.
    for (const char* key : kOwnKeys)
        if (name == key) return true;
    for (const char* suffix : kOwnKeySuffixes)
        if (endsWith(name, suffix)) return true;
    if (startsWith(name, kTapCounterPrefix)) return true;
    // The underscore is part of the test: for a character "abc" the names "abc" and "abc_1" are
    // taken, while "abcd" stays free.
    for (const std::string& character : LIST_CHARACTER)
        if (name == character || startsWith(name, character + "_")) return true;
    return false;
}

// Both halves are needed, because the name becomes a store key for the weight and part of the
// animation's file path.
bool MoreGamePanel::isAcceptedName(const std::string& name) { return isPlainWord(name) && !isGameKey(name); }

bool MoreGamePanel::isAcceptedLink(const std::string& link) {
    const std::string prefix = GameSettings::getNonEmpty(GameSettings::kPlayAppPrefix);
    // What follows the prefix must be an application id to its very end, so a link with further
    // parameters is refused for its "&" or "=". A link without the prefix must itself be an id.
    if (startsWith(link, prefix)) return isApplicationId(link.substr(prefix.size()));
    return isApplicationId(link);
}

int MoreGamePanel::weightFor(const std::string& name, int listedWeight) const {
    UserDefault* store = UserDefault::getInstance();
    // A stored 0 is treated like no stored weight. An app whose weight has been lowered to 0
    // therefore starts again from its listed weight at the next load: listed 40, stored 0, gives
    // 40 and stores 40.
    int weight = StoredCount::read(name);
    if (weight == 0) {
        weight = listedWeight;
        store->setIntegerForKey(name, weight);
    }
    return weight;
}

bool MoreGamePanel::readEntry(const ValueMap& list, int index, ICON& entry) const {
    // Entries are looked up by their number as text, "0", "1" and so on. A number that is absent
    // is passed over without a log line.
    auto it = list.find(std::to_string(index));
    if (it == list.end()) return false;
    if (it->second.getType() != Value::Type::Map) {
        log("more game entry %d skipped: not a dictionary", index);
        return false;
    }
    const ValueMap& fields = it->second.asValueMap();
    entry.name = textOf(fields, "NAME");
    entry.url = textOf(fields, "URL");
    entry.link_android = textOf(fields, "LINK_ANDROID");
    entry.link_ios = textOf(fields, "LINK_IOS");
    if (!isAcceptedName(entry.name)) {
        log("more game entry %d skipped: its name is not a plain word or is a key of the game", index);
        return false;
    }
    if (!isAcceptedLink(entry.link_android)) {
        log("more game entry %d skipped: its Android link is not a store link", index);
        return false;
    }
    // This comes after both checks because weightFor may write to the store under the entry's
    // name; a refused name must not reach it.
    entry.weight = weightFor(entry.name, countOf(fields, "WEIGH"));
    return true;
}

void MoreGamePanel::dowloadIcon() {
    if (list_loaded_) return;
    const ValueMap list = FileUtils::getInstance()->getValueMapFromFile(kListFile);
    // Set whatever the file held, so an empty list is not read again either.
    list_loaded_ = true;
    entries_.clear();
    // The size of the dictionary bounds the numbers tried, so the keys should run from 0 without
    // gaps: with "0", "1" and "3" the loop tries 0, 1 and 2, and "3" is not reached.
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        ICON entry;
        if (!readEntry(list, i, entry)) continue;
        log("load icon: %s with weigh:%d", entry.name.c_str(), entry.weight);
        // An installed app is reported to the manager and gets no entry, though readEntry has
        // already given it a stored weight.
        if (manager_->checkAppIstalled(entry.link_android, entry.link_ios)) {
            manager_->setLogInstallMoreGame(entry.name, false);
            continue;
        }
        entries_.push_back(entry);
    }
}

// --- building ---

void MoreGamePanel::createMenu() {
    page_view_ = PageView::create();
    // With touch off the pages are not swiped by hand; they turn through scrollToPage, called for
    // the timer and the buttons.
    page_view_->setTouchEnabled(false);
    page_view_->setContentSize(kPageSize);
    // Position (0, 0) with a centred anchor puts the middle of the pages on the layer's origin,
    // and the button offsets are measured from there.
    page_view_->setPosition(Vec2(0, 0));
    page_view_->setAnchorPoint(Vec2(0.5f, 0.5f));
    page_view_->setCascadeOpacityEnabled(true);
    addChild(page_view_, 1, "pageView");
    page_view_->addEventListener([this](Ref* sender, PageView::EventType type) { pageViewEvent(sender, type); });
    page_view_->setIndicatorEnabled(false);
    page_view_->setScale(kPageViewScale);

    // Entries past the fifth stay in entries_ without a page. With no entries the count is 0 and
    // the turning methods return early.
    page_count_ = std::min(kMaxPages, static_cast<int>(entries_.size()));
    for (int i = 0; i < page_count_; ++i) addPage(i);
    page_view_->scrollToPage(current_page_);
    startAutoTurn();
    addButtons();
    addMoreGamesButton();
}

void MoreGamePanel::addPage(int index) {
    // The same index is used for the page, its tap area's tag, its icon in icons_ and its entry,
    // so pages must be added in order from 0.
    const ICON& entry = entries_[static_cast<size_t>(index)];
    Layout* page = Layout::create();
    page->setContentSize(kPageSize);
    page->setColor(Color3B(255, 0, 0));
    page->setOpacity(255);
    page_view_->insertPage(page, index);

    RadioButton* tapArea = RadioButton::create();
    tapArea->loadTextureBackGround(kTapArea);
    // The tap area is transparent and lies above the icon (z 1 over z 0): the player sees the icon
    // and touches this.
    tapArea->setOpacity(0);
    tapArea->setPosition(kPageCentre);
    tapArea->setTag(index);
    tapArea->setName(entry.name);
    tapArea->setColor(Color3B(0, 255, 0));
    tapArea->setScale(kTapAreaScale);
    tapArea->addTouchEventListener([this, tapArea](Ref*, Widget::TouchEventType type) {
        // Reacts when the finger goes down, not when it lifts.
        if (type == Widget::TouchEventType::BEGAN) onChangedRadioButtonSelect(tapArea);
    });
    page->addChild(tapArea, 1);
    tap_areas_.pushBack(tapArea);

    // For an app named "abc" this gives "teethgameasset/Spine/abc", to which ".json" and ".atlas"
    // are added, so the files must carry the app's listed name.
    const std::string stem = kSpineFolder + entry.name;
    SkeletonAnimation* icon = SkeletonAnimation::createWithJsonFile(stem + ".json", stem + ".atlas", 1);
    icon->setScale(1);
    icon->setPosition(kPageCentre);
    // "idle" plays once here; runAnim later loops "action" on the page being shown.
    icon->setAnimation(0, "idle", false);
    page->addChild(icon, 0, "saGame");
    icons_.pushBack(icon);
}

Sprite* MoreGamePanel::addButton(const std::string& file, const std::string& name, float x, float y, bool onTop) {
    Sprite* button = Sprite::create(file);
    button->setName(name);
    button->setPosition(x, y);
    if (onTop) button->setGlobalZOrder(kOnTopGlobalZOrder);
    addChild(button, kButtonsZOrder);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, button](Touch* touch, Event*) { return onButtonTouchBegan(button, touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    // buttons_ holds plain pointers, and the sprites are kept alive as children of the panel. A
    // button removed from the panel must be taken out of buttons_ as well.
    buttons_.push_back(button);
    return button;
}

void MoreGamePanel::addButtons() {
    // The scaled page view is 408 by 204 (600 and 300 times 0.68), so its side edges lie at 204
    // from the centre. Next and back at 220 are centred just outside them, and close at (200, 90)
    // is near the top right corner.
    addButton(kNextButton, kNextName, 220, 0, true);
    addButton(kBackButton, kBackName, -220, 0, false);
    addButton(kCloseButton, kCloseName, 200, 90, true);
}

void MoreGamePanel::addMoreGamesButton() {
    more_games_button_ = Button::create(kMoreGamesButton);
    // The panel starts open, so this button begins as openPanel() leaves it: invisible and
    // disabled.
    more_games_button_->setOpacity(0);
    more_games_button_->setScale(kMoreGamesScale);
    more_games_button_->setEnabled(false);
    more_games_button_->setName("btnMoreGame");
    more_games_button_->setPosition(Vec2(0, 0));
    more_games_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) openPanel();
    });
    addChild(more_games_button_, kMoreGamesZOrder);
}

// --- turning ---

void MoreGamePanel::startAutoTurn() {
    // The timer is an action of the page view, so stopping the page view's actions also stops it.
    // Calling this twice without a stop between would run two timers.
    page_view_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(static_cast<float>(auto_turn_period_)), CallFunc::create([this] { turnToNextPage(); }))));
}

void MoreGamePanel::scrollToCurrentPage() { page_view_->scrollToPage(current_page_); }

// Without pages every turn is a no-op.
void MoreGamePanel::turnToNextPage() {
    if (page_count_ <= 0) return;
    // Wraps at the end: with 5 pages, 3 goes to 4 and 4 goes to 0.
    current_page_ = current_page_ < page_count_ - 1 ? current_page_ + 1 : 0;
    scrollToCurrentPage();
}

void MoreGamePanel::turnToPreviousPage() {
    if (page_count_ <= 0) return;
    // Wraps the other way: with 5 pages, page 0 goes to 4.
    current_page_ = current_page_ > 0 ? current_page_ - 1 : page_count_ - 1;
    scrollToCurrentPage();
}

bool MoreGamePanel::onButtonTouchBegan(Sprite* button, Touch* touch) {
    // Returning false leaves the touch unclaimed. enabled_ is what turns the faded buttons off
    // after closePanel(), because they stay in the scene.
    if (!enabled_ || (touch_gate_ && !touch_gate_())) return false;
    const Size size = button->getContentSize();
    // The touch is converted into the button's own coordinates, so it is compared with the
    // unscaled size and the test holds during a pulse too.
    if (!Rect(0, 0, size.width, size.height).containsPoint(button->convertToNodeSpace(touch->getLocation())))
        return false;
    Lib::playSoundOne(kClickSound);
    // Stopping its actions may cut short the fade-in of an opening panel: an
    // open panel shows its buttons whole.
    button->stopAllActions();
    button->setOpacity(255);
    button->runAction(Sequence::create(ScaleTo::create(kPulseSeconds, 0.9f), ScaleTo::create(kPulseSeconds, 1.1f),
                                       ScaleTo::create(kPulseSeconds, 1.0f)));
    const std::string& name = button->getName();
    if (name == kNextName) {
        log("NEXT");
        turnToNextPage();
    } else if (name == kBackName) {
        log("BACK");
        turnToPreviousPage();
    } else if (name == kCloseName) {
        log("CLOSE");
        closePanel();
    }
    // Restarts the timer after each accepted press, so a page reached by hand gets a full period
    // before the next automatic turn.
    page_view_->stopAllActions();
    startAutoTurn();
    return true;
}

void MoreGamePanel::closePanel() {
    more_games_button_->setEnabled(true);
    // From here the buttons and page taps are refused, even while the fade is still running.
    enabled_ = false;
    for (Sprite* button : buttons_) {
        button->runAction(ScaleTo::create(kButtonFadeSeconds, 0.5f));
        button->runAction(FadeOut::create(kButtonFadeSeconds));
    }
    page_view_->setVisible(false);
    more_games_button_->runAction(FadeIn::create(kButtonFadeSeconds));
    // Waits out the fade, then bounces twice with a second between. Each bounce ends at 1.3, the
    // button's normal kMoreGamesScale.
    more_games_button_->runAction(Sequence::create(
        DelayTime::create(kButtonFadeSeconds), ScaleTo::create(kBounceSeconds, 1.4f),
        ScaleTo::create(kBounceSeconds, 1.2f), ScaleTo::create(kBounceSeconds, 1.3f), DelayTime::create(1),
        ScaleTo::create(kBounceSeconds, 1.4f), ScaleTo::create(kBounceSeconds, 1.2f),
        ScaleTo::create(kBounceSeconds, 1.3f)));
}

// The more-games button sits over the middle of the pages: left enabled while
// invisible, it would take the taps meant for the app shown there.
void MoreGamePanel::openPanel() {
    enabled_ = true;
    more_games_button_->setEnabled(false);
    for (Sprite* button : buttons_) {
        button->runAction(ScaleTo::create(kButtonFadeSeconds, 1.0f));
        button->runAction(FadeIn::create(kButtonFadeSeconds));
    }
    page_view_->setVisible(true);
    more_games_button_->runAction(FadeOut::create(kButtonFadeSeconds));
}

void MoreGamePanel::lowerWeight(const std::string& name, int by) {
    // The result stops at 0: a weight of 1 lowered by 2 is stored as 0, not -1.
    UserDefault* store = UserDefault::getInstance();
    // A weight is at least 0 and at most the largest int, so this never wraps.
    store->setIntegerForKey(name, std::max(0, StoredCount::read(name) - by));
}

void MoreGamePanel::pageViewEvent(Ref* /*sender*/, PageView::EventType type) {
    if (type != PageView::EventType::TURNING) return;
    const long index = page_view_->getCurrentPageIndex();
    log("page = %ld", index);
    // Guards the lookup in entries_, since the page view may report an index that has no page.
    if (index < 0 || index >= page_count_) return;
    // Takes the page view's own index, so the next turn starts from the page that is really shown.
    current_page_ = static_cast<int>(index);
    const std::string name = entries_[static_cast<size_t>(index)].name;
    lowerWeight(name, weight_step_);
    runAnim(current_page_);
    HandleShowGame(name);
}

void MoreGamePanel::runAnim(int page) {
    const int count = static_cast<int>(icons_.size());
    // An index without an icon changes nothing, so the present animations go on.
    if (page < 0 || page >= count) return;
    // Resetting the others to "idle" leaves one looping icon at a time, whichever page was shown
    // before.
    for (int i = 0; i < count; ++i) {
        SkeletonAnimation* icon = icons_.at(static_cast<size_t>(i));
        if (i == page) icon->setAnimation(0, "action", true);
        else icon->setAnimation(0, "idle", false);
    }
}

void MoreGamePanel::HandleShowGame(std::string name) {
    log("HandleClickGame CALLED - GAME IS SHOWING : %s", name.c_str());
    manager_->setLogAddMoreGame(name, false);
}

// --- taps ---

void MoreGamePanel::HandleClickGame(std::string name) {
    log("HandleClickGame CALLED - CLICKED GAME : %s", name.c_str());
    manager_->setLogClickMoreGame(name, false);
}

void MoreGamePanel::onChangedRadioButtonSelect(RadioButton* button) {
    // Pages answer to enabled_ here but not to the touch gate, which only onButtonTouchBegan asks.
    if (!enabled_ || !button) return;
    const int index = button->getTag();
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    const std::string name = button->getName();
    HandleClickGame(name);
    const int weight = StoredCount::read(name);
    const ICON& entry = entries_[static_cast<size_t>(index)];
    // The links are handed over before the event goes out, so a listener that reacts at once finds
    // the action already set.
    manager_->setActionAfterParentGate(GameManager::kActionOpenStoreLink, entry.link_android, entry.link_ios);
    getEventDispatcher()->dispatchCustomEvent(EVENT_MORE_GAME_CLICK);
    // Takes 20 off and stops at 0: 35 becomes 15, and 12 becomes 0.
    UserDefault::getInstance()->setIntegerForKey(name, std::max(0, weight - kTapWeightSteps * weight_step_));
}
