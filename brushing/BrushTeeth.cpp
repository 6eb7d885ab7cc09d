/*
 * Builds the brushing scene, then runs its hints, its progress marks and its ending. Once init has
 * run, touches reach the tools, which call back through the host methods: pickUp starts a use,
 * followTouch tracks the finger, and showStarTick, showTickNote and checkDoneGame record a
 * finished tool. A one-second tick drives two hints, and tool_lock_ decides which of them may run.
 * The fourth checkDoneGame call plays the closing animations and moves on to the next scene.
 */
#include "brushing/BrushTeeth.h"

#include <algorithm>

#include "brushing/DentalFlossTool.h"
#include "brushing/MouthwashTool.h"
#include "brushing/TongueScraperTool.h"
#include "brushing/ToothbrushTool.h"
#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/MainMenu.h"
#include "particles/ProgressTimer.h"
#include "pieces/DirtyOnTeeth.h"
#include "pieces/ObjectClone.h"
#include "pieces/TeethDirty.h"
#include "pieces/Tongue.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneCatalogue.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "spine/SkeletonAnimation.h"
#include "stage/StageCelebration.h"
#include "stage/StageSceneEntry.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_brush_teeth.png";
const char* const kToolSound = "sounds/touch_on_tool.mp3";
constexpr int kNoteZ = 460;
// Zones 0 to 8 form the lower group and 9 to 15 the upper, so the upper one has 16 - 9 = 7. The
// same 16 also counts the arch teeth in addMouth, so the name, position and z-order tables need an
// entry for each index.
constexpr int kLowerZones = 9;
constexpr int kZones = 16;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

Sprite* frame(const std::string& name) { return Sprite::createWithSpriteFrameName(name); }

Vec2 onMouth(const Sprite* mouth, const Vec2& designPx) {
    return mouth->getPosition() + Vec2(designPx.x * s(), designPx.y * s());
}

}  // namespace

Scene* BrushTeeth::createScene() {
    Scene* scene = Scene::create();
    if (BrushTeeth* layer = BrushTeeth::create()) scene->addChild(layer);
    return scene;
}

// The tools receive this as their host before any node exists, so their constructors must not ask
// the scene for one; addTools builds them once the mouth and the dirt are in place.
BrushTeeth::BrushTeeth()
    : mouthwash_(new MouthwashTool(this)), scraper_(new TongueScraperTool(this)), brush_(new ToothbrushTool(this)),
      floss_(new DentalFlossTool(this)) {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::BrushTeeth, parts_);
}

// Defined here because the header only forward-declares the tool classes, and unique_ptr needs the
// complete types to delete them.
BrushTeeth::~BrushTeeth() = default;

bool BrushTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    MivoManager::getInstance()->setCurrentScreen("BrushTeeth_scene", "BrushTeeth_scene");
    addScenery();
    parts_.setZOrders(SceneCatalogue::layerZOf(SceneId::BrushTeeth));
    parts_.build(this, StageSceneParts::Notices::None);
    addNoteGuide();
    addNotePanel();
    // The order matters from here: addDirtDots reads the mouth's position and the clean zones, and
    // addGuideHand needs the scraper's height from addTools and the first dirt dot.
    addMouth();
    drawCleanZones();
    addDirtDots();
    addTools();
    actionForAllTools();
    addGuideHand();
    MivoManager::getInstance()->setLogEvent("game_brush_step3", "", "");
    face_.listenToTouches(this, parts_.getMainMenu());
    // One tick per second, so idle_limit_ and still_limit_ count seconds.
    schedule([this](float dt) { scheduleScene(dt); }, 1.0f, "scheduleScene");
    return true;
}

// ---------------------------------------------------------------- build

void BrushTeeth::addScenery() {
    delay_node_ = frame("home_button.png");
    delay_node_->setVisible(false);
    addChild(delay_node_, 0);
    WindowBackground::addTo(this, kBackground);
    table_ = Sprite::create("images/table_brush_teeth.png");
    const Size table = table_->getContentSize();
    // Stretches only the width to the window: a 540 wide table in a 1080 wide window gets an X
    // scale of 2, while the height keeps the common scale. A width of 0 falls back to 1 instead of
    // dividing by zero.
    table_->setScaleX(table.width > 0 ? W() / table.width : 1);
    table_->setScaleY(s());
    table_->setPosition(W() / 2, table.height * s() / 2);
    addChild(table_, 350);
    Sprite* tap = Sprite::create("images/tap.png");
    tap->setScale(s());
    tap->setPosition(W() / 2, tap->getContentSize().height * s() / 2);
    addChild(tap, 400);
}

