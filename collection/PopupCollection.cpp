/*
 * Builds a twelve-page album as one layer, places its nodes in a delayed second pass, and turns a
 * tap on a stamp into a jump to another scene. Building creates the pages in character order, so
 * one index selects the page, its node group, its stamp list and its layout row. Saved progress
 * comes from UserDefault and StampLists, while the reward or challenge in progress is carried in
 * the static fields of Lib. A stamp tap fills those fields, closes the check_touch gate and asks
 * for an interstitial, whose event starts the delayed scene change. Reward and sticker-picker
 * calls are passed on with the album itself as argument.
 */
#include "collection/PopupCollection.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "collection/AlbumChallenge.h"
#include "collection/AlbumOwner.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/AlbumLayout.h"
#include "data/Constants.h"
#include "label/Label.h"
#include "platform/UserDefault.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "ui/Button.h"
#include "ui/HBox.h"
#include "ui/ScrollView.h"

#include "collection/AlbumRewards.h"
#include "collection/StampLists.h"
#include "collection/StickerPicker.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_collection.png";
const char* const kCloseButton = "images/popupteethsticker/close_popup_button.png";
const char* const kTitleBar = "images/title_bg_collection.png";
const char* const kBadge = "images/letter_logo.png";
const char* const kStickerButton = "images/sticker_button_bg.png";
const char* const kStickerListBackground = "images/sticker_list_view_bg.png";
// Gives the wallpaper sprites a texture while no main sticker is saved; they are hidden in that
// case, so this picture does not show.
const char* const kEmptyWallpaper = "images/stickerachivement/small/STRAWBERRY.png";
const char* const kNameFont = "fonts/font_en.fnt";
const char* const kCountFont = "fonts/number_stamp.fnt";
const char* const kClick = "sounds/click.mp3";
const char* const kChallengePlacement = "ads_popup_colection";
// Above the page view (50) and the frame buttons (150), yet below the gift box and big sticker
// layers, which start at 1300.
const int kDimmerZ = 1000;
// Lifts the sticker button over its page siblings, which are added at the default order or at -1,
// including the list and its backdrop.
const int kStickerButtonZ = 10;
const float kJumpDelay = 0.5f;
const float kSceneFade = 0.5f;
const float kLayoutDelay = 0.1f;
// Upper bound, roughly, on how long the active dot lags behind a swipe.
const float kDotTrackInterval = 0.25f;
const char* const kDotTrackKey = "PopupCollection_updateScene";

// Takes a reference along with the pointer, so the list entry stays valid even if the node is
// removed from its parent. Each hold must be matched by a dropAll on the same list.
template <typename T>
void hold(std::vector<T*>& list, T* node) {
    node->retain();
    list.push_back(node);
}

// Gives back the one reference per entry that hold took, then empties the list so that no released
// pointer is left in it.
template <typename T>
void dropAll(std::vector<T*>& list) {
    for (T* node : list) node->release();
    list.clear();
}

// The pattern may use one or two %s; with one, printf ignores the spare argument, which is why the
// picture helpers pass an empty b. Results longer than 255 characters are cut off, not overrun.
std::string format(const char* pattern, const std::string& a, const std::string& b) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
    return text;
}

// Save key of one stamp: character "A" and item "B" give "A_B". Changing the pattern would orphan
// progress that is already stored.
std::string stampKey(const std::string& name, const std::string& item) { return format("%s_%s", name, item); }

std::string smallSticker(const std::string& sticker) {
    return format("images/stickerachivement/small/%s.png", sticker, "");
}

std::string notYetPicture(const std::string& item) { return format("images/collectiondoneyet/%s.png", item, ""); }

std::string donePicture(const std::string& item) { return format("images/collectiondone/%s.png", item, ""); }

// At most the stickers the game has, however large the stored count.
int stickerCount(const std::string& name) { return StampLists::storedStickerCount(name); }

// Sticker slots count from 1, so a character "A" with three stickers uses "A_1" to "A_3". An unset
// slot reads as an empty string.
std::string stickerAt(const std::string& name, int n) {
    return UserDefault::getInstance()->getStringForKey(name + "_" + std::to_string(n), "");
}

// The order here must match LIST_CHARACTER and ALBUM_PAGE_LAYOUT, since the same index is used on
// all three. The index is not checked and has to be 0 to 11. The table holds pointers, so the
// lists themselves are not copied.
const std::vector<std::string>& stampList(int index_char) {
    static const std::vector<const std::vector<std::string>*> lists = {
        &LIST_STAMP_HENRY, &LIST_STAMP_VICKY, &LIST_STAMP_KAMI,  &LIST_STAMP_STONE,
        &LIST_STAMP_DINAH, &LIST_STAMP_BARRY, &LIST_STAMP_FOXY,  &LIST_STAMP_IRIS,
        &LIST_STAMP_JAMES, &LIST_STAMP_MARY,  &LIST_STAMP_PRINCESS, &LIST_STAMP_SANTA};
    return *lists[static_cast<size_t>(index_char)];
}

