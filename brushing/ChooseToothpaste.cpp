/*
 * Runs a small mixing game: the three ingredients of a recipe go from the shelves into a blender,
 * an empty tube is dragged to its spot, and the blender button then fills it.
 * createListResourceToothpaste() draws a recipe and resets the round, at the start and whenever an
 * unlocked toothpaste is tapped. Touch handlers and action callbacks share counters:
 * correct_items_in_play_ governs the lid and the list's lock, and dropped_count_ leads to
 * blender_full_. createCreamToothpaste() needs a full blender, a placed tube and no ingredient in
 * play; it sets busy_, which refuses further shelf and tube touches, and leads through the
 * celebration to the next scene.
 */
#include "brushing/ChooseToothpaste.h"

#include "base/Color4F.h"
#include "brushing/ChooseBrushTeeth.h"
#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/PopupFailAds.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "particles/ProgressTimer.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneCatalogue.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "stage/StageCelebration.h"
#include "stage/StageSceneEntry.h"
#include "stage/StageShuffle.h"
#include "stage/VideoUnlock.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_choose_toothpaste.png";
const char* const kTouchSound = "sounds/touch_on_tool.mp3";
// Appended to a toothpaste's name to form its UserDefault key. The part after the name keeps these
// keys apart from those of the brushes.
const char* const kUnlockSuffix = "_toothpaste";
const char* const kSmallTube = "images/toothpaste/smalltoothpaste/";
// Each shelf item carries two invisible children whose tags serve as flags. The tag of this one is
// 1 while the item may be picked up and 0 while it is held or in flight; its position is the
// item's home on the shelf.
const char* const kChild = "child";
// Its tag turns 1 once the blender has taken the item, and goes back to 0 with the next recipe.
const char* const kChildDone = "child_done";
constexpr int kListZ = 10;
constexpr int kShelfZ = 10;
// Above shelves, blender and tubes, so an item under the finger is not hidden by anything it is
// dragged across. The guide hand alone lies higher.
constexpr int kHeldZ = 100;
constexpr int kTubeZ = 60;
constexpr int kFullTubeZ = 65;
constexpr int kGuideZ = 500;
constexpr float kHop = 35;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

Sprite* frame(const std::string& name) { return Sprite::createWithSpriteFrameName(name); }
Node* childOf(Node* item, const char* name) { return item->getChildByName(name); }
// A missing child reads as 0, which for kChild means that the item can't be picked up.
int flagOf(Node* item, const char* name) {
    Node* child = childOf(item, name);
    return child ? child->getTag() : 0;
}
void setFlag(Node* item, const char* name, int tag) {
    if (Node* child = childOf(item, name)) child->setTag(tag);
}

// Stretches a picture across the window's width, lying on the bottom edge.
Sprite* addAlongBottom(Node* scene, const char* picture) {
    Sprite* table = Sprite::create(picture);
    const Size size = table->getContentSize();
    table->setScaleX(size.width > 0 ? W() / size.width : 1);
    table->setScaleY(s());
    table->setPosition(W() / 2, size.height * s() / 2);
    scene->addChild(table, 0);
    return table;
}

// The point must be in the coordinates of the node the burst is added to; callers that have a
// world point convert it first.
ParticleSystemQuad* selectionBurst(const Vec2& point) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particles/particle_clean.plist");
    burst->setTexture(TextureCache::getInstance()->addImage("particles/particle_clean.png"));
    burst->setScale(0.5f * s());
    burst->setTotalParticles(350);
    burst->setLife(0.4f);
    burst->setDuration(0.3f);
    burst->setEndSize(30);
    burst->setSpeed(200);
    burst->setStartSpin(1.5f);
    burst->setStartColor(Color4F(1, 1, 0, 1));
    burst->setPosition(point);
    return burst;
}

// The blender's shake: 43 turns of 0.04 s, -0.5 and +0.5 degrees by turns, then level.
Sequence* shake() {
    // All turns together last 43 * 0.04 = 1.72 s, nearly the 1.68 s that createCreamToothpaste()
    // gives the ingredients to fade. The last turn to 0 keeps the part from staying tilted.
    std::vector<FiniteTimeAction*> turns;
    for (int i = 0; i < 21; ++i) {
        turns.push_back(RotateTo::create(0.04f, -0.5f));
        turns.push_back(RotateTo::create(0.04f, 0.5f));
    }
    turns.push_back(RotateTo::create(0.04f, 0));
    return Sequence::create(turns);
}

// Runs until it is stopped and leaves the node in whatever scale it has by then, so callers set
// the scale again after stopping it.
RepeatForever* pulse(float from, float to) {
    return RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, from), ScaleTo::create(0.5f, to)));
}

}  // namespace

Scene* ChooseToothpaste::createScene() {
    Scene* scene = Scene::create();
    if (ChooseToothpaste* layer = ChooseToothpaste::create()) scene->addChild(layer);
    return scene;
}

ChooseToothpaste::ChooseToothpaste() {
    audio_manager2 = AudioManager2::getInstance();
    pushResourceToothpaste();
    toothpaste_list_ = LIST_TOOTHPASTE;
    StageShuffle::shuffle(toothpaste_list_);
    // Done after the shuffle so the wanted toothpaste stays in front. There it is also the first
    // chosen one and, at index 0, needs no video.
    if (Lib::is_achivement && Lib::kind_of_special == 3)
        StageShuffle::putFirst(toothpaste_list_, Lib::string_compare_toothpaste);
    // Counts the real toothpastes; the invisible spare at the end of the list is left out, so it
    // can't become the centred item.
    centre_.setCount(static_cast<int>(toothpaste_list_.size()));
    StageSceneEntry::enter(SceneId::ChooseToothpaste, parts_);
}

ChooseToothpaste::~ChooseToothpaste() = default;

void ChooseToothpaste::pushResourceToothpaste() {
    // The pool holds flavours and water colours together. The three shelf items that are not in
    // the recipe are drawn from it, so they may be of either kind.
    ingredient_pool_ = LIST_TOOTHPASTE_FLAVOUR;
    ingredient_pool_.insert(ingredient_pool_.end(), LIST_WATER_COLOR.begin(), LIST_WATER_COLOR.end());
}

