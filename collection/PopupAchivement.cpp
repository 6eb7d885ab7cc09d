/*
 * Builds a paged board of character buttons, draws each character's earned stamps on its button,
 * and passes taps on to the scene that holds the board. create runs init and then build, which
 * makes everything in one go; the buttons get their places slightly later through a delayed
 * callback. Page turns come from the arrow buttons, from swipes reported by the page view, or from
 * scrollToPage, and all of them meet in current_page_. Closing and choosing a character depend on
 * Lib::id_scene and reach the parent through its AchievementOwner interface.
 */
#include "collection/PopupAchivement.h"

#include <algorithm>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "collection/AchievementOwner.h"
#include "collection/StampLists.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/UserDefault.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/PopupShade.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "ui/Button.h"
#include "ui/HBox.h"


using namespace engine;

namespace {

const char* const kBackground = "images/bg_choose_toothpaste.png";
const char* const kCupEffect = "images/cup_effect.png";
const char* const kCup = "images/cup.png";
const char* const kParticle = "particles/particle_achievements.plist";
const char* const kParticleTexture = "particles/particle_achievements.png";
const char* const kParticleAdditive = "particles/particle_achievements2.plist";
const char* const kParticleAdditiveTexture = "particles/particle_achievements2.png";
const char* const kBackFrame = "back_button.png";
const char* const kPrevFrame = "prev_toothpaste_button.png";
const char* const kNextFrame = "next_toothpaste_button.png";
const char* const kDotFrame = "navigator.png";
const char* const kActiveDotFrame = "navigator_active.png";
const char* const kBadgeGlow = "images/achivement_effect2.png";
const char* const kBadgeCup = "images/achivement_cup.png";
const char* const kClick = "sounds/click.mp3";

const float kTileFadeSeconds = 1.0f;
const float kLayoutDelay = 0.01f;
const float kScrollDelay = 0.01f;
const float kCupPulseSeconds = 0.5f;
const float kCupTurnSeconds = 2.0f;
const float kCupPulseScale = 1.2f;
// Button grid, in the page's own coordinates.
const float kColumnGap = 24;
// Both row heights are design values and go through DesignSize::y before use.
const float kUpperRowY = 780;
const float kLowerRowY = 345;
// Marks and badge, in a character button's own (unscaled) coordinates.
const float kMarksPerRow = 5;
const float kUpperMarkY = 68;
const float kLowerMarkY = 35;
const float kMarkGap = 7;
const Vec2 kBadgePlace(184, 127);
const float kBadgeCupRotation = 10;

// The character's name is also its picture's file name: "SANTA" gives
// images/popupachivement/SANTA.png. The same name goes into the stamp keys, so renaming a
// character affects both.
std::string characterPicture(const std::string& name) { return "images/popupachivement/" + name + ".png"; }

// Acts on touch ended only, as every board button does.
Widget::TouchCallback onTouchEnded(std::function<void()> action) {
    // The listener keeps its own copy of the action. The actions passed in this code capture the
    // board by plain pointer, so the buttons must not outlive it.
    return [action](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) action();
    };
}

// The owner that holds the board, or a logged drop when the parent is none.
template <typename Call>
void callOwner(Node* parent, Call call) {
    // The cast goes sideways from Node to an interface that the scene class also implements. A
    // null parent gives null here too and ends in the log line below.
    if (auto* owner = dynamic_cast<AchievementOwner*>(parent)) {
        call(*owner);
        return;
    }
    log("PopupAchivement: scene id %d: the parent is not that scene, call dropped", toInt(Lib::id_scene));
}

// Returns nullptr when the plist yields no particle system, so callers have to check the result.
ParticleSystemQuad* makeParticles(const char* plist, const char* texture) {
    ParticleSystemQuad* particle = ParticleSystemQuad::create(plist);
    if (!particle) {
        log("PopupAchivement: no particles from %s", plist);
        return nullptr;
    }
    particle->setTexture(TextureCache::getInstance()->addImage(texture));
    return particle;
}

}  // namespace