// Layout tables store unscaled offsets from the window centre. In a 640 by 960 window at scale
// 0.5, an offset of (100, -40) becomes (320 + 50, 480 - 20) = (370, 460).
Vec2 fromPageCentre(float dx, float dy) {
    const float s = Lib::scale_of_sprite;
    return Vec2(Lib::window_object.width / 2 + dx * s, Lib::window_object.height / 2 + dy * s);
}

// Acts on touch ended only, as every album button does.
Widget::TouchCallback onTouchEnded(std::function<void()> action) {
    return [action](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) action();
    };
}

// What a badge displays, which can differ from the stored count: the number is capped at 99, and
// is one lower while a new stamp is being presented.
struct WingChoice {
    int shown_count;
    std::string picture;  // empty: no wings
    bool flapping;
};

// The highest threshold is tested first, so the first match wins: 19 gives no wings, 20 to 49 the
// first picture, 50 to 98 the second, 99 and up the third.
std::string wingPicture(int count) {
    if (count >= 99) return "images/small_wing_3.png";
    if (count >= 50) return "images/small_wing_2.png";
    if (count >= 20) return "images/small_wing_1.png";
    return "";
}

// With award_now the badge starts from the state before the new stamp: a stored 50 shows 49 with
// the first wings, at rest. Without it, 50 shows 50 with the second wings, flapping. From 100 on
// the number stays at 99 in both cases, and award_now just keeps the wings still.
WingChoice chooseWings(int count, bool award_now) {
    if (count >= 100) return {99, "images/small_wing_3.png", !award_now};
    if (award_now) {
        // The stored count already includes the new stamp, so the previous one is count - 1. A
        // stored 20 therefore gives 19 and no wings. A stored 0 gives -1, which the caller handles
        // by hiding the badge.
        const int before = count - 1;
        return {before, wingPicture(before), false};
    }
    const std::string picture = wingPicture(count);
    return {count, picture, !picture.empty()};
}

}  // namespace

PopupCollection* PopupCollection::create() {
    return finishCreate(new (std::nothrow) PopupCollection(), [&](PopupCollection* album) {
        // The short circuit matters: build adds children and starts actions, so it runs only on a
        // node whose init succeeded.
        return album->init() && album->build();
    });
}

// The album is only destroyed once its parent has let it go.
void PopupCollection::onEnter() {
    AdsScene::onEnter();
    // The callback captures this, so it may stay registered only while the album is on stage;
    // onExit ends it.
    state_provider_.begin(getClassName(), [this](StateRegistry::Fields& f) { addState(f); });
}

// Undoes onEnter in reverse: the state callback is withdrawn before the base class leaves the
// stage.
void PopupCollection::onExit() {
    state_provider_.end();
    AdsScene::onExit();
}

// Reads the live members at the moment of the call. A kind_of_stage of 999 (kNoStage) means that
// no stamp has been chosen yet.
void PopupCollection::addState(StateRegistry::Fields& f) const {
    f.set("PopupCollection::kind_of_stage", kind_of_stage);
    f.set("PopupCollection::index_page", index_page);
    f.set("PopupCollection::index_list_view", index_list_view);
    f.set("PopupCollection::check_touch", check_touch);
    f.set("PopupCollection::jump_scheduled", jump_scheduled_);
}

// Returns the references taken through hold. Badges and sticker buttons also appear in the page
// groups, but were held just once, through list_letter_logo and list_button_sticker, so they must
// not be released there again. Other node pointers, such as the page and title labels, were never
// retained here.
PopupCollection::~PopupCollection() {
    for (AlbumPageNodes& nodes : pages_of_char) {
        dropAll(nodes.list_button);
        dropAll(nodes.list_sticker_bg);
    }
    dropAll(list_navigator);
    dropAll(list_letter_logo);
    dropAll(list_label_stamp);
    dropAll(list_bg_list_view);
    dropAll(list_list_view);
    dropAll(list_button_sticker);
}

// The managers are fetched first because the title labels need language_manager during page
// building. Page nodes get their final positions in setPositionForButton, which runs 0.1 s later,
// when all twelve pages exist.
bool PopupCollection::build() {
    manager = MivoManager::getInstance();
    language_manager = LanguageManager::getInstance();
    initAdsScene();
    buildBackgrounds();
    buildCloseButton();
    buildPageView();
    runAction(Sequence::create(DelayTime::create(kLayoutDelay), CallFunc::create([this] { setPositionForButton(); })));
    buildPageButtons();
    buildNavigators();
    // Polling is what moves the dot during a swipe, since pageViewEvent does nothing.
    schedule([this](float dt) { updateScene(dt); }, kDotTrackInterval, kDotTrackKey);
    return true;
}

// Two full-window layers: the picture at the very bottom, and a shade over everything built here.
// The shade starts both hidden and at opacity 0, so showing it takes a change to each.
void PopupCollection::buildBackgrounds() {
    sprite_background = Sprite::create(kBackground);
    WindowBackground::stretch(sprite_background);
    addChild(sprite_background, 0);
    touchForBackGround();

    sprite_background_no_touch = PopupShade::lay(this, kDimmerZ);
    sprite_background_no_touch->setVisible(false);
    sprite_background_no_touch->setOpacity(0);
    touchForBackGroundNotouch();
}