void BrushTeeth::addNoteGuide() {
    note_guide_ = frame("note_guide.png");
    note_guide_->setVisible(false);
    note_guide_->setRotation(-4);
    note_guide_->setScale(s());
    const Size size = note_guide_->getContentSize();
    // Read after the scale is set, so b is already in scene units and needs no s(), unlike size,
    // which is the unscaled picture.
    const float b = note_guide_->getBoundingBox().size.height;
    note_guide_->setPosition((size.width / 2 + 25) * s(), H() - (b / 2 + Lib::ads_height));
    addChild(note_guide_, kNoteZ);
    guide_picture_ = Sprite::create("images/noteguidebrushteeth/toothbrush.png");
    guide_picture_->setPosition(size.width / 2, size.height / 2 - 20);
    note_guide_->addChild(guide_picture_);
}

void BrushTeeth::addNotePanel() {
    note_panel_ = frame("note_tool.png");
    note_panel_->setScale(s());
    note_panel_->setVisible(false);
    const Size size = note_panel_->getContentSize();
    const float b = note_panel_->getBoundingBox().size.height;
    note_panel_->setPosition(W() - size.width * s() / 2 - 5 * s(), H() - (b / 2 + Lib::ads_height));
    note_panel_->setRotation(4);
    addChild(note_panel_, kNoteZ);

    const float w = size.width, h = size.height;
    auto add = [this](const char* name, const Vec2& at, float rotation) {
        Sprite* picture = frame(name);
        picture->setPosition(at);
        picture->setRotation(rotation);
        note_panel_->addChild(picture);
        return picture;
    };
    Sprite* floss = add("note_dental_floss.png", {w / 2 - 49, h / 2 + 5}, -22);
    Sprite* dot0 = add("tick_dot.png", {w / 2 - 29, h / 2 + 7}, 0);
    add("note_toothbrush.png", {w / 2 + 21, floss->getPositionY()}, -22);
    Sprite* dot1 = add("tick_dot.png", {w / 2 + 45, dot0->getPositionY()}, 0);
    Sprite* tongue = add("note_togue.png", {floss->getPositionX(), h / 2 - 62}, -19);
    Sprite* dot2 = add("tick_dot.png", {dot0->getPositionX() + 5, h / 2 - 65}, 0);
    add("note_mounthwash.png", {w / 2 + 16, tongue->getPositionY()}, -19);
    Sprite* dot3 = add("tick_dot.png", {dot1->getPositionX(), dot2->getPositionY()}, 0);
    // This order fixes the index showTickNote takes: 0 floss, 1 toothbrush, 2 tongue scraper, 3
    // mouthwash. Reordering it would tick the wrong picture.
    for (Sprite* dot : {dot0, dot1, dot2, dot3}) tick_dots_.pushBack(dot);
}

void BrushTeeth::addMouth() {
    face_.build(this, SceneId::BrushTeeth);
    Sprite* mouth = face_.getMouth();
    dirty_tongue_ = Tongue::create();
    dirty_tongue_->setScale(s());
    dirty_tongue_->setPosition(face_.getTongue()->getPosition());
    addChild(dirty_tongue_, SceneCatalogue::layerZOf(SceneId::BrushTeeth).tongue);

    water_in_mouth_ = ProgressTimer::create(Sprite::create("images/partchar/water_in_mouth.png"));
    water_in_mouth_->setType(ProgressTimer::Type::BAR);
    water_in_mouth_->setBarChangeRate(Vec2(0, 1));
    water_in_mouth_->setMidpoint(Vec2(0, 0));
    water_in_mouth_->setPercentage(0);
    water_in_mouth_->setScale(s());
    water_in_mouth_->setVisible(false);
    water_in_mouth_->setPosition(mouth->getPositionX(), mouth->getPositionY() - 78 * s());
    addChild(water_in_mouth_, SceneCatalogue::layerZOf(SceneId::BrushTeeth).water);

    face_.addArch(this);
    // Tooth k, its film and its clone share one index, so tooth_films_ and tooth_clones_ must be
    // filled together. The films take their place from the arch teeth, which is why addArch runs
    // first.
    for (int k = 0; k < kZones; ++k) {
        Sprite* tooth = face_.getArchTeeth().at(static_cast<size_t>(k));
        TeethDirty* film = TeethDirty::createTeethDirty("images/partchar/teethdirtyfew/" +
                                                        LIST_TOOTH_NAME[static_cast<size_t>(k)] + ".png");
        film->setScale(s());
        film->setPosition(tooth->getPosition());
        addChild(film, LIST_TOOTH_ZORDER[static_cast<size_t>(k)]);
        tooth_films_.pushBack(film);
        ObjectClone* clone = ObjectClone::createObjectClone();
        clone->setScale(s());
        clone->setPosition(film->getPosition());
        addChild(clone, kCloneZ);
        tooth_clones_.pushBack(clone);
    }
}