PopupAchivement* PopupAchivement::create() {
    return finishCreate(new (std::nothrow) PopupAchivement(), [&](PopupAchivement* board) {
        // build adds children to the layer, so it waits until init has succeeded.
        if (!board->init()) return false;
        board->build();
        return true;
    });
}

// The page dots go with their list.
void PopupAchivement::onEnter() {
    Layer::onEnter();
    // The callback holds a plain pointer to the board, so onExit has to end it before the board
    // can go away.
    state_provider_.begin(getClassName(), [this](StateRegistry::Fields& f) { addState(f); });
}

void PopupAchivement::onExit() {
    state_provider_.end();
    Layer::onExit();
}

void PopupAchivement::addState(StateRegistry::Fields& f) const {
    f.set("PopupAchivement::is_open", is_open_);
    f.set("PopupAchivement::current_page", current_page_);
}

PopupAchivement::~PopupAchivement() = default;

// The order matters in places: the particles take their position from the cup effect, so buildCup
// comes before buildParticles. The page view may exist before the dots because moveActiveDot
// ignores calls while there are none.
void PopupAchivement::build() {
    buildBackground();
    buildCup();
    buildParticles();
    buildBackButton();
    buildPageView();
    buildPageButtons();
    buildPageDots();
    // Buttons keep the page origin until then.
    sprite_background_->runAction(Sequence::create(DelayTime::create(kLayoutDelay),
                                                   CallFunc::create([this] { setPositionForButtonChar(); })));
}

// The result of the frame lookup is used straight away, so the frame must already be loaded when
// the board is built.
Sprite* PopupAchivement::addFrameSprite(const std::string& frame, const Vec2& position, int z) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setScale(Lib::scale_of_sprite);
    sprite->setPosition(position);
    addChild(sprite, z);
    return sprite;
}

void PopupAchivement::buildBackground() {
    sprite_background_ = WindowBackground::addTo(this, kBackground);
    touchForBackGround();
}

void PopupAchivement::touchForBackGround() { PopupShade::claimTouches(sprite_background_, this); }

void PopupAchivement::buildCup() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const Vec2 place(window.width / 2, DesignSize::y(1102));
    cup_effect_ = Sprite::create(kCupEffect);
    cup_effect_->setScale(s);
    cup_effect_->setPosition(place);
    addChild(cup_effect_, z_order_cup_);
    // Two endless actions share the sprite because one changes scale and the other rotation. The
    // pulse grows to 1.2 times s and returns to s, not to 1, in 1 s altogether; the two half turns
    // take 4 s.
    cup_effect_->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kCupPulseSeconds, kCupPulseScale * s),
                                                                  ScaleTo::create(kCupPulseSeconds, s))));
    cup_effect_->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(kCupTurnSeconds, 180), RotateTo::create(kCupTurnSeconds, 360))));

    // Added after the glow at the same z order, so the cup is drawn over it.
    cup_ = Sprite::create(kCup);
    cup_->setScale(s);
    cup_->setPosition(place);
    addChild(cup_, z_order_cup_);
}

void PopupAchivement::buildParticles() {
    const float s = Lib::scale_of_sprite;
    particle_ = makeParticles(kParticle, kParticleTexture);
    particle_additive_ = makeParticles(kParticleAdditive, kParticleAdditiveTexture);
    // Of the two systems, just this one is blended additively. Either may be missing, and the
    // board is then built without it.
    if (particle_additive_) particle_additive_->setBlendAdditive(true);
    for (ParticleSystemQuad* particle : {particle_, particle_additive_}) {
        if (!particle) continue;
        particle->setScale(s);
        particle->setPosition(cup_effect_->getPosition());
        addChild(particle, z_order_particle_);
    }
}

void PopupAchivement::buildBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackFrame, kBackFrame, kBackFrame, Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    const Size size = back_button_->getNormalTextureSize();
    // The margin of 10 is scaled with the button, and the top edge also keeps clear of
    // Lib::ads_height. For a 100 by 80 picture at scale 0.5 the centre is 30 from the left and 25
    // below the ad strip, which leaves a gap of 5 on both sides.
    back_button_->setPosition(Vec2((size.width / 2 + 10) * s,
                                   Lib::window_object.height - ((size.height / 2 + 10) * s + Lib::ads_height)));
    back_button_->addTouchEventListener(onTouchEnded([this] { closePopupAchivement(); }));
    addChild(back_button_, z_order_button_);
}