void PopupCollection::buildCloseButton() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    button_close = Button::create(kCloseButton, kCloseButton, kCloseButton);
    button_close->setScale(s);
    const Size size = button_close->getNormalTextureSize();
    // The position is the button's centre, so half of the scaled size is taken off each edge. For
    // an 80 by 80 picture at scale 0.5 in a 640 by 960 window with a top margin of 10, that gives
    // (620, 930).
    button_close->setPosition(
        Vec2(window.width - size.width * s / 2, window.height - size.height * s / 2 - Lib::margin_top));
    button_close->addTouchEventListener(onTouchEnded([this] { closePopupCollection(); }));
    addChild(button_close, z_order_button);
}

void PopupCollection::buildPageView() {
    const Size window = Lib::window_object;
    page_view = PageView::create();
    page_view->setContentSize(window);
    page_view->setAnchorPoint(Vec2(0.5f, 0.5f));
    page_view->setPosition(Vec2(window.width / 2, window.height / 2));
    // The current page index may still change while the page view settles after the finger lifts,
    // so it is read half a second later.
    page_view->addTouchEventListener(onTouchEnded([this] {
        page_view->runAction(Sequence::create(DelayTime::create(0.5f),
                                              CallFunc::create([this] { setPositionNavigatorActive(); })));
    }));
    page_view->addEventListener([this](Ref* sender, PageView::EventType type) { pageViewEvent(sender, type); });
    // Ascending order keeps page index and character index equal, and the per-page lists filled
    // along the way line up with it too.
    for (int i = 0; i < kPageCount; ++i) buildPage(i);
    addChild(page_view, z_order_page_view);
}

// Creates the nodes of one page and records them in its group. The title bar is placed at once;
// the stamps, badge, sticker button, labels, wallpaper and list wait for the layout pass.
void PopupCollection::buildPage(int index_char) {
    const Size window = Lib::window_object;
    const float s = Lib::scale_of_sprite;
    AlbumPageNodes& nodes = pageNodes(index_char);
    HBox* page = HBox::create(window);
    nodes.page = page;
    page_view->insertPage(page, index_char);

    Sprite* title = Sprite::create(kTitleBar);
    const Size bar = title->getContentSize();
    title->setScaleY(s);
    // Stretches the bar to the window width independently of its height: a 320 wide bar in a 640
    // wide window gets a factor of 2. A width of 0 would divide by zero, so the x scale is then
    // left alone.
    if (bar.width > 0) title->setScaleX(window.width / bar.width);
    title->setPosition(window.width / 2, window.height - Lib::margin_top - bar.height * s / 2);
    page->addChild(title);

    buildItemButtons(page, index_char);
    buildBadge(page, index_char);
    buildStickerButton(page, index_char);
    buildTitleLabels(page, index_char);
    createStickerForBgChar(page, index_char);
    createBgListView(page);
    createListView(page, index_char);
}

void PopupCollection::buildItemButtons(HBox* page, int index_char) {
    const float s = Lib::scale_of_sprite;
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(index_char)];
    const AlbumPageLayout& layout = ALBUM_PAGE_LAYOUT[static_cast<size_t>(index_char)];
    const std::vector<std::string>& items = stampList(index_char);
    // Stopping at the shorter of the two lists gives every created button a layout entry.
    // placePage depends on this when it indexes layout.items by button number.
    for (size_t k = 0; k < items.size() && k < layout.items.size(); ++k) {
        const std::string item = items[k];
        const std::string picture = notYetPicture(item);
        Button* button = Button::create(picture, picture, picture);
        button->setName(item);
        if (checkStampDone(index_char, item)) setTextureForButton(button, item);
        button->setScale(s * layout.items[k].scale);
        button->setRotation(layout.items[k].rotation);
        // The listener outlives this loop, so it keeps its own copies of name and item. The
        // challenge is looked up at tap time; an unknown item is logged and leaves the touch gate
        // open.
        button->addTouchEventListener(onTouchEnded([this, name, item] {
            AlbumChallenge challenge;
            if (!AlbumChallenge::forItem(item, challenge)) {
                log("PopupCollection: %s is no collection item", item.c_str());
                return;
            }
            actionAchivement(name, challenge.target_stage, challenge.item_kind, item, challenge.compare_value,
                             challenge.problem_kind, challenge.special_kind);
        }));
        page->addChild(button);
        hold(pageNodes(index_char).list_button, button);
    }
}

void PopupCollection::buildBadge(HBox* page, int index_char) {
    Sprite* badge = Sprite::create(kBadge);
    badge->setRotation(ALBUM_PAGE_LAYOUT[static_cast<size_t>(index_char)].badge.rotation);
    badge->setScale(Lib::scale_of_sprite);
    page->addChild(badge);
    pageNodes(index_char).letter_logo = badge;
    // The page group and the list share this sprite, and the single reference belongs to the list.
    hold(list_letter_logo, badge);
}