bool ChooseToothpaste::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    MivoManager::getInstance()->setCurrentScreen("ChooseToothpaste_scene", "ChooseToothpaste_scene");
    // Three columns 216 wide and four equal gaps fill the window. With W() 768 and s() 1 each gap
    // is (768 - 648) / 4 = 30.
    shelf_gap_ = (W() - 648 * s()) * 0.25f;
    // The steps below depend on each other: the list and the arrows look up "child_table" from the
    // scenery, the blender stands on table_y_, and createListResourceToothpaste() touches the
    // note's ticks and icons as well as the parts inside the blender, so it has to come after all
    // of them.
    addScenery();
    parts_.setZOrders(SceneCatalogue::layerZOf(SceneId::ChooseToothpaste));
    parts_.build(this, StageSceneParts::Notices::Both);
    parts_.getPopupFailAds()->runAction(Hide::create());
    addListView();
    addRecipeNote();
    addBlender();
    addArrows();
    // The first in the list counts as chosen from the start, so the tube can be filled without a
    // tap on the list. addTube() needs the name for its picture.
    chosen_toothpaste_ = toothpaste_list_.front();
    addBlenderInsides();
    createListResourceToothpaste();
    addTube();
    actionForAllItemResource();
    MivoManager::getInstance()->setLogEvent("game_brush_start", "", "");
    MivoManager::getInstance()->setLogEvent("game_brush_step1", "", "");
    scheduleUpdate();
    return true;
}

// ---------------------------------------------------------------- build

void ChooseToothpaste::addScenery() {
    // An invisible node that runs delayed callbacks. Several can wait on it side by side, and
    // stopping the actions of a visible part, such as the tube or the lid, doesn't cancel them.
    delay_node_ = frame("home_button.png");
    delay_node_->setVisible(false);
    addChild(delay_node_, 0);
    WindowBackground::addTo(this, kBackground);
    Sprite* table = addAlongBottom(this, "images/table_choose_toothpaste.png");
    table_y_ = table->getPositionY();
    Sprite* child = Sprite::create("images/bg_child_table.png");
    child->setScale(s());
    child->setAnchorPoint(Vec2(0.5f, 0));
    child->setPosition(W() / 2, 15 * s());
    child->setName("child_table");
    addChild(child, 0);
    const float tableWidth = table->getContentSize().width;
    for (float y : {H() * 74 / 100, H() * 60 / 100}) {
        Sprite* shelf = Sprite::create("images/shelf.png");
        shelf->setScaleX(tableWidth > 0 ? W() / tableWidth : 1);
        shelf->setScaleY(s());
        shelf->setPosition(W() / 2, y);
        addChild(shelf, 0);
    }
}

void ChooseToothpaste::addListView() {
    Node* child = getChildByName("child_table");
    list_view_ = ListView::create();
    list_view_->setDirection(ScrollView::Direction::HORIZONTAL);
    // The list as a whole is scaled here, so its size, margin and item positions below are in
    // unscaled units. That is why the hop of its items is not multiplied by s().
    list_view_->setScale(0.7f * s());
    list_view_->setAnchorPoint(Vec2(0.5f, 0));
    list_view_->setTouchEnabled(true);
    list_view_->setBounceEnabled(true);
    list_view_->setContentSize(Size(660, 365));
    list_view_->setPosition(Vec2(W() / 2 + 8 * list_view_->getScale(), child->getPositionY() - 25 * s()));
    list_view_->addEventListener(
        [this](Ref* sender, ListView::EventType type) { selectedItemEventToothpaste(sender, type); });
    list_view_->addScrollViewEventListener([this](Ref*, ScrollView::EventType type) {
        // Keeps centre_ in step with dragging, so the arrows go on from the item that is in the
        // middle now.
        if (type == ScrollView::EventType::CONTAINER_MOVED) centre_.track(list_view_);
    });
    list_view_->setItemsMargin(list_item_margin_);
    list_view_->setScrollBarEnabled(false);
    list_view_->setGravity(ListView::Gravity::CENTER_VERTICAL);
    addChild(list_view_, kListZ);
    createListToothpaste();
    list_view_->doLayout();
}

void ChooseToothpaste::createListToothpaste() {
    const int n = static_cast<int>(toothpaste_list_.size());
    for (int i = 0; i < n; ++i) {
        const std::string& name = toothpaste_list_[static_cast<size_t>(i)];
        const std::string picture = kSmallTube + name + "_full.png";
        Button* item = Button::create(picture, picture, picture);
        item->setName(name);
        item->setTag(i);
        // Indexes 0 and 1 are free. From the third on, a toothpaste gets the badge unless its key
        // says it has been unlocked.
        if (i > 1 && !UserDefault::getInstance()->getBoolForKey(name + kUnlockSuffix, false)) {
            const Size size = item->getContentSize();
            VideoUnlock::addBadge(item, size.width / 2 + 53, size.height / 2 + 39);
        }
        list_view_->pushBackCustomItem(item);
        toothpaste_items_.pushBack(item);
        // Staggered starts make the hops run along the list: item 0 after 1 s, item 4 after 1.6 s.
        item->runAction(Sequence::create(DelayTime::create(1 + 0.15f * static_cast<float>(i)),
                                         CallFunc::create([this, item] { repeatMoveButtonToothpaste(item); })));
    }
    // One more, invisible, so the last real item can reach the middle.
    const std::string picture = kSmallTube + toothpaste_list_.front() + "_full.png";
    // It stays out of toothpaste_items_, so it neither hops nor is moved by
    // clearActionToothPaste() nor passed on by clearVideoForToothpaste().
    Button* spare = Button::create(picture, picture, picture);
    spare->setTag(n);
    spare->setVisible(false);
    list_view_->pushBackCustomItem(spare);
}

void ChooseToothpaste::addRecipeNote() {
    recipe_note_ = Sprite::create("images/note_item_for_toothpaste.png");
    recipe_note_->setScale(0.8f * s());
    recipe_note_->setPosition(W() * 31.06f / 100, 550 * s());
    addChild(recipe_note_, 5);
    // The note draws the eye after 2 s with three swellings of 1 s each and is at rest again, in
    // its normal scale, after 5 s.
    std::vector<FiniteTimeAction*> steps{DelayTime::create(2)};
    for (int i = 0; i < 3; ++i) {
        steps.push_back(ScaleTo::create(0.5f, 0.9f * s()));
        steps.push_back(ScaleTo::create(0.5f, 0.8f * s()));
    }
    recipe_note_->runAction(Sequence::create(steps));
    const float w = recipe_note_->getContentSize().width;
    for (float x : {142.0f, 291.0f}) {
        Sprite* plus = frame("plus_icon.png");
        plus->setPosition(x, 90);
        recipe_note_->addChild(plus);
    }
    // These pictures merely fill the three places. createListResourceToothpaste() replaces them by
    // index, so their order must be that of recipe_: first flavour, second flavour, water.
    const std::vector<std::pair<const char*, float>> icons = {
        {"item_lemon.png", 65}, {"item_strawberry.png", w / 2}, {"blue_item_water.png", 351}};
    for (const auto& icon : icons) {
        Sprite* picture = frame(icon.first);
        picture->setScale(0.5f);
        picture->setPosition(icon.second, 90);
        recipe_note_->addChild(picture);
        recipe_icons_.push_back(picture);
    }
    // In the same order as the icons, since showTick() is called with 0 and 1 for the flavours and
    // 2 for the water.
    for (float x : {106.0f, 245.0f, 375.0f}) {
        Sprite* tick = frame("tick_done_note_resource.png");
        tick->setPosition(x, 60);
        tick->setVisible(false);
        recipe_note_->addChild(tick, 1);
        recipe_ticks_.push_back(tick);
    }
}