void BrushTeeth::drawCleanZones() {
    // The draw picks the clean zones, so the dirty counts are subtracted from each group's size.
    // With 4 dirty below and 5 above, 9 - 4 = 5 zones are drawn from 0 to 8 and 7 - 5 = 2 from 9
    // to 15, leaving 9 dots.
    lower_dirty_count_ = Lib::randomValueBetween(4, 5);
    upper_dirty_count_ = Lib::randomValueBetween(4, 5);
    auto draw = [this](int count, int first, int last) {
        for (int i = 0; i < count; ++i) {
            // Redraws until the zone is new, so no zone is counted twice. The loop can end because
            // a group has more zones than are drawn from it: at most 5 of 9 and 3 of 7.
            int zone = Lib::randomValueBetween(first, last);
            while (Lib::checkInArray(clean_zones_, zone)) zone = Lib::randomValueBetween(first, last);
            clean_zones_.push_back(zone);
        }
    };
    draw(kLowerZones - lower_dirty_count_, 0, kLowerZones - 1);
    draw(kZones - kLowerZones - upper_dirty_count_, kLowerZones, kZones - 1);
}

void BrushTeeth::addDirtDots() {
    for (int k = 0; k < kZones; ++k) {
        // Clean zones get no dot, so an index into dirt_dots_ is not a zone number; the tag keeps
        // the zone. If zones 0 and 2 are clean, the first dot has index 0 but tag 1. dot_clones_
        // is filled in step with dirt_dots_, one clone per dot.
        if (Lib::checkInArray(clean_zones_, k)) continue;
        const size_t zone = static_cast<size_t>(k);
        DirtyOnTeeth* dot = DirtyOnTeeth::createDirtyOnTeeth("images/dirtyondot/" + LIST_BRUSH_ZONE_NAME[zone] + ".png");
        dot->setTag(k);
        dot->setScale(s());
        dot->setPosition(onMouth(face_.getMouth(), LIST_BRUSH_DIRT_POS[zone]));
        addChild(dot, LIST_BRUSH_DIRT_ZORDER[zone]);
        dirt_dots_.pushBack(dot);
        ObjectClone* clone = ObjectClone::createObjectClone();
        clone->setScale(s());
        clone->setPosition(dot->getPosition());
        addChild(clone, kCloneZ);
        dot_clones_.pushBack(clone);
    }
}

void BrushTeeth::addTools() {
    // Each tool's sprite has to exist before its touch method runs, since the listener is attached
    // to that sprite. The brush also takes the scraper's height, so the scraper comes first.
    mouthwash_->addMouthWash();
    mouthwash_->touchForToolMouthWash();
    scraper_->addTongueScraper();
    scraper_->touchForToolTongueScraper();
    brush_->addBrush(scraper_->getSprite()->getPositionY());
    brush_->touchForToolBrushTeeth();
    floss_->addDentalFloss();
    floss_->addGaps();
    floss_->touchForToolDentalFloss();
}

std::vector<BrushingTool*> BrushTeeth::tools() const { return {floss_.get(), brush_.get(), scraper_.get(), mouthwash_.get()}; }

Sprite* BrushTeeth::getMouthWash() const { return mouthwash_->getSprite(); }
Sprite* BrushTeeth::getTongueScraper() const { return scraper_->getSprite(); }
Sprite* BrushTeeth::getBrush() const { return brush_->getSprite(); }
Sprite* BrushTeeth::getPaste() const { return brush_->getPaste(); }
Sprite* BrushTeeth::getDentalFloss() const { return floss_->getSprite(); }
const std::vector<Sprite*>& BrushTeeth::getHitAreas() const { return floss_->getHitAreas(); }
const std::vector<Sprite*>& BrushTeeth::getGapPoints() const { return floss_->getGapPoints(); }
int BrushTeeth::getCurrentGap() const { return floss_->getCurrentGap(); }
const RefVector<Sprite>& BrushTeeth::getFlossMarkers() const { return floss_->getFlossMarkers(); }
bool BrushTeeth::isInGap() const { return floss_->isInGap(); }