void PopupCollection::buildStickerButton(HBox* page, int index_char) {
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(index_char)];
    Button* button = Button::create(kStickerButton, "", "");
    button->setName(name);
    setShowButtonListView(button, name, index_char);
    button->setScale(Lib::scale_of_sprite);
    button->addTouchEventListener(onTouchEnded([this, name] { showListSticker(name); }));
    page->addChild(button, kStickerButtonZ);
    pageNodes(index_char).button_sticker = button;
    hold(list_button_sticker, button);
    // One entry per page, appended in build order, so entry i belongs to page i. All start as
    // false, matching the lists, which are created hidden.
    list_check_list_view.push_back(false);
}

// The two labels are anchored at their outer edges, the name at its left and the caption at its
// right. setPositionForLabelCollection relies on that to centre the pair. The colour fields are
// narrowed to a byte, so they must stay within 0 to 255.
void PopupCollection::buildTitleLabels(HBox* page, int index_char) {
    const float s = Lib::scale_of_sprite;
    const int width = static_cast<int>(Lib::window_object.width);
    const Color3B colour(static_cast<uint8_t>(color_label_r), static_cast<uint8_t>(color_label_g),
                         static_cast<uint8_t>(color_label_b));
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(index_char)];

    Label* label_name = Label::createWithBMFont(kNameFont, name + " -", TextHAlignment::CENTER, width);
    label_name->setScale(s);
    label_name->setColor(colour);
    label_name->setAnchorPoint(Vec2(0, 0.5f));
    page->addChild(label_name);

    Label* label_collection = Label::createWithBMFont(
        Lib::string_for_font_language, language_manager->getStringForKey("COLLECTION"), TextHAlignment::CENTER, width);
    label_collection->setScale(s);
    label_collection->setColor(colour);
    label_collection->setAnchorPoint(Vec2(1, 0.5f));
    page->addChild(label_collection);

    pageNodes(index_char).label_name = label_name;
    pageNodes(index_char).label_collection = label_collection;
}

// The arrows sit 285 scaled units either side of the centre, at the same height as the dots
// between them.
void PopupCollection::buildPageButtons() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const float y = DesignSize::y(63);
    button_prev = Button::create("prev_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    button_prev->setScale(s);
    button_prev->setPosition(Vec2(window.width / 2 - 285 * s, y));
    button_prev->addTouchEventListener(onTouchEnded([this] { prevPageviewCollection(); }));
    addChild(button_prev, z_order_button);

    button_next = Button::create("next_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    button_next->setScale(s);
    button_next->setPosition(Vec2(window.width / 2 + 285 * s, y));
    button_next->addTouchEventListener(onTouchEnded([this] { nextPageviewCollection(); }));
    addChild(button_next, z_order_button);
}

void PopupCollection::buildNavigators() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const float y = DesignSize::y(63);
    for (size_t k = 0; k < LIST_CHARACTER.size(); ++k) {
        Sprite* dot = Sprite::createWithSpriteFrameName("navigator.png");
        const float w = dot->getContentSize().width;
        dot->setScale(s);
        // The first dot is 233 scaled units left of the centre, and each next one follows after a
        // dot width plus 7. With a width of 33, scale 1 and a 640 wide window, the dots stand at
        // 87, 127, 167 and so on.
        dot->setPosition(window.width / 2 - 233 * s + s * (w + 7) * static_cast<float>(k), y);
        addChild(dot, z_order_button);
        hold(list_navigator, dot);
    }
    navigator_active = Sprite::createWithSpriteFrameName("navigator_active.png");
    navigator_active->setScale(s);
    // Starts on the first page's dot, which requires LIST_CHARACTER to have at least one entry.
    navigator_active->setPosition(list_navigator.front()->getPosition());
    addChild(navigator_active, z_order_button);
}

// --- what a page shows ---

bool PopupCollection::checkStampDone(int index_char, const std::string& item) const {
    if (index_char < 0 || index_char >= static_cast<int>(LIST_CHARACTER.size())) return false;
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(index_char)];
    if (!UserDefault::getInstance()->getBoolForKey(stampKey(name, item), false)) return false;
    // Which field names the stamp being awarded depends on whether a challenge is running.
    const std::string& awarded = Lib::is_achivement ? Lib::string_check_name_tool : Lib::string_key_stamp;
    // A stamp that is already saved but not yet presented counts as not done, so the page opens
    // with its old picture. The exception applies just to that item on that character's page, and
    // ends once Lib::check_done_stamp is set.
    return !(item == awarded && index_char == Lib::index_of_char && !Lib::check_done_stamp);
}

// All three button states get the same picture, loaded as a file and not as a sprite frame, so
// pressing does not bring back the old look.
void PopupCollection::setTextureForButton(Button* button, const std::string& item) {
    const std::string picture = donePicture(item);
    button->loadTextures(picture, picture, picture, Widget::TextureResType::LOCAL);
}