void ChooseToothpaste::addBlender() {
    blender_body_ = Sprite::create("images/blender_body.png");
    const float b = 0.9f * s();
    blender_body_->setScale(b);
    const float y = table_y_;
    blender_body_->setPosition(W() * 74.93f / 100, y + 270 * s());
    // The body lies at 20 and the glass at 40. The flavours at 25 and 30 and the bottle and its
    // drops at 35 come in between, so they appear behind the glass and in front of the body.
    addChild(blender_body_, 20);

    blender_glass_ = Sprite::create("images/blender_body_opacity.png");
    blender_glass_->setScale(b);
    blender_glass_->setPosition(blender_body_->getPosition());
    addChild(blender_glass_, 40);
    const Size glass = blender_glass_->getContentSize();
    blender_water_ = frame("water_red.png");
    blender_water_->setVisible(false);
    blender_water_->setPosition(glass.width / 2 + 12, glass.height / 2 + 5);
    blender_glass_->addChild(blender_water_);
    cream_bar_ = ProgressTimer::create(frame("water_done.png"));
    cream_bar_->setType(ProgressTimer::Type::BAR);
    // A midpoint at the bottom and a change in height alone make the bar sink downwards when its
    // percentage falls. It begins full but with opacity 0, and shows up when the cream is mixed.
    cream_bar_->setMidpoint(Vec2(0, 0));
    cream_bar_->setBarChangeRate(Vec2(0, 1));
    cream_bar_->setPercentage(100);
    cream_bar_->setOpacity(0);
    cream_bar_->setPosition(glass.width / 2 + 11, glass.height / 2 + 30);
    blender_glass_->addChild(cream_bar_);
    blender_button_ = Button::create("blender_button.png", "blender_button_click.png", "", Widget::TextureResType::PLIST);
    blender_button_->setPosition(Vec2(169, 72));
    // The button can be pressed at any time; createCreamToothpaste() itself decides whether a
    // press does more than make a sound.
    blender_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) createCreamToothpaste();
    });
    blender_glass_->addChild(blender_button_, 100);

    const Vec2 body = blender_body_->getPosition();
    blender_hinge_ = frame("blender_hinge.png");
    blender_hinge_->setScale(b);
    blender_hinge_->setPosition(body.x + 118 * b, body.y + 171 * b);
    addChild(blender_hinge_, 50);
    blender_lid_ = frame("blender_lid.png");
    // The anchor lies near the lid's lower right corner and is placed on the hinge, so a plain
    // rotation swings the lid open. createCreamToothpaste() moves the anchor to the middle for the
    // shake.
    blender_lid_->setAnchorPoint(Vec2(0.9696f, 0.2022f));
    blender_lid_->setScale(b);
    blender_lid_->setPosition(blender_hinge_->getPosition());
    addChild(blender_lid_, 45);
}

void ChooseToothpaste::addArrows() {
    Node* child = getChildByName("child_table");
    // The child table is anchored at its bottom edge, so adding its scaled height gives its top
    // edge, where the arrows sit.
    const float y = child->getPositionY() + child->getContentSize().height * s();
    prev_button_ = Button::create("prev_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    prev_button_->setScale(s());
    prev_button_->setPosition(Vec2(W() / 2 - 335 * s(), y));
    prev_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) prevToothpaste();
    });
    addChild(prev_button_, 15);
    next_button_ = Button::create("next_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    next_button_->setScale(s());
    next_button_->setPosition(Vec2(W() / 2 + 335 * s(), y));
    next_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) nextToothpaste();
    });
    addChild(next_button_, 15);
}

void ChooseToothpaste::addBlenderInsides() {
    // Never shown: it marks the place where the empty tube lies and to which it returns when it is
    // let go elsewhere.
    rest_spot_ = Sprite::create("images/cham.png");
    rest_spot_->setScale(s());
    rest_spot_->setVisible(false);
    rest_spot_->setPosition(W() * 24.8f / 100, 350 * s());
    addChild(rest_spot_, 0);

    const Vec2 body = blender_body_->getPosition();
    first_display_ = frame("item_strawberry.png");
    first_display_->setScale(0.8f * s());
    first_display_->setPosition(body.x + 12 * s(), body.y + 170 * s());
    first_display_->setVisible(false);
    addChild(first_display_, 25);
    // The mouth of the blender. Shelf items fly here, and the matching display starts its fall
    // from the same point, so the change from one sprite to the other isn't seen.
    drop_point_ = first_display_->getPosition();
    second_display_ = frame("item_coconut.png");
    second_display_->setScale(0.8f * s());
    second_display_->setPosition(drop_point_);
    second_display_->setVisible(false);
    addChild(second_display_, 30);

    // The carrier moves and turns while the bottle inside it fades. With two nodes, the fade of
    // the picture and the way back of the carrier run independently.
    bottle_carrier_ = frame("null_item_water.png");
    bottle_picture_ = frame("bottle_red.png");
    const Size carrier = bottle_carrier_->getContentSize();
    bottle_picture_->setPosition(carrier.width / 2, carrier.height / 2);
    bottle_carrier_->addChild(bottle_picture_);
    bottle_carrier_->setScale(s());
    bottle_carrier_->setPosition(body.x - 124 * s(), body.y + 264 * s());
    bottle_carrier_->setRotation(bottle_tilt_);
    bottle_carrier_->setVisible(false);
    addChild(bottle_carrier_, 35);
    // Where the bottle is held while it pours. The carrier leaves this point for the shelf, so
    // moveOfBottleResource() puts it back here for each pour.
    pour_point_ = bottle_carrier_->getPosition();
}

void ChooseToothpaste::addTube() {
    empty_tube_ = Sprite::create(kSmallTube + chosen_toothpaste_ + "_null.png");
    empty_tube_->setScale(s());
    empty_tube_->setPosition(rest_spot_->getPosition());
    empty_tube_->setRotation(90);
    addChild(empty_tube_, kTubeZ);
    // The handlers also use white_target_, which is created just below. That is fine because they
    // read it at touch time, after init() is done.
    touchForToothpaste();

    const float g = blender_glass_->getScale();
    white_target_ = Sprite::create("images/white_target.png");
    white_target_->setScale(s());
    white_target_->setPosition(blender_glass_->getPositionX() - 148 * g, blender_glass_->getPositionY() - 75 * g);
    // Hidden, yet its bounding box still serves to tell whether the tube has been brought close
    // enough.
    white_target_->setVisible(false);
    addChild(white_target_, 0);

    // The picture is a placeholder; createCreamToothpaste() sets the texture of the chosen
    // toothpaste before this tube fades in.
    full_tube_ = Sprite::create(std::string(kSmallTube) + "toothpaste_spider_full.png");
    full_tube_->setScale(s());
    full_tube_->setVisible(false);
    full_tube_->setOpacity(0);
    full_tube_->setPosition(white_target_->getPositionX() - 126 * s(), white_target_->getPositionY() - s());
    full_tube_->setRotation(90);
    addChild(full_tube_, kFullTubeZ);
}

