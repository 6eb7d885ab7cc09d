/*
 * Lays out the win popup in build(), then waits for back or replay, which reach the game through
 * the popup's parent. Back on the character road draws a stamp and then a sticker; the results
 * travel to the congratulation popup in Lib's statics, and new ones go to UserDefault. The sticker
 * draw falls through stages: the character's own pool, a second pool for boys and girls, a
 * combined list of the other groups, and at last an entry that is not stored. The stages share
 * list_owned_sticker_, list_combined_, count_combined_ and is_new_sticker_, which are appended to
 * and not reset, so the draw expects one run per popup.
 */
#include "collection/PopupComplete.h"

#include <initializer_list>

#include "base/Log.h"
#include "base/NumberCast.h"
#include "collection/CompleteOwner.h"
#include "collection/StampLists.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "label/Label.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/UserDefault.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kPanel = "images/bg_info.png";
const char* const kTitleRibbon = "images/title_bg.png";
const char* const kSkeleton = "images/spine/teeth_anim.json";
const char* const kAtlas = "images/spine/teeth_anim.atlas";
const char* const kWinBegin = "win_begin";
const char* const kWinIdle = "win_idle";
const char* const kParticle = "particles/particle_win.plist";
const char* const kParticleTexture = "particles/particle_win.png";
const char* const kBackFrame = "back_button.png";
const char* const kReplayFrame = "replay_button.png";
const char* const kClick = "sounds/click.mp3";
const char* const kWinSound = "sounds/win_game.mp3";
const char* const kReplayPlacement = "ads_replay_minigame";

// The value of Lib::index_game that turns on the claw steps: the extra button pictures, the
// particles' global z order and the removeTexture() call in doneGame().
const int kClawGame = 1;

enum class StickerGroup { Princess, Santa, Boys, Girls };

// A name not listed here, even an empty one, ends up in Girls. A character added to LIST_CHARACTER
// therefore draws from the girls' pool first unless it is named here too.
StickerGroup stickerGroupOf(const std::string& name) {
    if (name == "PRINCESS") return StickerGroup::Princess;
    if (name == "SANTA") return StickerGroup::Santa;
    for (const char* boy : {"HENRY", "STONE", "BARRY", "PETER", "JAMES"})
        if (name == boy) return StickerGroup::Boys;
    return StickerGroup::Girls;
}

const std::vector<std::string>& firstPoolOf(StickerGroup group) {
    switch (group) {
        case StickerGroup::Princess: return LIST_STICKER_PRINCESS;
        case StickerGroup::Santa: return LIST_STICKER_SANTA;
        case StickerGroup::Boys: return LIST_STICKER_BOY;
        // Girls leaves the switch and shares the return below it, so the function returns a list
        // on every path.
        case StickerGroup::Girls: break;
    }
    return LIST_STICKER_GIRL;
}

// Only boys and girls have a second pool: each other's.
const std::vector<std::string>& secondPoolOf(StickerGroup group) {
    return group == StickerGroup::Boys ? LIST_STICKER_GIRL : LIST_STICKER_BOY;
}

bool hasSecondPool(StickerGroup group) { return group == StickerGroup::Boys || group == StickerGroup::Girls; }

// Empty when Lib::index_of_char names no character.
std::string currentCharacter() {
    const int index = Lib::index_of_char;
    if (index < 0 || index >= static_cast<int>(LIST_CHARACTER.size())) {
        log("PopupComplete: no character %d, no reward", index);
        return "";
    }
    return LIST_CHARACTER[static_cast<size_t>(index)];
}

int randomIndexIn(const std::vector<std::string>& list) {
    // The last index is size - 1, so 5 entries give the range 0 to 4. An empty list would give 0
    // to -1: callers need at least one entry.
    return Lib::randomValueBetween(0, static_cast<int>(list.size()) - 1);
}