// The button shows the character's first sticker, slot 1. With no stickers it is hidden and gets
// no icon at all.
void PopupCollection::setShowButtonListView(Button* button, const std::string& name, int index_char) {
    const int count = stickerCount(name);
    if (count == 0) {
        button->setVisible(false);
        return;
    }
    Sprite* sticker = Sprite::create(smallSticker(stickerAt(name, 1)));
    const Size size = button->getContentSize();
    sticker->setPosition(size.width / 2, size.height / 2);
    button->addChild(sticker);
    // If the only sticker belongs to an achievement just finished for this character, the button
    // stays hidden for now. Its icon is already attached, so making it visible is enough. With two
    // or more stickers it is shown straight away.
    if (count == 1 && index_char == Lib::index_of_char && Lib::is_done_achivement) button->setVisible(false);
}

void PopupCollection::createStickerForBgChar(HBox* page, int index_char) {
    const Size window = Lib::window_object;
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(index_char)];
    const std::string main = UserDefault::getInstance()->getStringForKey(name + "_MAIN_STICKER", "");
    // The scroll view serves as a still container: touch is off and the inner area equals the
    // view, so there is nothing to scroll.
    ScrollView* wallpaper = ScrollView::create();
    wallpaper->setBounceEnabled(true);
    wallpaper->setTouchEnabled(false);
    wallpaper->setDirection(ScrollView::Direction::VERTICAL);
    wallpaper->setContentSize(window);
    wallpaper->setInnerContainerSize(window);
    wallpaper->setAnchorPoint(Vec2(0.5f, 0.5f));
    wallpaper->doLayout();
    wallpaper->setScrollBarEnabled(false);
    wallpaper->setPosition(Vec2(window.width / 2, window.height / 2));
    for (int k = 0; k < kWallpaperCount; ++k) {
        // The full set of sprites is made even without a main sticker, just hidden, so the layout
        // pass always has the same number to place.
        Sprite* sticker = Sprite::create(main.empty() ? std::string(kEmptyWallpaper) : smallSticker(main));
        if (main.empty()) sticker->setVisible(false);
        sticker->setScale(Lib::scale_of_sprite);
        wallpaper->addChild(sticker, -1);
        hold(pageNodes(index_char).list_sticker_bg, sticker);
    }
    page->addChild(wallpaper, -1);
}

// Backdrops are held in page order, so the entry number in list_bg_list_view is the page index.
// The first one is placed by placePage and the others copy it.
void PopupCollection::createBgListView(HBox* page) {
    Sprite* backdrop = Sprite::create(kStickerListBackground);
    backdrop->setVisible(false);
    backdrop->setScale(Lib::scale_of_sprite);
    page->addChild(backdrop);
    hold(list_bg_list_view, backdrop);
}

void PopupCollection::createListView(HBox* page, int index_char) {
    const float s = Lib::scale_of_sprite;
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(index_char)];
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setVisible(false);
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->setTouchEnabled(true);
    list->setBounceEnabled(true);
    list->setContentSize(Size(90 * s, 312 * s));
    list->addEventListener([this](Ref* sender, ListView::EventType type) { selectedItemEvent(sender, type); });
    list->doLayout();
    list->setScrollBarEnabled(false);
    list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    // Held on every page, even when the character has no stickers, so that list_list_view keeps
    // one entry per page index.
    hold(list_list_view, list);

    const int count = stickerCount(name);
    // Sum of unscaled heights for the margin formula below. That formula divides by count - 1, so
    // a single sticker takes the zero margin instead, and an empty list sets none.
    float heights = 0;
    for (int k = 1; k <= count; ++k) {
        const std::string sticker = stickerAt(name, k);
        Button* item = Button::create(kStickerButton, kStickerButton, kStickerButton);
        // Tag and name keep the character index and the sticker key on the item itself.
        item->setTag(index_char);
        item->setScale(s);
        item->setName(sticker);
        Sprite* picture = Sprite::create(smallSticker(sticker));
        const Size size = item->getContentSize();
        picture->setPosition(size.width / 2, size.height / 2);
        item->addChild(picture);
        list->pushBackCustomItem(item);
        heights += size.height;
    }
    // The list lays its buttons out by their unscaled heights while they are
    // drawn scaled by s; the margin makes the drawn gap 13 design pixels.
    if (count == 1) list->setItemsMargin(0);
    else if (count > 1) list->setItemsMargin(13 * s - (heights - heights * s) / static_cast<float>(count - 1));
    page->addChild(list);
}

// --- the layout pass ---

void PopupCollection::setPositionForButton() {
    // Page 0 must be placed first: the others copy its sticker button's position and take the
    // height of their title labels from it.
    for (int i = 0; i < kPageCount; ++i) placePage(i);
    const Vec2 backdrop = list_bg_list_view.front()->getPosition();
    const Vec2 list = list_list_view.front()->getPosition();
    // The pages share one size, so the first page's backdrop and list positions suit the rest.
    // placePage has set them by this point.
    for (size_t i = 1; i < list_bg_list_view.size(); ++i) list_bg_list_view[i]->setPosition(backdrop);
    for (size_t i = 1; i < list_list_view.size(); ++i) list_list_view[i]->setPosition(list);
}