// ---------------------------------------------------------------- menu, music and unlock

void ChooseToothpaste::closeSnapshot() {
    parts_.closeSnapshot();
    list_view_->setClippingEnabled(true);
}
void ChooseToothpaste::showPopupNetWork() { parts_.showPopupNetWork(); }
void ChooseToothpaste::showPopupFailAds() { parts_.showPopupFailAds(); }

void ChooseToothpaste::update(float dt) {
    AdsScene::update(dt);
    // Each tap overwrites last_tapped_toothpaste_, and the callback reads it when it runs, so the
    // toothpaste tapped last is unlocked.
    VideoUnlock::poll([this] { clearVideoForToothpaste(last_tapped_toothpaste_); });
    updateShelfHint(dt);
}

void ChooseToothpaste::clearVideoForToothpaste(const std::string& name) {
    std::vector<Node*> items(toothpaste_items_.begin(), toothpaste_items_.end());
    VideoUnlock::clearVideo(items, name, kUnlockSuffix);
}

void ChooseToothpaste::updateShelfHint(float dt) {
    // The waiting time counts only while nobody handles a shelf item. A touch or a full blender
    // sets it back to 0, so the full delay has to pass again afterwards.
    if (blender_full_ || shelf_touches_ != 0 || !hint_armed_) {
        hint_timer_ = 0;
        return;
    }
    hint_timer_ += dt;
    if (hint_timer_ < hint_delay_) return;
    // Used up by firing, so the hops are not started a second time on top of the running ones.
    // shelfTouchEnded() arms it again after the next shelf touch.
    hint_armed_ = false;
    hint_timer_ = 0;
    actionForAllItemResource();
}

// ---------------------------------------------------------------- toothpaste list

void ChooseToothpaste::repeatMoveButtonToothpaste(Node* item) {
    // The pause outlasts the wave along the list: with 8 toothpastes it is 3.05 s, while the last
    // one starts only 1.05 s after the first.
    const float wait = 1 + 1 + 0.15f * static_cast<float>(LIST_TOOTHPASTE.size() - 1);
    item->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(MoveBy::create(0.25f, Vec2(0, kHop)), ScaleTo::create(0.25f, 1.1f)),
                         Spawn::create(MoveBy::create(0.25f, Vec2(0, -kHop)), ScaleTo::create(0.25f, 1.0f)),
                         DelayTime::create(wait))));
}

void ChooseToothpaste::clearActionToothPaste() {
    const float height = list_view_->getContentSize().height;
    for (size_t i = 0; i < toothpaste_items_.size(); ++i) {
        Button* item = toothpaste_items_.at(i);
        item->stopAllActions();
        const float w = item->getContentSize().width;
        // A hop stopped midway leaves the item raised, so each one is put back by index. With
        // items 150 wide and a margin of 20, their centres would lie at 75, 245, 415 and so on.
        item->setPosition(Vec2((w + list_item_margin_) * static_cast<float>(i) + w / 2, height / 2));
    }
}

void ChooseToothpaste::nextToothpaste() { centre_.next(list_view_); }

void ChooseToothpaste::prevToothpaste() { centre_.previous(list_view_); }

void ChooseToothpaste::selectedItemEventToothpaste(Ref*, ListView::EventType type) {
    if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
    Widget* item = list_view_->getItem(list_view_->getCurSelectedIndex());
    if (!item) return;
    // Stored before the lock is looked at, because the unlock after a video needs the name of a
    // toothpaste that can't be chosen yet.
    last_tapped_toothpaste_ = item->getName();
    Lib::playSoundOne(kTouchSound);
    // A locked toothpaste leaves the current choice, the recipe and everything in the blender as
    // they are.
    if (VideoUnlock::isLocked(item)) {
        MivoManager* manager = MivoManager::getInstance();
        if (!manager->isConnectedInternet())
            showPopupNetWork();
        else if (!manager->showAdsToUnlockItem())
            showPopupFailAds();
        return;
    }
    chosen_toothpaste_ = item->getName();
    // The item lies inside the scaled and scrolled list, so its place is taken in world
    // coordinates. A second burst marks the tube on the table, whose picture changes below.
    createParticleToothpaste(item->convertToWorldSpaceAR(Vec2::ZERO) + Vec2(0, 100 * s()));
    createParticleToothpaste(rest_spot_->getPosition());
    blender_button_->stopAllActions();
    blender_button_->setScale(1);
    if (!list_hop_cleared_) {
        clearActionToothPaste();
        list_hop_cleared_ = true;
    }
    // The new recipe comes first because it makes all six items free again.
    // clearActionItemResource() skips items that are not free, so in the other order one that had
    // been used would stay at the blender.
    createListResourceToothpaste();
    clearActionItemResource();
    actionForAllItemResource();
    removeGuideHand();
    // The tube may have been pulsing or already placed. It goes back to its resting spot, in line
    // with tube_placed_, which the new recipe has set to false.
    empty_tube_->stopAllActions();
    empty_tube_->setScale(s());
    empty_tube_->setTexture(kSmallTube + chosen_toothpaste_ + "_null.png");
    empty_tube_->setPosition(rest_spot_->getPosition());
}

void ChooseToothpaste::createParticleToothpaste(const Vec2& point) {
    addChild(selectionBurst(convertToNodeSpace(point)), kHeldZ);
}

void ChooseToothpaste::setListTouch(bool on) { list_view_->setTouchEnabled(on); }

// The list stays locked while a recipe item is held or the bottle pours, because a tap on it would
// draw a new recipe in the middle of that.
void ChooseToothpaste::enableListView() {
    if (correct_items_in_play_ == 0) setListTouch(true);
}

void ChooseToothpaste::removeGuideHand() {
    // Both the placing of the tube and the choice of a toothpaste call this, whether or not a hand
    // is there. Clearing the pointer makes a repeated call harmless.
    if (!guide_hand_) return;
    guide_hand_->stopAllActions();
    guide_hand_->removeFromParent();
    guide_hand_ = nullptr;
}

void ChooseToothpaste::startBlenderPulse() {
    // Called from isCheckDoneProcess() when the tube is placed already, and from the tube's move
    // handler when the blender is full already. The flag keeps a second endless pulse from being
    // added.
    if (blender_pulse_started_) return;
    blender_pulse_started_ = true;
    blender_button_->runAction(pulse(1.06f, 0.9f));
}