Button* PopupAchivement::buildCharacterButton(const std::string& name) {
    const std::string picture = characterPicture(name);
    Button* button = Button::create(picture, picture, picture);
    button->setScale(Lib::scale_of_sprite);
    // The name is captured by value because the listener runs long after the caller's reference
    // may have gone.
    button->addTouchEventListener(onTouchEnded([this, name] { goToAchivementChar(name); }));
    addStarForButton(button, name);
    return button;
}

// Fills the pages in LIST_CHARACTER order: page 0 takes indices 0 to 5 and page 1 takes 6 to 11.
// With a list of eight, page 1 would hold just 6 and 7; entries beyond the twelfth get no button.
// character_buttons_ grows in the same order, which getCharacterButton relies on.
void PopupAchivement::buildPageView() {
    const Size window = Lib::window_object;
    page_view_ = PageView::create();
    page_view_->setContentSize(window);
    page_view_->setAnchorPoint(Vec2(0.5f, 0.5f));
    page_view_->setPosition(Vec2(window.width / 2, window.height / 2));
    page_view_->addEventListener([this](Ref* sender, PageView::EventType type) { pageViewEvent(sender, type); });
    const size_t count = LIST_CHARACTER.size();
    for (int index = 0; index < kPageCount; ++index) {
        HBox* page = HBox::create(window);
        page_view_->insertPage(page, index);
        for (size_t i = static_cast<size_t>(index * kCharactersPerPage);
             i < count && i < static_cast<size_t>((index + 1) * kCharactersPerPage); ++i) {
            Button* button = buildCharacterButton(LIST_CHARACTER[i]);
            page->addChild(button);
            character_buttons_.push_back(button);
        }
    }
    addChild(page_view_, z_order_page_view_);
}

void PopupAchivement::buildPageButtons() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const float y = DesignSize::y(63);
    prev_button_ = Button::create(kPrevFrame, "", "", Widget::TextureResType::PLIST);
    prev_button_->setScale(s);
    prev_button_->setPosition(Vec2(window.width / 2 - 201 * s, y));
    prev_button_->addTouchEventListener(onTouchEnded([this] { prevPageviewChar(); }));
    addChild(prev_button_, z_order_button_);
    next_button_ = Button::create(kNextFrame, "", "", Widget::TextureResType::PLIST);
    next_button_->setScale(s);
    next_button_->setPosition(Vec2(window.width / 2 + 201 * s, y));
    next_button_->addTouchEventListener(onTouchEnded([this] { nextPageviewChar(); }));
    addChild(next_button_, z_order_button_);
}

void PopupAchivement::buildPageDots() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const float y = DesignSize::y(63);
    // The number of dots also serves as the page count when turning and clamping pages, so it has
    // to match kPageCount. Adding a page means adding a dot here.
    page_dots_.pushBack(addFrameSprite(kDotFrame, Vec2(window.width / 2 - 64 * s, y), z_order_button_));
    page_dots_.pushBack(addFrameSprite(kDotFrame, Vec2(window.width / 2, y), z_order_button_));
    // The active dot is a separate sprite laid over the plain ones. It starts on the first dot,
    // matching the initial current_page_ of 0.
    active_dot_ = addFrameSprite(kActiveDotFrame, page_dots_.at(0)->getPosition(), z_order_button_);
}

Button* PopupAchivement::getCharacterButton(const std::string& name) const {
    const int index = Lib::returnIndexString(LIST_CHARACTER, name);
    // The upper check covers a list longer than the buttons built, as well as a call made before
    // build.
    if (index < 0 || index >= static_cast<int>(character_buttons_.size())) return nullptr;
    return character_buttons_[static_cast<size_t>(index)];
}

// --- layout and marks ---