// Must run once per page, because setActionForLetterLogo attaches new wings and a new label to the
// badge on each call.
void PopupCollection::placePage(int index_char) {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    AlbumPageNodes& nodes = pageNodes(index_char);
    const AlbumPageLayout& layout = ALBUM_PAGE_LAYOUT[static_cast<size_t>(index_char)];
    for (size_t k = 0; k < nodes.list_button.size(); ++k)
        nodes.list_button[k]->setPosition(fromPageCentre(layout.items[k].dx, layout.items[k].dy));
    nodes.letter_logo->setPosition(fromPageCentre(layout.badge.dx, layout.badge.dy));
    setActionForLetterLogo(nodes.letter_logo, LIST_CHARACTER[static_cast<size_t>(index_char)]);

    Button* henry = pageNodes(0).button_sticker;
    if (index_char == 0) {
        const Size size = henry->getNormalTextureSize();
        // Ten scaled units from the left and three below the top margin, measured to the button's
        // edges. For an 80 by 80 picture at scale 0.5, no margin and a height of 960, the centre
        // is (25, 938.5); the backdrop then lands at y 842.5 and the list at 831.
        const Vec2 at(10 * s + size.width * s / 2, window.height - Lib::margin_top - (size.height / 2 + 3) * s);
        henry->setPosition(at);
        list_bg_list_view.front()->setPosition(Vec2(at.x, at.y - 192 * s));
        list_list_view.front()->setPosition(Vec2(at.x, at.y - 215 * s));
    } else {
        nodes.button_sticker->setPosition(henry->getPosition());
    }
    setPositionStickerForBgChar(nodes.list_sticker_bg);
    setPositionForLabelCollection(nodes.label_name, nodes.label_collection);
}

void PopupCollection::setActionForLetterLogo(Sprite* badge, const std::string& name) {
    const int index = Lib::returnIndexString(LIST_CHARACTER, name);
    const int count = StampLists::storedCount(name + "_STAMP");
    // The check returns false while a special stamp is being presented for this character, hence
    // the negation.
    const bool award_now = !checkActionForLetterLogo(index);
    if (count == 0) badge->setVisible(false);
    const WingChoice wings = chooseWings(count, award_now);
    // On the very first special stamp the previous count is 0, so the badge stays hidden at first
    // instead of showing a zero.
    if (award_now && wings.shown_count <= 0) badge->setVisible(false);

    const Size size = badge->getContentSize();
    if (!wings.picture.empty()) {
        Sprite* left = Sprite::create(wings.picture);
        // A sprite rotates and scales about its anchor, so this one sits near the wing's inner
        // edge, where it meets the badge. The right wing is the mirror image: flipped, with 1 -
        // 0.851 as its x anchor. On a badge 200 wide the wings attach at about 13.6 and 186.4.
        left->setAnchorPoint(Vec2(0.851f, 0.2857f));
        left->setTag(0);
        left->setPosition(0.068f * size.width, 0.5f * size.height);
        badge->addChild(left);
        Sprite* right = Sprite::create(wings.picture);
        right->setFlippedX(true);
        right->setAnchorPoint(Vec2(0.1489f, 0.2857f));
        right->setTag(1);
        right->setPosition(0.9319f * size.width, 0.5f * size.height);
        badge->addChild(right);
        // Wings at rest during a presentation are still created and tagged 0 and 1, but no
        // animation is started on them here.
        if (wings.flapping) actionForLetterLogo(badge, left, right);
    }
    Label* label = Label::createWithBMFont(kCountFont, std::to_string(wings.shown_count), TextHAlignment::LEFT);
    label->setPosition(0.5f * size.width, 0.8f * size.height);
    label->setTag(2);
    badge->addChild(label);
    // A hidden badge gets its label as well, so list_label_stamp keeps one entry per page, in page
    // order.
    hold(list_label_stamp, label);
}

// Works on its own copy of the list and retains the sprites meanwhile, so they survive any change
// to the album's list. Both loops must cover the same sprites to keep the reference counts
// balanced. Sprites beyond the layout table keep their position.
void PopupCollection::setPositionStickerForBgChar(std::vector<Sprite*> sprites) {
    for (Sprite* sprite : sprites) sprite->retain();
    for (size_t k = 0; k < sprites.size() && k < ALBUM_WALLPAPER_LAYOUT.size(); ++k) {
        const AlbumWallpaperSlot& slot = ALBUM_WALLPAPER_LAYOUT[k];
        sprites[k]->setPosition(fromPageCentre(slot.dx, slot.dy));
        // Slots without a rotation leave the sprite's current angle as it is.
        if (slot.rotates) sprites[k]->setRotation(slot.rotation);
    }
    for (Sprite* sprite : sprites) sprite->release();
}