// ---------------------------------------------------------------- the empty tube

void ChooseToothpaste::touchForToothpaste() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!empty_tube_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
        // Returning false leaves the touch to other listeners. Once the tube is placed or the
        // mixing has begun it can't be picked up any more.
        if (busy_ || tube_placed_) return false;
        if (!list_hop_cleared_) {
            clearActionToothPaste();
            list_hop_cleared_ = true;
        }
        empty_tube_->stopAllActions();
        empty_tube_->setScale(s());
        // Locked for the time of the drag. setPositionForMainToothpaste() opens the list again on
        // release or cancel.
        setListTouch(false);
        Lib::playSoundOne(kTouchSound);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // The finger is usually still moving after the tube has snapped into place; its further
        // steps must not pull the tube off again.
        if (tube_placed_) return;
        empty_tube_->setPosition(empty_tube_->getPosition() + touch->getDelta());
        if (!empty_tube_->getBoundingBox().intersectsRect(white_target_->getBoundingBox())) return;
        tube_placed_ = true;
        removeGuideHand();
        empty_tube_->stopAllActions();
        empty_tube_->setScale(s());
        // The tube snaps to a fixed place beside the target, wherever its box first met it, so it
        // always ends up in the same spot in front of the blender.
        empty_tube_->setPosition(white_target_->getPositionX() - 92 * s(), white_target_->getPositionY() + 5 * s());
        // Tube and ingredients may be finished in either order. Here the tube comes last; the
        // other case is handled in isCheckDoneProcess().
        if (blender_full_) startBlenderPulse();
    };
    listener->onTouchEnded = [this](Touch*, Event*) { setPositionForMainToothpaste(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { setPositionForMainToothpaste(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, empty_tube_);
}

void ChooseToothpaste::setPositionForMainToothpaste() {
    if (!tube_placed_) {
        empty_tube_->stopAllActions();
        // The list opens at the end of the way back, not at the release, so a tap can't move the
        // tube while it is still flying.
        empty_tube_->runAction(
            Sequence::create(EaseElasticOut::create(MoveTo::create(0.6f, rest_spot_->getPosition()), 0.6f),
                             CallFunc::create([this] { enableListView(); })));
        return;
    }
    // A placed tube stays where it is. During the mixing, or with another finger on a recipe item,
    // the list has to remain locked.
    if (!busy_ && correct_items_in_play_ == 0) setListTouch(true);
}

// ---------------------------------------------------------------- recipe and shelves

bool ChooseToothpaste::checkItemResourceExist(int index) const {
    return Lib::checkStringInArray(shelf_names_, ingredient_pool_.at(static_cast<size_t>(index)));
}

void ChooseToothpaste::createListResourceToothpaste() {
    StageShuffle::shuffle(ingredient_pool_);
    shelf_names_.clear();
    const int flavours = static_cast<int>(LIST_TOOTHPASTE_FLAVOUR.size());
    first_flavour_index_ = Lib::randomValueBetween(0, flavours - 1);
    first_flavour_ = LIST_TOOTHPASTE_FLAVOUR[static_cast<size_t>(first_flavour_index_)];
    shelf_names_.push_back(first_flavour_);
    // Draws until the second flavour differs from the first. This needs at least two flavours in
    // the list, or the loop would not end.
    do {
        second_flavour_index_ = Lib::randomValueBetween(0, flavours - 1);
    } while (second_flavour_index_ == first_flavour_index_);
    second_flavour_ = LIST_TOOTHPASTE_FLAVOUR[static_cast<size_t>(second_flavour_index_)];
    shelf_names_.push_back(second_flavour_);
    water_index_ = Lib::randomValueBetween(0, static_cast<int>(LIST_WATER_COLOR.size()) - 1);
    water_ = LIST_WATER_COLOR[static_cast<size_t>(water_index_)];
    shelf_names_.push_back(water_);
    // Kept apart from shelf_names_, which is shuffled below, because the order here matches the
    // icons and ticks of the note.
    recipe_ = {first_flavour_, second_flavour_, water_};
    // Three more items fill the shelf. Each is drawn again while its name is there already, so all
    // six differ; for that the pool needs at least six different names.
    for (int i = 0; i < 3; ++i) {
        int r = Lib::randomValueBetween(0, static_cast<int>(ingredient_pool_.size()) - 1);
        while (checkItemResourceExist(r)) r = Lib::randomValueBetween(0, static_cast<int>(ingredient_pool_.size()) - 1);
        shelf_names_.push_back(ingredient_pool_[static_cast<size_t>(r)]);
    }
    StageShuffle::shuffle(shelf_names_);

    // The six sprites and their listeners are made once. Later recipes give them new names and
    // pictures, so no listener is registered twice for an item.
    if (!shelf_built_) {
        shelf_built_ = true;
        for (int j = 0; j < 6; ++j) {
            const std::string& name = shelf_names_[static_cast<size_t>(j)];
            Sprite* item = frame(name + ".png");
            const int column = j % 3;
            // Items 0 to 2 form the upper row, 3 to 5 the lower one. With W() 768, s() 1 and a gap
            // of 30 the columns are centred at 138, 384 and 630, so item 4 sits in the middle of
            // the lower row.
            const Vec2 home((static_cast<float>(column) + 0.5f) * 216 * s() + shelf_gap_ * static_cast<float>(column + 1),
                            j < 3 ? H() * 78 / 100 : H() * 64 / 100);
            Sprite* done = Sprite::create("images/cham.png");
            done->setName(kChildDone);
            done->setTag(0);
            done->setVisible(false);
            item->addChild(done);
            Sprite* child = Sprite::create("images/cham.png");
            child->setName(kChild);
            child->setTag(1);
            child->setVisible(false);
            // This position is never used for drawing. releaseShelfItem() and
            // showBottleInListView() read it as the way home.
            child->setPosition(home);
            item->addChild(child);
            item->setScale(s());
            // The tag stays the same through all recipes while the name changes;
            // showBottleInListView() finds the water's item by it.
            item->setTag(j);
            item->setPosition(home);
            item->setName(name);
            shelf_homes_.push_back(home);
            addChild(item, kShelfZ);
            shelf_items_.pushBack(item);
            touchForItemResource(item);
        }
    } else {
        // Positions are not touched here. The caller follows up with clearActionItemResource(),
        // which sends the items home now that their flags are set to free.
        for (size_t j = 0; j < shelf_items_.size(); ++j) {
            Sprite* item = shelf_items_.at(j);
            item->setVisible(true);
            item->setRotation(0);
            setFlag(item, kChild, 1);
            setFlag(item, kChildDone, 0);
            item->setName(shelf_names_[j]);
            item->setLocalZOrder(kShelfZ);
            item->setSpriteFrame(shelf_names_[j] + ".png");
        }
    }
    // From here on a round starts afresh for new and reused items alike: nothing dropped, no tube
    // placed, ticks and contents hidden, lid shut.
    dropped_count_ = 0;
    tube_placed_ = false;
    blender_full_ = false;
    for (Sprite* tick : recipe_ticks_) tick->setVisible(false);
    first_display_->setVisible(false);
    second_display_->setVisible(false);
    blender_water_->setVisible(false);
    blender_lid_->setRotation(0);
    bottle_carrier_->setRotation(bottle_tilt_);
    for (size_t i = 0; i < recipe_icons_.size(); ++i) recipe_icons_[i]->setSpriteFrame(recipe_[i] + ".png");
}

void ChooseToothpaste::actionForAllItemResource() {
    for (size_t j = 0; j < shelf_items_.size(); ++j) {
        Sprite* item = shelf_items_.at(j);
        // Items that are held or on their way keep out of the hint, as a hop would fight with the
        // finger or with the running move.
        if (flagOf(item, kChild) != 1) continue;
        // Item 0 starts after 1 s and item 5 after 1.75 s. Every item repeats after 3.25 s, so the
        // wave keeps its order.
        item->runAction(Sequence::create(DelayTime::create(1 + 0.15f * static_cast<float>(j)),
                                         CallFunc::create([this, item] { repeatMoveItemResource(item); })));
    }
}

void ChooseToothpaste::repeatMoveItemResource(Node* item) {
    item->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(MoveBy::create(0.25f, Vec2(0, kHop * s())), ScaleTo::create(0.25f, 1.1f * s())),
                         Spawn::create(MoveBy::create(0.25f, Vec2(0, -kHop * s())), ScaleTo::create(0.25f, s())),
                         DelayTime::create(2.75f))));
}