void BrushTeeth::addGuideHand() {
    guide_hand_ = frame("guide.png");
    guide_hand_->setScale(s());
    setPositionForGuide();
    addChild(guide_hand_, kToolZ);
    const Vec2 target = dirt_dots_.empty() ? guide_hand_->getPosition() : dirt_dots_.front()->getPosition();
    guide_hand_->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(2, target), CallFunc::create([this] { setPositionForGuide(); }))));
}

// ---------------------------------------------------------------- menu and music

void BrushTeeth::soundBg() {
    if (Lib::enable_sound_bg) parts_.startMusic(SceneCatalogue::trackOf(SceneId::BrushTeeth, 0).volume);
}

// ---------------------------------------------------------------- hints

void BrushTeeth::actionForAllTools() {
    // The start delays are 0.15 s apart (1.0, 1.15, 1.3, 1.45) and the hops share one period, so
    // the tools keep hopping one after another. A pick-up during a delay cancels the waiting hop
    // too, because settle stops all actions of the sprite.
    Sprite* floss = floss_->getSprite();
    Sprite* brush = brush_->getSprite();
    Sprite* scraper = scraper_->getSprite();
    Sprite* mouthwash = mouthwash_->getSprite();
    floss->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, floss] { repeatMoveForTool(floss); })));
    brush->runAction(Sequence::create(DelayTime::create(1.15f), CallFunc::create([this, brush] {
                                          brush->setTag(2);
                                          repeatMoveForToolBrushTeeth();
                                      })));
    scraper->runAction(
        Sequence::create(DelayTime::create(1.3f), CallFunc::create([this, scraper] { repeatMoveForTool(scraper); })));
    mouthwash->runAction(
        Sequence::create(DelayTime::create(1.45f), CallFunc::create([this, mouthwash] { repeatMoveForTool(mouthwash); })));
}

namespace {

// One round lasts 0.25 + 0.25 + 2.45 = 2.95 s. The move is relative, so an interrupted hop can
// leave the tool up to 35 * s() above its place; settle puts it back.
void hop(Node* tool, float base) {
    const float rise = 35 * s();
    tool->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(MoveBy::create(0.25f, Vec2(0, rise)), ScaleTo::create(0.25f, base * 1.1f)),
        Spawn::create(MoveBy::create(0.25f, Vec2(0, -rise)), ScaleTo::create(0.25f, base)), DelayTime::create(2.45f))));
}

}  // namespace

void BrushTeeth::repeatMoveForTool(Node* tool) { hop(tool, s()); }

void BrushTeeth::repeatMoveForToolBrushTeeth() { hop(brush_->getSprite(), brush_->baseScale()); }

void BrushTeeth::clearActionForAllTools() {
    for (BrushingTool* tool : tools()) tool->settle();
}

void BrushTeeth::setPositionForGuide() {
    if (guide_hand_) guide_hand_->setPosition(W() / 2 - 262 * s(), scraper_->getSprite()->getPositionY());
}

void BrushTeeth::removeGuide() {
    // Runs on every pick-up, but only the first finds the hand; the pointer is cleared because
    // removal from the parent may free the node.
    if (!guide_hand_) return;
    guide_hand_->stopAllActions();
    guide_hand_->removeFromParent();
    guide_hand_ = nullptr;
}

void BrushTeeth::rotateForNoteGuide() {
    note_guide_->runAction(Sequence::create(RotateTo::create(0.06f, -20), RotateTo::create(0.06f, 0),
                                            RotateTo::create(0.06f, -20), RotateTo::create(0.06f, 0),
                                            RotateTo::create(0.06f, -4)));
}

void BrushTeeth::hideGuide() { note_guide_->setVisible(false); }

void BrushTeeth::showNoteGuide(const std::string& word) {
    note_panel_->setVisible(true);
    note_guide_->setVisible(true);
    // The node name is the record of which word is showing; scheduleScene compares it with each
    // tool's getWord(). The same word picks the picture file, so each tool word needs a matching
    // png.
    note_guide_->setName(word);
    guide_picture_->setTexture("images/noteguidebrushteeth/" + word + ".png");
    rotateForNoteGuide();
}