void PopupCollection::setPositionForLabelCollection(Label* name, Label* collection) {
    const float s = Lib::scale_of_sprite;
    const float half = Lib::window_object.width / 2;
    // Centres both labels as one line with a gap of 18 scaled units. With widths 100 and 200,
    // scale 0.5 and a 640 wide window, t is 159: the name runs from 240.5 to 290.5 and the caption
    // from 299.5 to 399.5, leaving a gap of 9.
    const float t = (name->getContentSize().width + collection->getContentSize().width) * s + 18 * s;
    // Needs page 0's sticker button in place already, which the page order of the layout pass
    // provides.
    const float y = pageNodes(0).button_sticker->getPositionY();
    name->setPosition(half - t / 2, y);
    float collection_y = y;
    // Just the caption is lowered, as it is the translated label in the language's own font; the
    // name uses the fixed font.
    if (Lib::string_language == "tr") collection_y = y - 8 * s;
    else if (Lib::string_language == "cn") collection_y = y - 13 * s;
    collection->setPosition(half + t / 2, collection_y);
}

// --- navigation ---

void PopupCollection::scrollToPage(int index) {
    // Stored at once, while the scroll reads it 0.01 s later. If two requests come in that window,
    // both scrolls go to the later page.
    index_page = index;
    page_view->runAction(Sequence::create(DelayTime::create(0.01f), CallFunc::create([this] { actionScroll(); })));
}

void PopupCollection::actionScroll() { page_view->scrollToPage(index_page, 0); }

// Brings index_page in line after a swipe, so the arrows continue from the page on view. The range
// check keeps the dot where it is when the page view reports an index without a dot.
void PopupCollection::setPositionNavigatorActive() {
    index_page = static_cast<int>(page_view->getCurrentPageIndex());
    if (index_page >= 0 && index_page < static_cast<int>(list_navigator.size()))
        navigator_active->setPosition(list_navigator[static_cast<size_t>(index_page)]->getPosition());
}

// Moves the dot and nothing else; index_page, from which the arrows count, is left unchanged. A
// negative page index is treated as page 0.
void PopupCollection::updateScene(float /*dt*/) {
    const long page = std::max(page_view->getCurrentPageIndex(), 0L);
    if (page < static_cast<long>(list_navigator.size()))
        navigator_active->setPosition(list_navigator[static_cast<size_t>(page)]->getPosition());
}

void PopupCollection::prevPageviewCollection() {
    if (!check_touch) return;
    manager->setLogEvent("PopupCollection_prev_pageview_btn_click", "", "");
    Lib::playSoundOne(kClick);
    // Wraps around: from page 0 the twelve dots give 12 - 1 = 11. A negative index takes the same
    // route.
    turnToPage(index_page <= 0 ? static_cast<int>(list_navigator.size()) - 1 : index_page - 1);
}

void PopupCollection::nextPageviewCollection() {
    if (!check_touch) return;
    manager->setLogEvent("PopupCollection_next_pageview_btn_click", "", "");
    Lib::playSoundOne(kClick);
    const int next = index_page + 1;
    // From page 11, next is 12, which equals the number of dots, so the album returns to page 0.
    turnToPage(next >= static_cast<int>(list_navigator.size()) ? 0 : next);
}

// index_page names the target before the animated scroll gets there, so a quick second tap counts
// from the target: two taps on next from page 3 lead to page 5.
void PopupCollection::turnToPage(int index) {
    index_page = index;
    page_view->scrollToPage(index_page);
}

// The album does not remove itself but asks its parent to. Under any scene other than the two
// listed, or with a parent that is no AlbumOwner, the click sounds and the album stays open.
void PopupCollection::closePopupCollection() {
    if (!check_touch) return;
    Lib::playSoundOne(kClick);
    if (Lib::id_scene != SceneId::SnapshotTeeth && Lib::id_scene != SceneId::ChooseChar) return;
    // Stays the last statement, because the owner may let go of the album during this call.
    if (auto* owner = dynamic_cast<AlbumOwner*>(getParent())) owner->closePopupCollection();
}

void PopupCollection::touchForBackGround() { PopupShade::claimTouches(sprite_background, this); }

// The reward presentation shows this shade on its own, over a shown album.
void PopupCollection::touchForBackGroundNotouch() {
    PopupShade::claimTouches(sprite_background_no_touch, sprite_background_no_touch);
}

// Does nothing by design of the flow here: page changes are picked up by the touch-ended listener
// and by the polling in updateScene.
void PopupCollection::pageViewEvent(Ref* /*sender*/, PageView::EventType /*type*/) {}

// --- challenges ---