void ChooseToothpaste::clearActionItemResource() {
    for (size_t j = 0; j < shelf_items_.size(); ++j) {
        Sprite* item = shelf_items_.at(j);
        // An item in flight must keep its actions: the callback at their end frees it and goes on
        // with the pouring or the touch count.
        if (flagOf(item, kChild) != 1) continue;
        item->stopAllActions();
        item->setScale(s());
        item->setPosition(shelf_homes_[j]);
    }
}

void ChooseToothpaste::openLid() {
    // A lid that is still closing would pull against the opening, so its turn is ended first.
    blender_lid_->stopAllActions();
    blender_lid_->runAction(RotateTo::create(0.5f, 80));
}

void ChooseToothpaste::closeLid() { blender_lid_->runAction(RotateTo::create(0.5f, 0)); }

void ChooseToothpaste::showTick(int index) {
    Sprite* tick = recipe_ticks_.at(static_cast<size_t>(index));
    tick->setVisible(true);
    tick->runAction(Sequence::create(ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.15f, 1.0f)));
}

void ChooseToothpaste::touchForItemResource(Sprite* item) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, item](Touch* touch, Event*) {
        if (!item->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
        // An item whose flag is 0 is held by another finger or in flight. The check for visibility
        // is needed as well, since an item that has sunk into the blender is hidden but has its
        // flag back at 1.
        if (busy_ || flagOf(item, kChild) == 0 || !item->isVisible()) return false;
        shelf_touches_ += 1;
        // Has to run before the flag is set to 0: the touched item is then still free, so its own
        // hop is stopped too and it starts the drag from its exact home.
        clearActionItemResource();
        setFlag(item, kChild, 0);
        item->setLocalZOrder(kHeldZ);
        Lib::playSoundOne(kTouchSound);
        setListTouch(false);
        if (Lib::checkStringInArray(recipe_, item->getName())) {
            // With several fingers more than one recipe item can be in play. The lid opens for the
            // first one and stays open until the count is back at 0.
            if (correct_items_in_play_ == 0) openLid();
            correct_items_in_play_ += 1;
            if (item->getName() == water_) {
                // After the call above the item stands at its home, so this is where the empty
                // bottle has to return once it has been poured.
                water_home_ = item->getPosition();
                water_tag_ = item->getTag();
            }
        }
        return true;
    };
    listener->onTouchMoved = [this, item](Touch* touch, Event*) {
        // Once the blender has taken the item, its sinking move steers it, although the finger may
        // still be down.
        if (flagOf(item, kChildDone) == 1) return;
        item->setPosition(item->getPosition() + touch->getDelta());
        tryTakeIntoBlender(item);
    };
    listener->onTouchEnded = [this, item](Touch*, Event*) { releaseShelfItem(item); };
    listener->onTouchCancelled = [this, item](Touch*, Event*) { releaseShelfItem(item); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, item);
}

void ChooseToothpaste::tryTakeIntoBlender(Sprite* item) {
    const std::string name = item->getName();
    // An item that isn't in the recipe can be dragged over the blender without effect and flies
    // home on release.
    if (!Lib::checkStringInArray(recipe_, name)) return;
    if (!item->getBoundingBox().intersectsRect(blender_body_->getBoundingBox())) return;
    // Set at once, so the next move event can't drop the same item a second time.
    setFlag(item, kChildDone, 1);
    // Flies the item to the given point, hides it, and then starts what the blender shows for it.
    // The flag for picking up returns to 1, but the item stays out of reach while it is hidden.
    auto sink = [this, item](const Vec2& to, std::function<void()> then) {
        item->runAction(Sequence::create(MoveTo::create(0.5f, to), Hide::create(), CallFunc::create([this, item, then] {
                                             setFlag(item, kChild, 1);
                                             item->setLocalZOrder(kShelfZ);
                                             then();
                                         })));
    };
    if (name == first_flavour_ || name == second_flavour_) {
        const bool first = name == first_flavour_;
        // A flavour counts as dropped and leaves play at the moment of contact, half a second
        // before it has sunk.
        dropped_count_ += 1;
        correct_items_in_play_ -= 1;
        showTick(first ? 0 : 1);
        Sprite* display = first ? first_display_ : second_display_;
        display->setSpriteFrame(name + ".png");
        // The display has fallen by 160 scaled units in an earlier round, so it is set back to the
        // mouth.
        display->setPosition(drop_point_);
        sink(drop_point_, [this, display] { moveOfSpriteResource(display); });
        return;
    }
    // Unlike a flavour, the water is not taken out of correct_items_in_play_ here.
    // moveOfBottleResource() does that after the pouring, which keeps the lid open and the list
    // locked until then.
    dropped_count_ += 1;
    showTick(2);
    item->setRotation(bottle_tilt_);
    sink(pour_point_, [this] { moveOfBottleResource(); });
}

void ChooseToothpaste::shelfTouchEnded() {
    shelf_touches_ -= 1;
    // The hint begins to wait again when the last finger has let go and its item has come to rest.
    if (shelf_touches_ == 0) hint_armed_ = true;
}