void BrushTeeth::scheduleScene(float /*dt*/) {
    if (finished_) return;
    // The still reminder while the mouthwash keeps the tools locked.
    if (tool_lock_) {
        still_ticks_ = 0;
    } else {
        const std::string& word = note_guide_->getName();
        const std::vector<BrushingTool*> all = tools();
        const bool undone = std::any_of(all.begin(), all.end(), [&word](const BrushingTool* tool) {
            return word == tool->getWord() && !tool->isDone();
        });
        if (!undone) {
            still_ticks_ = 0;
        } else if (last_touch_point_.x != still_point_.x || last_touch_point_.y != still_point_.y) {
            // The first tick after a move only stores the new point; the next five unchanged ticks
            // count 1 to 5 and the fifth shakes the note. So the reminder comes 5 to 6 seconds
            // after the last movement.
            still_ticks_ = 0;
            still_point_ = last_touch_point_;
        } else {
            still_ticks_ += 1;
        }
        if (still_ticks_ >= still_limit_) {
            still_ticks_ = 0;
            rotateForNoteGuide();
        }
    }
    // The idle pulse of the unfinished tools, once the start hints are over.
    if (!first_touch_) return;
    if (!tool_lock_) {
        idle_ticks_ = 0;
        return;
    }
    // With a limit of 2 the first tick counts 1 and returns, the second pulses and resets. A pulse
    // takes 0.5 + 0.5 = 1 s, so it ends before the next one starts.
    idle_ticks_ += 1;
    if (idle_ticks_ < idle_limit_) return;
    idle_ticks_ = 0;
    for (BrushingTool* tool : {static_cast<BrushingTool*>(mouthwash_.get()), static_cast<BrushingTool*>(scraper_.get()),
                               static_cast<BrushingTool*>(brush_.get()), static_cast<BrushingTool*>(floss_.get())})
        if (!tool->isDone()) tool->pulse();
}

// ---------------------------------------------------------------- ticks and stars

void BrushTeeth::showTickNote(int index) {
    if (index < 0 || index >= static_cast<int>(tick_dots_.size())) return;
    Sprite* tick = frame("tick_icon.png");
    tick->setPosition(tick_dots_.at(static_cast<size_t>(index))->getPosition());
    note_panel_->addChild(tick);
    tick->runAction(Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f)));
}

void BrushTeeth::showStarTick(const std::string& name) {
    Sprite* star = frame("star.png");
    star->setName(name);
    star->setScale(s());
    // Starts near the right edge at mouth height. star_target_ is read below, so setStarTarget has
    // to be called before this method.
    star->setPosition(W() * 95.33f / 100, face_.getMouth()->getPositionY());
    addChild(star, kCloneZ);
    stars_.pushBack(star);
    // A copy, so a later setStarTarget cannot move the burst of a star already in flight. The
    // burst starts after 0.3 s, the longer of the two parallel actions (0.1 s move, 0.15 + 0.15 s
    // scale).
    const Vec2 particlePoint = star_particle_point_;
    star->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.1f, star_target_),
                      Sequence::create(ScaleTo::create(0.15f, s() * 1.2f), ScaleTo::create(0.15f, s()))),
        CallFunc::create([this, particlePoint] { createParticleStar(particlePoint); })));
}

void BrushTeeth::hideStarTick(const std::string& name) {
    // Hides the first star with this name and does nothing when there is none, as for a tool not
    // finished yet. returnHome brings it back through showAllStarTickDone.
    for (Sprite* star : stars_) {
        if (star->getName() != name) continue;
        star->setVisible(false);
        return;
    }
}

void BrushTeeth::showAllStarTickDone() {
    for (Sprite* star : stars_) star->setVisible(true);
}

void BrushTeeth::createParticleStar(const Vec2& point) { StageCelebration::createParticleStar(this, point); }

void BrushTeeth::createParticleDone(const Vec2& point) { StageCelebration::createParticleDone(this, point); }

// ---------------------------------------------------------------- mouth and completion

void BrushTeeth::hideMouthChar() {
    face_.getMouth()->setVisible(false);
    face_.getTongue()->setVisible(false);
    dirty_tongue_->setVisible(false);
    for (Sprite* tooth : face_.getSideTeeth()) tooth->setVisible(false);
    for (Sprite* tooth : face_.getArchTeeth()) tooth->setVisible(false);
    for (TeethDirty* film : tooth_films_) film->setVisible(false);
    for (DirtyOnTeeth* dot : dirt_dots_) dot->setVisible(false);
}