// Everything the hook reads is written before the request: with no ad the
// interstitial event arrives inside it.
void PopupCollection::actionAchivement(std::string character, int target_stage, int item_kind, std::string item_key,
                                       std::string compare_value, int problem_kind, int special_kind) {
    if (!check_touch) return;
    // Closes the gate for other stamps, the arrows and the close button, so that a second tap
    // cannot overwrite the Lib fields before the scene changes.
    check_touch = false;
    Lib::is_playing_game = false;
    Lib::playSoundOne(kClick);
    Lib::is_achivement = true;
    Lib::index_of_char = Lib::returnIndexString(LIST_CHARACTER, character);
    Lib::kind_of_tool = item_kind;
    Lib::string_check_name_tool = item_key;
    Lib::id_tool = problem_kind;
    Lib::kind_of_special = special_kind;
    // Kinds 2 to 6 each have their own comparison field. Any other kind leaves all five untouched,
    // so they may still hold values from an earlier challenge.
    switch (special_kind) {
        case 2: Lib::string_compare_brush = compare_value; break;
        case 3: Lib::string_compare_toothpaste = compare_value; break;
        case 4: Lib::string_compare_fresh = compare_value; break;
        case 5: Lib::string_compare_glue = compare_value; break;
        case 6: Lib::string_compare_brace = compare_value; break;
        default: break;
    }
    // This marks a jump as pending for onAdmobInterstitialEvent, so it has to be set before the
    // request on the next line.
    kind_of_stage = target_stage;
    manager->showInterstial(kChallengePlacement);
}

void PopupCollection::onAdmobInterstitialEvent(EventCustom* /*event*/) {
    // Any stage outside this inclusive range schedules nothing, and the event then just turns the
    // sound back on.
    const bool pending = kind_of_stage >= AlbumChallenge::kBrushing && kind_of_stage <= AlbumChallenge::kBraces;
    if (pending && !jump_scheduled_) {
        // kind_of_stage keeps its value after the event, so this flag alone stops a later event
        // from scheduling another jump.
        jump_scheduled_ = true;
        const int stage = kind_of_stage;
        runAction(Sequence::create(DelayTime::create(kJumpDelay), CallFunc::create([stage] {
            // The album goes with the scenes it replaces, so nothing of it is used here.
            PopupCollection::goToStage(stage);
        })));
    }
    AdsScene::turnOnSound();
}

void PopupCollection::goToStage(int stage) {
    // The default for every stage other than brushing and treatment.
    SceneId next = SceneId::XRayBandTeeth;
    switch (stage) {
        case AlbumChallenge::kBrushing: next = SceneId::ChooseToothpaste; break;
        case AlbumChallenge::kTreatment: next = SceneId::TreatmentTeeth; break;
        default: break;
    }
    SceneRouter::popToRootThenReplace(next, SceneTransition::fade(kSceneFade));
}

// --- reward presentation and sticker picker: forwarded ---

bool PopupCollection::checkActionForLetterLogo(int index) {
    // All four conditions must hold for a false result; one mismatch, such as another character's
    // index, gives true. The layout pass reads this 0.1 s after building, so the Lib flags must
    // keep their values until then.
    return !(!Lib::is_achivement && Lib::is_done_achivement && Lib::check_stamp_special &&
             Lib::index_of_char == index);
}

// The forwards hand over the whole album, whose node pointers and lists are public for this
// purpose. Renaming or reordering those members affects AlbumRewards and StickerPicker as well.
void PopupCollection::createCongratulationSticker() { AlbumRewards::createCongratulationSticker(*this); }
void PopupCollection::actionCreateStickerAchivement() { AlbumRewards::actionCreateStickerAchivement(*this); }
void PopupCollection::showStickerFromBox() { AlbumRewards::showStickerFromBox(*this); }
void PopupCollection::moveForSticker() { AlbumRewards::moveForSticker(*this); }
void PopupCollection::setShowStickerButton() { AlbumRewards::setShowStickerButton(*this); }
void PopupCollection::actionStampDone() { AlbumRewards::actionStampDone(*this); }
void PopupCollection::showEffectStamp() { AlbumRewards::showEffectStamp(*this); }
void PopupCollection::changeTextureForButton() { AlbumRewards::changeTextureForButton(*this); }
void PopupCollection::hideBackgroundNoTouch() { AlbumRewards::hideBackgroundNoTouch(*this); }
void PopupCollection::configStamp(const std::string& key) { AlbumRewards::configStamp(*this, key); }
// Called from setActionForLetterLogo after both wings have been added to the badge, and skipped
// when there are no wings or a new stamp is being presented.
void PopupCollection::actionForLetterLogo(Sprite* badge, Sprite* left_wing, Sprite* right_wing) {
    AlbumRewards::actionForLetterLogo(*this, badge, left_wing, right_wing);
}

// The name comes from the listener on the page's sticker button, so it is the character's key and
// not a sticker's.
void PopupCollection::showListSticker(const std::string& name) { StickerPicker::showListSticker(*this, name); }
void PopupCollection::scrollOfListview() { StickerPicker::scrollOfListview(*this); }
void PopupCollection::setPositionForListviewButton(ListView* list) {
    StickerPicker::setPositionForListviewButton(*this, list);
}
// Every page's list reports here, so the handler must tell from its arguments which list and item
// were meant.
void PopupCollection::selectedItemEvent(Ref* sender, ListView::EventType type) {
    StickerPicker::selectedItemEvent(*this, sender, type);
}
// Takes no album on the way through: the caller decides which page's wallpaper changes by the
// sprites it passes.
void PopupCollection::changeBgTextureSticker(const std::vector<Sprite*>& sprites, const std::string& sticker_name) {
    StickerPicker::changeBgTextureSticker(sprites, sticker_name);
}