void ChooseToothpaste::releaseShelfItem(Sprite* item) {
    Node* child = childOf(item, kChild);
    // The home comes from the child and not from the item, which by now is wherever the finger has
    // left it.
    const Vec2 home = child ? child->getPosition() : item->getPosition();
    const bool inRecipe = Lib::checkStringInArray(recipe_, item->getName());
    // An item the blender has taken needs no way home; its sinking actions are running and must
    // not be joined by another move.
    if (inRecipe && flagOf(item, kChildDone) == 1) {
        shelfTouchEnded();
        return;
    }
    // The item leaves play at the release, but its touch is counted as ended only when it is home,
    // one second later. Until then its flag stays 0 and it can't be caught in flight.
    if (inRecipe) correct_items_in_play_ -= 1;
    item->runAction(Sequence::create(EaseElasticOut::create(MoveTo::create(1.0f, home), 0.5f),
                                     CallFunc::create([this, item] {
                                         setFlag(item, kChild, 1);
                                         item->setLocalZOrder(kShelfZ);
                                         shelfTouchEnded();
                                         if (correct_items_in_play_ == 0) setListTouch(true);
                                     })));
    // Letting go of an item outside the recipe never closes the lid, since it didn't open it
    // either.
    if (inRecipe && correct_items_in_play_ == 0) closeLid();
}

// ---------------------------------------------------------------- into the blender

void ChooseToothpaste::moveOfSpriteResource(Sprite* display) {
    Lib::playSoundOne("sounds/resource_go_in_blender.mp3");
    display->setVisible(true);
    display->runAction(MoveBy::create(1, Vec2(0, -160 * s())));
    // With two recipe items in hand the first one to sink leaves the lid open for the other.
    if (correct_items_in_play_ == 0) closeLid();
    // The count is looked at again after half a second, because a further item may have been
    // picked up meanwhile; the list then stays locked.
    delay_node_->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                                if (correct_items_in_play_ == 0) setListTouch(true);
                                                isCheckDoneProcess();
                                            })));
}

void ChooseToothpaste::moveOfBottleResource() {
    // The colour is the part before the first underscore: "blue_item_water" gives "blue", and with
    // it "bottle_droplet_blue.png", "bottle_blue.png" and "water_blue.png". A name without
    // underscore leaves the pictures unchanged.
    const size_t underscore = water_.find('_');
    if (underscore != std::string::npos) {
        const std::string colour = water_.substr(0, underscore);
        createDroplet("bottle_droplet_" + colour + ".png");
        bottle_picture_->setSpriteFrame("bottle_" + colour + ".png");
        bottle_picture_->setOpacity(255);
        bottle_picture_->setVisible(true);
        blender_water_->setSpriteFrame("water_" + colour + ".png");
        blender_water_->setVisible(true);
        blender_water_->setOpacity(0);
    }
    bottle_carrier_->setPosition(pour_point_);
    bottle_carrier_->setVisible(true);
    // The water begins to show after 1.8 s, when the first drops have fallen, and reaches its
    // opacity of 100 at 5.1 s.
    blender_water_->runAction(Sequence::create(DelayTime::create(1.8f), Show::create(), FadeTo::create(3.3f, 100)));
    bottle_picture_->runAction(FadeOut::create(2.8f));
    const Vec2 home = water_home_;
    // The picture has faded out at 2.8 s, so what moves home from 3.4 s on can't be seen. At 3.9 s
    // the empty bottle appears on the shelf.
    bottle_carrier_->runAction(
        Sequence::create(DelayTime::create(3.4f), Spawn::create(RotateTo::create(0.5f, 0), MoveTo::create(0.5f, home)),
                         CallFunc::create([this] { showBottleInListView(); })));
    // At 3.4 s the water leaves play. If no other recipe item is held, the lid shuts and the list
    // opens; the check for a complete recipe follows in either case.
    delay_node_->runAction(Sequence::create(DelayTime::create(3.4f), CallFunc::create([this] {
                                                correct_items_in_play_ -= 1;
                                                if (correct_items_in_play_ == 0) {
                                                    closeLid();
                                                    setListTouch(true);
                                                }
                                                isCheckDoneProcess();
                                            })));
}

void ChooseToothpaste::createDroplet(const std::string& name) {
    Lib::playSoundOne("sounds/water_go_in_blender.mp3");
    const Vec2 body = blender_body_->getPosition();
    // The drops start half a second apart and each lives 0.3 + 1.5 + 0.5 = 2.3 s after its delay,
    // so the last is gone at 3.3 s, just before the bottle turns back. They remove themselves.
    for (int k = 0; k < 3; ++k) {
        Sprite* droplet = frame(name);
        droplet->setScale(0);
        droplet->setPosition(body.x - 52 * s(), body.y + 205 * s());
        addChild(droplet, 35);
        droplet->runAction(Sequence::create(DelayTime::create(0.5f * static_cast<float>(k)), ScaleTo::create(0.3f, s()),
                                            MoveBy::create(1.5f, Vec2(0, -195 * s())), FadeOut::create(0.5f),
                                            RemoveSelf::create()));
    }
}

void ChooseToothpaste::showBottleInListView() {
    bottle_carrier_->setVisible(false);
    for (Sprite* item : shelf_items_) {
        // Looked up by tag because the item's name is about to change and its place in the list
        // says nothing about the touch that was stored.
        if (item->getTag() != water_tag_) continue;
        item->setRotation(0);
        if (Node* child = childOf(item, kChild)) item->setPosition(child->getPosition());
        item->setSpriteFrame("null_item_water.png");
        // Under this name the bottle no longer belongs to the recipe and can't be poured twice.
        // Its done flag is still 1, so it doesn't follow a finger either. The next recipe gives it
        // a new name and picture.
        item->setName("null_item_water");
        item->setVisible(true);
        return;
    }
}

void ChooseToothpaste::isCheckDoneProcess() {
    // Every drop ends with this call, and the flag lets the steps below run once. The count rises
    // at contact, so the third drop can make it 3 while the bottle is still pouring;
    // createCreamToothpaste() therefore checks the items in play as well.
    if (dropped_count_ != 3 || blender_full_) return;
    blender_full_ = true;
    // With the tube in place only the button is left to press. Otherwise the tube pulses and a
    // hand shows the way from it to the target.
    if (tube_placed_) {
        startBlenderPulse();
        return;
    }
    if (!tube_pulse_started_) {
        // Keeps a second endless pulse from being laid over the first on the same tube.
        tube_pulse_started_ = true;
        empty_tube_->runAction(pulse(1.2f * s(), 0.9f * s()));
    }
    removeGuideHand();
    guide_hand_ = frame("guide.png");
    guide_hand_->setPosition(empty_tube_->getPosition());
    guide_hand_->setScale(s());
    addChild(guide_hand_, kGuideZ);
    const Vec2 start = guide_hand_->getPosition();
    // The callback takes the pointer by value and runs as an action of the hand itself, so it ends
    // together with the hand when removeGuideHand() stops it.
    Sprite* hand = guide_hand_;
    guide_hand_->runAction(RepeatForever::create(Sequence::create(MoveTo::create(2, white_target_->getPosition()),
                                                                  CallFunc::create([hand, start] { hand->setPosition(start); }))));
}