// Numbers start at 1, so the third sticker of PETER is stored under "PETER_3". Saved collections
// are read back through the same format; changing it would lose sight of them.
std::string stickerKey(const std::string& name, int number) { return name + "_" + std::to_string(number); }

}  // namespace

bool PopupComplete::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

void PopupComplete::onEnter() {
    Layer::onEnter();
    // The callback captures this, so it is registered on entering the stage and ended in onExit(),
    // before the layer itself leaves.
    state_provider_.begin(getClassName(), [this](StateRegistry::Fields& f) { addState(f); });
}

void PopupComplete::onExit() {
    state_provider_.end();
    Layer::onExit();
}

void PopupComplete::addState(StateRegistry::Fields& f) const {
    f.set("PopupComplete::is_enable_button", is_enable_button_);
    f.set("PopupComplete::is_new_sticker", is_new_sticker_);
    f.set("PopupComplete::count_combined", count_combined_);
    f.setTexts("PopupComplete::list_stamp", list_stamp_);
    f.setTexts("PopupComplete::list_owned_sticker", list_owned_sticker_);
    f.setTexts("PopupComplete::list_combined", list_combined_);
}

PopupComplete::~PopupComplete() = default;

std::string PopupComplete::titlePicture(const std::string& language) {
    // "pt" gives images/completed_title/it_pt_es.png, while "en" gives
    // images/completed_title/en.png. A language outside the shared three needs a picture under its
    // own code.
    const bool shared = language == "it" || language == "pt" || language == "es";
    return "images/completed_title/" + (shared ? std::string("it_pt_es") : language) + ".png";
}

// The order matters: addButtons() takes its height from the panel and its x positions from the
// score panels, and placeForUnlockRoad() changes what addButtons() made. The service pointers come
// first because addLabels() is handed two of them.
void PopupComplete::build() {
    manager_ = MivoManager::getInstance();
    user_default_ = UserDefault::getInstance();
    language_manager_ = LanguageManager::getInstance();
    addShadeAndPanel();
    addTitle();
    score_panels_.addPanels(this);
    addWinAnimation();
    addButtons();
    placeForUnlockRoad();
    score_panels_.addLabels(this, language_manager_, user_default_);
    score_panels_.hideForGamesWithoutOne();
    Lib::playSoundOne(kWinSound);
}

Sprite* PopupComplete::addScaledSprite(const std::string& picture, const Vec2& position) {
    Sprite* sprite = Sprite::create(picture);
    sprite->setScale(Lib::scale_of_sprite);
    sprite->setPosition(position);
    addChild(sprite);
    return sprite;
}

void PopupComplete::addShadeAndPanel() {
    const Size window = Lib::window_object;
    shade_ = PopupShade::addTo(this);
    panel_ = addScaledSprite(kPanel, Vec2(window.width / 2, DesignSize::y(628)));
}

void PopupComplete::addTitle() {
    const Size window = Lib::window_object;
    title_ribbon_ = addScaledSprite(kTitleRibbon, Vec2(window.width / 2, DesignSize::y(1090)));
    title_ = addScaledSprite(titlePicture(Lib::string_language),
                             Vec2(window.width / 2, DesignSize::y(1135)));
}

void PopupComplete::addWinAnimation() {
    const Vec2 place(Lib::window_object.width / 2, DesignSize::y(812));
    win_animation_ = SkeletonAnimation::createWithJsonFile(kSkeleton, kAtlas, 1);
    win_animation_->setSkin("default");
    win_animation_->update(0);
    win_animation_->setScale(Lib::scale_of_sprite);
    win_animation_->setPosition(place);
    win_animation_->setAnimation(0, kWinBegin, false);
    // The length of win_begin times two things: the idle loop queued behind it on track 0 and the
    // sparkle. If it lasts 1.5 s, both start at 1.5 s.
    const float begin = win_animation_->getAnimationDuration(kWinBegin);
    win_animation_->addAnimation(0, kWinIdle, true, begin);
    addChild(win_animation_);
    // The delay runs on the animation node, a child of this layer, so it goes away with the popup
    // and the captured this is not used after that.
    win_animation_->runAction(
        Sequence::create(DelayTime::create(begin), CallFunc::create([this] { showParticle(); })));
}