void PopupAchivement::setPositionForButtonChar() {
    if (character_buttons_.empty()) return;
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    // The first button's width sets the spacing for all of them, so the character pictures are
    // expected to be equally wide.
    const float w = character_buttons_.front()->getContentSize().width;
    const float columns[] = {window.width / 2 - (w + kColumnGap) * s, window.width / 2,
                             window.width / 2 + (w + kColumnGap) * s};
    const float rows[] = {DesignSize::y(kUpperRowY), DesignSize::y(kLowerRowY)};
    for (size_t i = 0; i < character_buttons_.size(); ++i) {
        // The cell restarts on each page, and each page has its own origin. Index 10 gives cell 4,
        // which is column 1 of row 1: the middle of the lower row.
        const size_t cell = i % kCharactersPerPage;
        character_buttons_[i]->setPosition(Vec2(columns[cell % 3], rows[cell / 3]));
    }
}

// On false, style is left as it was. Names in the list without a style of their own get stars.
bool PopupAchivement::markStyleFor(const std::string& name, MarkStyle& style) {
    if (Lib::returnIndexString(LIST_CHARACTER, name) < 0) return false;
    if (name == "PRINCESS") style = {"crown_off.png", "crown_on.png", 82};
    else if (name == "SANTA") style = {"sock_off.png", "sock_on.png", 62};
    else style = {"star_off.png", "star_on.png", 67};
    return true;
}

// Slots 0 to 4 fill the upper row and 5 to 9 the lower one, both from the same left start. With a
// button 300 wide, marks 30 wide and inset 67, slot 0 is at (83, 68) and slot 7, in column 2, at
// (157, 35).
Vec2 PopupAchivement::markSlot(int slot, float button_width, float mark_width, float inset) {
    const int per_row = static_cast<int>(kMarksPerRow);
    const int column = slot % per_row;
    const float y = slot < per_row ? kUpperMarkY : kLowerMarkY;
    return Vec2(button_width / 2 - inset + (mark_width + kMarkGap) * static_cast<float>(column), y);
}

// Counts the whole stamp list without a cap, so the result can exceed kMarkCount. A stamp with no
// stored value counts as not earned, and an unknown name gives 0.
int PopupAchivement::earnedStampCount(const std::string& name) {
    const std::vector<std::string>* stamps = StampLists::forCharacter(name);
    if (!stamps || Lib::returnIndexString(LIST_CHARACTER, name) < 0) return 0;
    int count = 0;
    UserDefault* store = UserDefault::getInstance();
    for (const std::string& item : *stamps)
        if (store->getBoolForKey(StampLists::stampKey(name, item), false)) ++count;
    return count;
}

void PopupAchivement::addStarForButton(Button* button, const std::string& name) {
    MarkStyle style;
    if (!button || !markStyleFor(name, style)) return;
    const float button_width = button->getContentSize().width;
    auto addMark = [&](const std::string& frame, int slot) {
        Sprite* mark = Sprite::createWithSpriteFrameName(frame);
        // The step between marks uses this picture's own width, so the on and off pictures need
        // equal widths for their slots to coincide.
        mark->setPosition(markSlot(slot, button_width, mark->getContentSize().width, style.inset));
        button->addChild(mark);
    };
    // All ten off marks go in first and the on marks are then laid over them: with 7 earned, slots
    // 0 to 6 carry both pictures. The order of the two loops keeps the on marks on top.
    for (int slot = 0; slot < kMarkCount; ++slot) addMark(style.off_frame, slot);
    // Without the cap, an eleventh stamp would get slot 10, which falls back on column 0 of the
    // lower row and covers slot 5. The cap also lets the comparison below mean "ten or more".
    const int earned = std::min(earnedStampCount(name), kMarkCount);
    for (int slot = 0; slot < earned; ++slot) addMark(style.on_frame, slot);
    if (earned == kMarkCount) addCupForButton(button);
}

void PopupAchivement::addCupForButton(Button* button) {
    // The glow goes in before the cup so that it lies behind it. Neither is scaled here, because
    // the button's own scale applies to its children.
    Sprite* glow = Sprite::create(kBadgeGlow);
    glow->setPosition(kBadgePlace);
    button->addChild(glow);
    Sprite* cup = Sprite::create(kBadgeCup);
    cup->setPosition(kBadgePlace);
    cup->setRotation(kBadgeCupRotation);
    button->addChild(cup);
}