// ---------------------------------------------------------------- the cream and the way on

void ChooseToothpaste::createCreamToothpaste() {
    // All conditions must hold together. The last one keeps the blender from starting while water
    // is pouring or a recipe item is held; cream_started_ makes a second press answer with the
    // click sound alone.
    if (!blender_full_ || !tube_placed_ || cream_started_ || correct_items_in_play_ != 0) {
        Lib::playSoundOne("sounds/blender_button.mp3");
        return;
    }
    MivoManager::getInstance()->setLogEvent("game_brush_step_1_finish", "", "");
    Lib::playSoundOne("sounds/blender_action.mp3");
    // From now on the touch handlers of shelf items and tube refuse new touches, and
    // setPositionForMainToothpaste() keeps the list locked.
    busy_ = true;
    recipe_note_->setVisible(false);
    setListTouch(false);
    cream_started_ = true;
    blender_button_->stopAllActions();
    blender_button_->setScale(1);

    blender_body_->runAction(shake());
    blender_glass_->runAction(shake());
    const float h = blender_hinge_->getScale();
    // The shake is meant to turn the lid about its middle, not about the hinge. As the anchor
    // moves, the position is shifted by the matching distance, or the lid would jump.
    blender_lid_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    blender_lid_->setPosition(blender_hinge_->getPositionX() - 108 * h, blender_hinge_->getPositionY() + 26 * h);
    blender_lid_->runAction(shake());

    first_display_->runAction(FadeOut::create(1.68f));
    second_display_->runAction(FadeOut::create(1.68f));
    // The rise in opacity from the pouring can last until 5.1 s, well after the button may be
    // pressed, and would work against the fade below.
    blender_water_->stopAllActions();
    blender_water_->runAction(FadeOut::create(1.68f));
    cream_bar_->setVisible(true);
    // For 1.68 s the cream fades in while the ingredients fade out; in the next 1.68 s it sinks
    // from 100 to 0 percent, as if it ran into the tube.
    cream_bar_->runAction(Sequence::create(FadeTo::create(1.68f, 100), ProgressFromTo::create(1.68f, 100, 0)));

    // Empty and full tube change places in the second half: one fades out and the other in between
    // 1.68 s and 3.36 s, with stars at the start and a burst at the end.
    empty_tube_->runAction(Sequence::create(DelayTime::create(1.68f),
                                            CallFunc::create([this] { createParticleToothpasteFull(); }),
                                            FadeOut::create(1.68f),
                                            CallFunc::create([this] { createParticleToothpasteFullDone(); })));
    full_tube_->setTexture(kSmallTube + chosen_toothpaste_ + "_full.png");
    full_tube_->setName(chosen_toothpaste_);
    full_tube_->setVisible(true);
    // The brush scene builds the file names of its cream and its big tube from this string, so it
    // must be set before that scene is made.
    Lib::string_for_toothpaste = full_tube_->getName();
    // The way on opens in a chain: the full tube is visible at 3.36 s, then the celebration runs,
    // and its callback adds the button for the next stage.
    full_tube_->runAction(Sequence::create(DelayTime::create(1.68f), FadeIn::create(1.68f), CallFunc::create([this] {
                                               StageCelebration::createParticleDoneGame(this, [this] {
                                                   createNextStageButton();
                                               });
                                           })));
}

void ChooseToothpaste::createParticleToothpasteFull() {
    ParticleSystemQuad* great = ParticleSystemQuad::create("particles/particle_great.plist");
    great->setTexture(TextureCache::getInstance()->addImage("particles/particle_great.png"));
    great->setScale(s());
    great->setStartSize(7);
    great->setEndSize(9);
    great->setEndSizeVar(10);
    great->setPosition(full_tube_->getPosition());
    addChild(great, kHeldZ);
}

void ChooseToothpaste::createParticleToothpasteFullDone() {
    addChild(selectionBurst(full_tube_->getPosition()), kHeldZ);
}

void ChooseToothpaste::createNextStageButton() {
    // This sprite is never added to the scene; it is made to learn the size from which the
    // button's place is worked out.
    Sprite* probe = frame("back_button.png");
    const Size size = probe->getContentSize();
    // The upper right corner, below the ads band. With W() 768, H() 1136, s() 1, a picture 80 by
    // 80 and ads_height 50 the marker is (768 - 60, 1136 - 100) = (708, 1036).
    const Vec2 marker(W() - (size.width / 2 + 20) * s(), H() - ((size.height / 2 + 10) * s() + Lib::ads_height));
    // The first callback asks for the interstitial, the second gives the button its pulse. The
    // change of scene is not started here but by onAdmobInterstitialEvent().
    next_stage_.create(
        this, marker, kMenuZ + 1,
        [] { MivoManager::getInstance()->showInterstial("ads_next_btn_choose_toothpaste"); },
        [this] {
            next_stage_.getButton()->runAction(pulse(1.08f * s(), s()));
        });
}

void ChooseToothpaste::onAdmobInterstitialEvent(EventCustom*) {
    // Leaving is handed over as a callback, so next_stage_ decides when the interstitial's event
    // leads on to the brush scene.
    next_stage_.onInterstitial(this, [this] { goToChooseBrushTeeth(); });
}

void ChooseToothpaste::goToChooseBrushTeeth() {
    MivoManager::getInstance()->setLogEvent("menu_btn_next_to_brush_teeth_click", "", "");
    SceneRouter::replace(SceneId::ChooseBrushTeeth, SceneTransition::none());
}

void ChooseToothpaste::onEnter() {
    AdsScene::onEnter();
    // The callback holds this and reads the members at the time of each call. onExit() therefore
    // ends it before the base class leaves the stage.
    state_provider_.begin(getClassName(), [this](engine::StateRegistry::Fields& f) { addState(f); });
}

void ChooseToothpaste::onExit() {
    state_provider_.end();
    AdsScene::onExit();
}

// Reports the values the blender button depends on, so a state dump shows which condition still
// keeps the cream from being made.
void ChooseToothpaste::addState(engine::StateRegistry::Fields& f) const {
    f.set("ChooseToothpaste::chosen_toothpaste", chosen_toothpaste_);
    f.set("ChooseToothpaste::dropped_count", dropped_count_);
    f.set("ChooseToothpaste::correct_items_in_play", correct_items_in_play_);
    f.set("ChooseToothpaste::blender_full", blender_full_);
    f.set("ChooseToothpaste::cream_started", cream_started_);
    f.set("ChooseToothpaste::tube_placed", tube_placed_);
}