void PopupComplete::showParticle() {
    ParticleSystemQuad* particle = ParticleSystemQuad::create(kParticle);
    // The sparkle is decoration: without its particle file the popup logs the fact and works on.
    if (!particle) {
        log("PopupComplete: no particles from %s", kParticle);
        return;
    }
    particle->setTexture(TextureCache::getInstance()->addImage(kParticleTexture));
    particle->setPosition(win_animation_->getPosition());
    particle->setScale(Lib::scale_of_sprite);
    // A global z order above 0 lifts the particles over nodes left at 0, wherever those stand in
    // the tree. In the other games kParticleZ alone places them, among the popup's children.
    if (Lib::index_game == kClawGame) particle->setGlobalZOrder(kClawParticleGlobalZ);
    addChild(particle, kParticleZ);
}

Sprite* PopupComplete::addClawPicture(const std::string& frame, const Vec2& position) {
    // The frame is looked up by name, so the sheet holding it must be loaded before the popup is
    // built. The buttons below use the same frames through the PLIST type.
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    picture->setScale(Lib::scale_of_sprite);
    picture->setPosition(position);
    addChild(picture);
    return picture;
}

void PopupComplete::addButtons() {
    const float s = Lib::scale_of_sprite;
    // The row hangs 342 design units below the panel's centre, scaled like the sprites: at a scale
    // of 0.5 that is 171.
    const float y = panel_->getPositionY() - 342 * s;
    const Vec2 back_place(score_panels_.getLeftPanel()->getPositionX(), y);
    const Vec2 replay_place(score_panels_.getRightPanel()->getPositionX(), y);
    // The pictures share place and frame with the buttons and are added before them. In other
    // games both pointers stay null, which placeForUnlockRoad() allows for.
    if (Lib::index_game == kClawGame) {
        claw_back_picture_ = addClawPicture(kBackFrame, back_place);
        claw_replay_picture_ = addClawPicture(kReplayFrame, replay_place);
    }
    back_button_ = Button::create(kBackFrame, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    back_button_->setPosition(back_place);
    back_button_->addClickEventListener([this](Ref*) { doneGame(); });
    addChild(back_button_);
    replay_button_ = Button::create(kReplayFrame, "", "", Widget::TextureResType::PLIST);
    replay_button_->setScale(s);
    replay_button_->setPosition(replay_place);
    replay_button_->addClickEventListener([this](Ref*) { replayGame(); });
    addChild(replay_button_);
}

// The unlock road offers no replay: back alone, on the centre line.
void PopupComplete::placeForUnlockRoad() {
    if (Lib::id_scene != SceneId::TreatmentTeeth) return;
    // The list type is spelled out because sprites and a button can't be deduced to one common
    // type. The claw's back picture is hidden too, since only the button moves to the centre and
    // the picture would stay behind at the left.
    for (Node* node : std::initializer_list<Node*>{claw_back_picture_, claw_replay_picture_, replay_button_})
        if (node) node->setVisible(false);
    back_button_->setPositionX(Lib::window_object.width / 2);
}

// Looked up at click time, because init() runs before the popup is added to a parent. Null when
// there is no parent or it is not a CompleteOwner, so callers test the result.
CompleteOwner* PopupComplete::parentGame() const { return dynamic_cast<CompleteOwner*>(getParent()); }

// --- buttons ---

void PopupComplete::doneGame() {
    Lib::playSoundOne(kClick);
    manager_->setLogEvent("PopupComplete_done_game_click", "", "");
    // Both buttons share this flag and nothing here sets it back: once either has acted, the other
    // does nothing. The click sound and log event above still happen on a repeated tap.
    if (!is_enable_button_) return;
    is_enable_button_ = false;
    CompleteOwner* game = parentGame();
    if (Lib::index_game == kClawGame && game) game->removeTexture();
    if (Lib::id_scene == SceneId::TreatmentTeeth) {
        if (game) game->soundOffBg();
        // Cleared only after the claw test above has read it; moved up, it would keep
        // removeTexture() from running.
        Lib::index_game = 0;
        SceneRouter::pop();
        Lib::is_playing_game = false;
        Lib::check_enable_sound_bg = true;
        return;
    }
    // Must be false before the congratulation opens: while it is set,
    // PopupCongratulation::stampPicture() chooses the letter stamp over the one drawn here.
    Lib::check_stamp_special = false;
    setStampForChar();
    setStickerForChar();
    // The rewards are already stored by now, so a missing game costs the congratulation but not
    // the stamp or sticker.
    if (game) game->showPopupCongratulation();
    else log("PopupComplete: not on a mini-game, no congratulation");
}

void PopupComplete::replayGame() {
    if (!is_enable_button_) return;
    Lib::playSoundOne(kClick);
    manager_->showInterstial(kReplayPlacement);
    // Cleared before the game restarts, so a second tap can't restart it again or ask for another
    // interstitial.
    is_enable_button_ = false;
    if (CompleteOwner* game = parentGame()) game->replayGame();
}

// --- reward draws ---

void PopupComplete::setStampForChar() {
    const std::string name = currentCharacter();
    const std::vector<std::string>* stamps = StampLists::forCharacter(name);
    // With no list for the name, Lib::string_key_stamp and Lib::check_done_stamp keep their
    // earlier values.
    if (!stamps || stamps->empty()) return;
    list_stamp_ = *stamps;
    // Drawn from all of the character's stamps, owned or not, so a win can bring a duplicate.
    // check_done_stamp tells the two apart: true for a stamp earned before.
    const std::string& item = list_stamp_[static_cast<size_t>(randomIndexIn(list_stamp_))];
    Lib::string_key_stamp = item;
    const std::string key = StampLists::stampKey(name, item);
    if (user_default_->getBoolForKey(key, false)) {
        Lib::check_done_stamp = true;
        return;
    }
    user_default_->setBoolForKey(key, true);
    Lib::check_done_stamp = false;
}

void PopupComplete::setStickerForChar() {
    const std::string name = currentCharacter();
    // Without this test an empty name would count as a girl and be stored under the key "_1".
    if (name.empty()) return;
    const int count = StampLists::storedStickerCount(name);
    const StickerGroup group = stickerGroupOf(name);
    const std::vector<std::string>& first = firstPoolOf(group);
    // A count below 1 (never written, or not a count) starts the collection.
    if (count <= 0) {
        // The first sticker needs no comparison with owned ones, so it is written here directly as
        // number 1; is_new_sticker_ stays false on this path.
        const std::string& sticker = first[static_cast<size_t>(randomIndexIn(first))];
        user_default_->setIntegerForKey(StampLists::stickerCountKey(name), 1);
        user_default_->setStringForKey(stickerKey(name, 1), sticker);
        Lib::string_for_sticker_of_char = sticker;
        return;
    }
    for (int n = 1; n <= count; ++n)
        list_owned_sticker_.push_back(user_default_->getStringForKey(stickerKey(name, n), ""));

    // HENRY tries the boys' pool, then the girls', then princess and Santa combined. SANTA has no
    // second pool and goes from his own straight to boys and girls combined.
    if (!drawNewStickerFrom(first) && !(hasSecondPool(group) && drawNewStickerFrom(secondPoolOf(group)))) {
        if (hasSecondPool(group)) settingStickerRandomForChar();
        else settingStickerRandomForPrincessAndSanta();
    }
    // The last resort leaves the flag false, so a sticker shown again does not enter the store
    // twice.
    if (!is_new_sticker_) return;
    const int next = saturatingIncrement(count, StampLists::mostStickers());
    // Count and numbered key belong together, as the loop above reads every number up to the
    // count. With 4 stored and room left, the new sticker becomes number 5.
    user_default_->setIntegerForKey(StampLists::stickerCountKey(name), next);
    user_default_->setStringForKey(stickerKey(name, next), Lib::string_for_sticker_of_char);
}

// A draw is repeated only while some entry is not owned, so it ends.
bool PopupComplete::drawNewStickerFrom(const std::vector<std::string>& pool) {
    size_t owned = 0;
    // Walks the pool, not the owned list, so stickers owned from other pools don't count: 8 owned
    // with 5 of them in a pool of 6 still leaves one to draw.
    for (const std::string& sticker : pool)
        if (Lib::checkStringInArray(list_owned_sticker_, sticker)) ++owned;
    // An empty pool also stops here, as 0 >= 0, before an index is drawn from it.
    if (owned >= pool.size()) return false;
    is_new_sticker_ = true;
    int drawn = 0;
    do {
        drawn = randomIndexIn(pool);
    } while (Lib::checkStringInArray(list_owned_sticker_, pool[static_cast<size_t>(drawn)]));
    Lib::string_for_sticker_of_char = pool[static_cast<size_t>(drawn)];
    return true;
}

void PopupComplete::settingStickerRandomForChar() {
    // Runs once the boys' and girls' pools are both complete, so only the other two groups are
    // combined.
    drawFromCombinedList(LIST_STICKER_PRINCESS, LIST_STICKER_SANTA, &PopupComplete::setStickerRandomForChar);
}

void PopupComplete::settingStickerRandomForPrincessAndSanta() {
    drawFromCombinedList(LIST_STICKER_BOY, LIST_STICKER_GIRL, &PopupComplete::setStickerRandomForPrincessAndSanta);
}

// Each owned entry found counts, so the count can only overstate what is
// owned: when it is below the list's length an entry not owned exists.
void PopupComplete::drawFromCombinedList(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                         void (PopupComplete::*lastResort)()) {
    list_combined_.insert(list_combined_.end(), first.begin(), first.end());
    list_combined_.insert(list_combined_.end(), second.begin(), second.end());
    for (const std::string& sticker : list_owned_sticker_)
        if (Lib::checkStringInArray(list_combined_, sticker)) ++count_combined_;
    // Two empty lists also lead to the last resort, which keeps the loop below from drawing out of
    // nothing. is_new_sticker_ is still false on that path.
    if (count_combined_ >= static_cast<int>(list_combined_.size())) {
        (this->*lastResort)();
        return;
    }
    is_new_sticker_ = true;
    int drawn = 0;
    do {
        drawn = randomIndexIn(list_combined_);
    } while (Lib::checkStringInArray(list_owned_sticker_, list_combined_[static_cast<size_t>(drawn)]));
    Lib::string_for_sticker_of_char = list_combined_[static_cast<size_t>(drawn)];
}

// list_combined_ already holds princess and Santa from drawFromCombinedList(); adding boys and
// girls makes it all four pools. The version below adds the opposite pair for the same reason.
void PopupComplete::setStickerRandomForChar() { drawFromAllPools(LIST_STICKER_BOY, LIST_STICKER_GIRL); }

void PopupComplete::setStickerRandomForPrincessAndSanta() {
    drawFromAllPools(LIST_STICKER_PRINCESS, LIST_STICKER_SANTA);
}

void PopupComplete::drawFromAllPools(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    list_combined_.insert(list_combined_.end(), first.begin(), first.end());
    list_combined_.insert(list_combined_.end(), second.begin(), second.end());
    // With nothing to draw, Lib::string_for_sticker_of_char keeps its earlier value.
    if (list_combined_.empty()) return;
    Lib::string_for_sticker_of_char = list_combined_[static_cast<size_t>(randomIndexIn(list_combined_))];
}