// --- pages ---

void PopupAchivement::moveActiveDot(int page) {
    // Does nothing for a page without a dot, which includes any call before the dots are built.
    if (page < 0 || page >= static_cast<int>(page_dots_.size())) return;
    active_dot_->setPosition(page_dots_.at(static_cast<size_t>(page))->getPosition());
}

void PopupAchivement::turnToPage(int page) {
    // The page is recorded and the dot moved at once, without waiting for the view to finish
    // scrolling. A second tap during the scroll therefore counts from the new page.
    current_page_ = page;
    moveActiveDot(current_page_);
    page_view_->scrollToPage(current_page_);
}

void PopupAchivement::nextPageviewChar() {
    const int next = current_page_ + 1;
    // Wraps round at the end: with two dots, next from page 1 gives 2, which becomes 0.
    turnToPage(next >= static_cast<int>(page_dots_.size()) ? 0 : next);
}

void PopupAchivement::prevPageviewChar() {
    // Wraps the other way: from page 0 it goes to the last page, which is 1 with two dots.
    turnToPage(current_page_ <= 0 ? static_cast<int>(page_dots_.size()) - 1 : current_page_ - 1);
}

void PopupAchivement::pageViewEvent(Ref* /*sender*/, PageView::EventType type) {
    if (type != PageView::EventType::TURNING) return;
    // The view's own index is taken over here, so that after a swipe the arrow buttons continue
    // from the page being shown.
    current_page_ = static_cast<int>(page_view_->getCurrentPageIndex());
    moveActiveDot(current_page_);
}

// A page outside the board is brought to the nearest one, so the page
// buttons and the dot keep working from there.
void PopupAchivement::scrollToPage(int page) {
    const int last = static_cast<int>(page_dots_.size()) - 1;
    if (page < 0 || page > last) {
        log("PopupAchivement: no page %d, showing the nearest", page);
        // With two dots, page 5 becomes 1 and page -1 becomes 0.
        page = std::clamp(page, 0, last);
    }
    // The page is stored now, but actionScroll reads it when the delay ends. If another call or an
    // arrow tap changes it in between, the view goes to the later page.
    current_page_ = page;
    page_view_->runAction(
        Sequence::create(DelayTime::create(kScrollDelay), CallFunc::create([this] { actionScroll(); })));
}

void PopupAchivement::actionScroll() { page_view_->scrollToPage(current_page_, 0); }

// --- owner calls ---

void PopupAchivement::closePopupAchivement() {
    if (!is_open_) return;
    if (Lib::id_scene == SceneId::SnapshotTeeth) {
        // Cleared before the owner is called, so a repeated tap stops at the first check.
        is_open_ = false;
        callOwner(getParent(), [](AchievementOwner& owner) { owner.closePopupAchivement(); });
        return;
    }
    if (Lib::id_scene != SceneId::ChooseChar) return;
    Lib::playSoundOne(kClick);
    // While a game is being played, the character selection scene is loaded afresh and the parent
    // is not asked to close the board. The flag is cleared first, so further taps during the
    // one-second transition do not start another.
    if (Lib::is_playing_game) {
        is_open_ = false;
        SceneRouter::replace(SceneId::ChooseChar, SceneTransition::tileFade(kTileFadeSeconds));
        return;
    }
    callOwner(getParent(), [](AchievementOwner& owner) { owner.closePopupAchivement(); });
}

void PopupAchivement::goToAchivementChar(const std::string& name) {
    Lib::playSoundOne(kClick);
    if (!is_open_) return;
    if (Lib::id_scene != SceneId::SnapshotTeeth && Lib::id_scene != SceneId::ChooseChar) return;
    // callOwner runs the lambda before it returns, so capturing the name by reference is enough
    // here.
    callOwner(getParent(), [&name](AchievementOwner& owner) { owner.goToAchivementChar(name); });
}