void BrushTeeth::showMouthChar() {
    face_.getMouth()->setVisible(true);
    face_.getTongue()->setVisible(true);
    dirty_tongue_->setVisible(true);
    for (Sprite* tooth : face_.getSideTeeth()) tooth->setVisible(true);
    for (Sprite* tooth : face_.getArchTeeth()) tooth->setVisible(true);
    for (TeethDirty* film : tooth_films_) film->setVisible(true);
    // Dots already cleaned stay hidden; setting them all visible would bring removed dirt back.
    for (DirtyOnTeeth* dot : dirt_dots_) dot->setVisible(!dot->is_clean);
}

void BrushTeeth::checkDoneGame() {
    finished_tools_ += 1;
    // Counts calls, not tools, so each tool must report once. The test is for exactly 4: a fifth
    // call would not start the ending again.
    if (finished_tools_ != 4) return;
    finished_ = true;
    hideMouthChar();
    SkeletonAnimation* body = face_.getBody();
    const float done = body->getAnimationDuration("c1_donegame");
    const float wait = body->getAnimationDuration("c1_donegame_wait");
    body->setAnimation(0, "c1_donegame", false);
    // The waiting loop is queued to start after done seconds, and the scene changes after done +
    // wait, once the loop has played through once: 2 s and 1.5 s would give 3.5 s.
    body->addAnimation(0, "c1_donegame_wait", true, done);
    runAction(Sequence::create(DelayTime::create(done + wait), CallFunc::create([this] { nextStage(); })));
}

void BrushTeeth::nextStage() {
    Scene* next = SceneRouter::make(SceneId::PaintTeeth);
    MivoManager::getInstance()->setLogEvent("game_brush_step_3_paint_finish", "", "");
    SceneRouter::replace(next, SceneTransition::fade(0.5f));
}

// ---------------------------------------------------------------- the tools' side

void BrushTeeth::pickUp(Sprite* tool, const std::string& word, const Touch* touch, float baseScale, bool tilt) {
    removeGuide();
    hideStarTick(tool->getName());
    Lib::playSoundOne(kToolSound);
    // settle sends every tool home and stops its actions, so it has to come before the steps that
    // lift this one; a later call would undo them.
    if (!first_touch_) {
        first_touch_ = true;
        clearActionForAllTools();
    }
    tool->stopAllActions();
    tool->setRotation(0);
    tool->setScale(baseScale);
    if (tilt) tool->runAction(RotateTo::create(0.25f, 11));
    tool->runAction(Sequence::create(ScaleTo::create(0.25f, baseScale * 1.15f), ScaleTo::create(0.25f, baseScale)));
    tool->setLocalZOrder(kHeldZ);
    showNoteGuide(word);
    followTouch(touch);
}

void BrushTeeth::followTouch(const Touch* touch) {
    last_touch_point_ = convertToNodeSpace(touch->getLocation());
    face_.moveForEyes(last_touch_point_);
}

void BrushTeeth::setPositionForEye() { face_.setPositionForEye(); }

void BrushTeeth::setStarTarget(const Vec2& target, const Vec2& particlePoint) {
    star_target_ = target;
    star_particle_point_ = particlePoint;
}

void BrushTeeth::onEnter() {
    // The provider begins after the base has entered and onExit ends it before the base leaves, so
    // the callback on this is registered only while the scene is on stage.
    AdsScene::onEnter();
    state_provider_.begin(getClassName(), [this](engine::StateRegistry::Fields& f) { addState(f); });
}

void BrushTeeth::onExit() {
    state_provider_.end();
    AdsScene::onExit();
}

void BrushTeeth::addState(engine::StateRegistry::Fields& f) const {
    f.set("BrushTeeth::finished_tools", finished_tools_);
    f.set("BrushTeeth::finished", finished_);
    f.set("BrushTeeth::floss_done", floss_->isDone());
    f.set("BrushTeeth::brush_done", brush_->isDone());
    f.set("BrushTeeth::scraper_done", scraper_->isDone());
    f.set("BrushTeeth::mouthwash_done", mouthwash_->isDone());
    f.set("BrushTeeth::current_gap", floss_->getCurrentGap());
    const auto dirty = [](const auto& list) {
        int left = 0;
        for (const auto* piece : list) left += piece->is_clean ? 0 : 1;
        return left;
    };
    f.set("BrushTeeth::dots_left", dirty(dirt_dots_));
    f.set("BrushTeeth::films_left", dirty(tooth_films_));
}
