#include "brushing/BrushTeeth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/MainMenu.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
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
const char* const kDoneSound = "sounds/done_tool.mp3";
constexpr int kWaterZ = 375;
constexpr int kWaterFlowZ = 450;
constexpr int kLowerZones = 9;
constexpr int kZones = 16;
constexpr float kStarY = 10.12f / 100;

// The words of the tools, shown in the note guide and named in its node name.
const char* const kFlossWord = "dentalfloss";
const char* const kBrushWord = "toothbrush";
const char* const kScraperWord = "tonguescraper";
const char* const kMouthWashWord = "mouthwash";

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

Sprite* frame(const std::string& name) { return Sprite::createWithSpriteFrameName(name); }

Vec2 onMouth(const Sprite* mouth, const Vec2& designPx) {
    return mouth->getPosition() + Vec2(designPx.x * s(), designPx.y * s());
}

Rect centredBox(const Vec2& centre, float w, float h) { return Rect(centre.x - w / 2, centre.y - h / 2, w, h); }

ParticleSystemQuad* particles(const char* plist, const char* picture) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(plist);
    system->setTexture(TextureCache::getInstance()->addImage(picture));
    return system;
}

// Show and hide forever, 0.3 s each (or the other way round), while a fade
// runs out after `fadeAfter`.
void blink(Sprite* water, bool showFirst, float fadeAfter, CallFunc* then = nullptr) {
    FiniteTimeAction* first = showFirst ? static_cast<FiniteTimeAction*>(Show::create()) : Hide::create();
    FiniteTimeAction* second = showFirst ? static_cast<FiniteTimeAction*>(Hide::create()) : Show::create();
    water->runAction(RepeatForever::create(
        Sequence::create(first, DelayTime::create(0.3f), second, DelayTime::create(0.3f))));
    water->runAction(Sequence::create(DelayTime::create(fadeAfter), FadeOut::create(0.5f), then));
}

float waterDrop(const std::string& character) {
    if (character == "MARY") return -184;
    if (character == "PRINCESS" || character == "SANTA") return 57;
    if (character == "JAMES") return -116;
    return -148;
}

}  // namespace

Scene* BrushTeeth::createScene() {
    Scene* scene = Scene::create();
    if (BrushTeeth* layer = BrushTeeth::create()) scene->addChild(layer);
    return scene;
}

BrushTeeth::BrushTeeth() {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::BrushTeeth, parts_);
}

BrushTeeth::~BrushTeeth() = default;

bool BrushTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    MivoManager::getInstance()->setCurrentScreen("BrushTeeth_scene", "BrushTeeth_scene");
    gap_exit_distance_ = 10 * s();
    addScenery();
    parts_.setZOrders(SceneCatalogue::layerZOf(SceneId::BrushTeeth));
    parts_.build(this, StageSceneParts::Notices::None);
    addNoteGuide();
    addNotePanel();
    addMouth();
    drawCleanZones();
    addDirtDots();
    addMouthWash();
    touchForToolMouthWash();
    addTongueScraper();
    touchForToolTongueScraper();
    addBrush();
    touchForToolBrushTeeth();
    addDentalFloss();
    addGaps();
    touchForToolDentalFloss();
    actionForAllTools();
    addGuideHand();
    MivoManager::getInstance()->setLogEvent("game_brush_step3", "", "");
    face_.listenToTouches(this, parts_.getMainMenu());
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
    lower_dirty_count_ = Lib::randomValueBetween(4, 5);
    upper_dirty_count_ = Lib::randomValueBetween(4, 5);
    auto draw = [this](int count, int first, int last) {
        for (int i = 0; i < count; ++i) {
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

void BrushTeeth::addMouthWash() {
    mouthwash_ = Sprite::create("images/tool_mouthwash.png");
    mouthwash_->setName("MOUTHWASH");
    mouthwash_->setScale(s());
    mouthwash_->setPosition(W() / 2 + 261 * s(), 200 * s());
    mouthwash_lid_ = Sprite::create("images/tool_mouthwash_lid.png");
    const Size size = mouthwash_->getContentSize();
    mouthwash_lid_->setPosition(size.width / 2, size.height - 10);
    mouthwash_->addChild(mouthwash_lid_);
    addChild(mouthwash_, kToolZ);
    mouthwash_home_ = mouthwash_->getPosition();

    const Vec2 mouth = face_.getMouth()->getPosition();
    water_flow_1_ = Sprite::create("images/water_flow_1.png");
    water_flow_1_->setVisible(false);
    water_flow_1_->setScale(s());
    water_flow_1_->setPosition(mouth.x + 30 * s(), mouth.y + 13 * s());
    addChild(water_flow_1_, kWaterFlowZ);
    water_flow_2_ = Sprite::create("images/water_flow_2.png");
    water_flow_2_->setVisible(false);
    water_flow_2_->setScale(s());
    water_flow_2_->setPosition(water_flow_1_->getPosition());
    addChild(water_flow_2_, kWaterFlowZ);
}

void BrushTeeth::addTongueScraper() {
    scraper_ = Sprite::create("images/tool_tongue_scraper.png");
    scraper_->setName("TONGUESCRAPER");
    scraper_->setTag(1);
    scraper_->setScale(s());
    scraper_->setPosition(W() / 2 + 87 * s(), 220 * s());
    scraper_tip_ = Sprite::create("images/cham.png");
    const Size size = scraper_->getContentSize();
    scraper_tip_->setPosition(size.width / 2 - 3, size.height - 17.5f);
    scraper_tip_->setVisible(false);
    scraper_tip_->setScaleX(74);
    scraper_tip_->setScaleY(35);
    scraper_->addChild(scraper_tip_);
    addChild(scraper_, kToolZ);
    scraper_home_ = scraper_->getPosition();

    scraper_sound_node_ = Sprite::create("images/cham.png");
    scraper_sound_node_->setVisible(false);
    addChild(scraper_sound_node_, 0);
    tongue_particle_ = particles("particles/particle_tongue.plist", "particles/particle_tongue.png");
    tongue_particle_->setVisible(false);
    tongue_particle_->setScale(s());
    tongue_particle_->setLife(1.0f);
    tongue_particle_->setEmissionRate(6000);
    tongue_particle_->setTotalParticles(500);
    tongue_particle_->setGravity(Vec2(0, -200));
    addChild(tongue_particle_, kToolZ);
}

void BrushTeeth::addBrush() {
    brush_ = Sprite::create("images/brushteeths/" + Lib::string_for_brush_teeth + ".png");
    brush_->setName("BRUSHTEETH");
    brush_->setTag(1);
    brush_->setScale(s() * kBrushScale);
    brush_->setPosition(W() / 2 - 89 * s(), scraper_->getPositionY());
    paste_ = Sprite::create("images/toothpaste/creamtoothpaste/cream_" + Lib::string_for_toothpaste + ".png");
    const Size size = brush_->getContentSize();
    paste_->setPosition(size.width / 2 + 70, size.height / 2 + 202);
    brush_->addChild(paste_, -1);
    addChild(brush_, kToolZ);
    brush_home_ = brush_->getPosition();

    brush_sound_node_ = Sprite::create("images/cham.png");
    brush_sound_node_->setVisible(false);
    addChild(brush_sound_node_, 0);
    bubble_particle_ = particles("particles/particle_bubble.plist", "particles/particle_bubble.png");
    bubble_particle_->setVisible(false);
    bubble_particle_->setScale(s());
    addChild(bubble_particle_, kToolZ);
}

void BrushTeeth::addDentalFloss() {
    floss_ = Sprite::create("images/tool_dentalfloss.png");
    floss_->setName("DENTALFLOSS");
    floss_->setScale(s());
    floss_->setTag(1);
    floss_->setPosition(W() / 2 - 222 * s(), 300 * s());
    floss_->setAnchorPoint(Vec2(0.8785f, 0.8401f));
    addChild(floss_, kToolZ);
    floss_home_ = floss_->getPosition();
}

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

void BrushTeeth::outGame() { parts_.outGame(); }
void BrushTeeth::screenShot() { parts_.screenShot(); }
void BrushTeeth::closeSnapshot() { parts_.closeSnapshot(); }
void BrushTeeth::soundOnBg() { parts_.soundOnBg(); }
void BrushTeeth::soundOffBg() { parts_.soundOffBg(); }
void BrushTeeth::soundBg() {
    if (Lib::enable_sound_bg) parts_.startMusic(SceneCatalogue::trackOf(SceneId::BrushTeeth, 0).volume);
}

// ---------------------------------------------------------------- hints

void BrushTeeth::actionForAllTools() {
    floss_->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { repeatMoveForTool(floss_); })));
    brush_->runAction(Sequence::create(DelayTime::create(1.15f), CallFunc::create([this] {
                                           brush_->setTag(2);
                                           repeatMoveForToolBrushTeeth();
                                       })));
    scraper_->runAction(
        Sequence::create(DelayTime::create(1.3f), CallFunc::create([this] { repeatMoveForTool(scraper_); })));
    mouthwash_->runAction(
        Sequence::create(DelayTime::create(1.45f), CallFunc::create([this] { repeatMoveForTool(mouthwash_); })));
}

namespace {

void hop(Node* tool, float base) {
    const float rise = 35 * s();
    tool->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(MoveBy::create(0.25f, Vec2(0, rise)), ScaleTo::create(0.25f, base * 1.1f)),
        Spawn::create(MoveBy::create(0.25f, Vec2(0, -rise)), ScaleTo::create(0.25f, base)), DelayTime::create(2.45f))));
}

}  // namespace

void BrushTeeth::repeatMoveForTool(Node* tool) { hop(tool, s()); }

void BrushTeeth::repeatMoveForToolBrushTeeth() { hop(brush_, s() * kBrushScale); }

void BrushTeeth::clearActionForAllTools() {
    const std::pair<Sprite*, Vec2> tools[] = {
        {floss_, floss_home_}, {brush_, brush_home_}, {scraper_, scraper_home_}, {mouthwash_, mouthwash_home_}};
    for (const auto& tool : tools) {
        tool.first->stopAllActions();
        tool.first->setScale(tool.first == brush_ ? s() * kBrushScale : s());
        tool.first->setPosition(tool.second);
    }
}

void BrushTeeth::setPositionForGuide() {
    if (guide_hand_) guide_hand_->setPosition(W() / 2 - 262 * s(), scraper_->getPositionY());
}

void BrushTeeth::removeGuide() {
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
    note_guide_->setName(word);
    guide_picture_->setTexture("images/noteguidebrushteeth/" + word + ".png");
    rotateForNoteGuide();
}

void BrushTeeth::pulseTool(Node* tool, float base) {
    tool->runAction(Sequence::create(ScaleTo::create(0.5f, base * 1.08f), ScaleTo::create(0.5f, base)));
}

void BrushTeeth::scheduleScene(float /*dt*/) {
    if (finished_) return;
    // The still reminder while the mouthwash keeps the tools locked.
    if (tool_lock_) {
        still_ticks_ = 0;
    } else {
        const std::string& word = note_guide_->getName();
        const bool undone = (word == kFlossWord && !floss_done_) || (word == kBrushWord && !brush_done_) ||
                            (word == kScraperWord && !scraper_done_) || (word == kMouthWashWord && !mouthwash_done_);
        if (!undone) {
            still_ticks_ = 0;
        } else if (last_touch_point_.x != still_point_.x || last_touch_point_.y != still_point_.y) {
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
    idle_ticks_ += 1;
    if (idle_ticks_ < idle_limit_) return;
    idle_ticks_ = 0;
    if (!mouthwash_done_) pulseTool(mouthwash_, s());
    if (!scraper_done_) pulseTool(scraper_, s());
    if (!brush_done_) pulseTool(brush_, s() * kBrushScale);
    if (!floss_done_) pulseTool(floss_, s());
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
    star->setPosition(W() * 95.33f / 100, face_.getMouth()->getPositionY());
    addChild(star, kCloneZ);
    stars_.pushBack(star);
    const Vec2 particlePoint = star_particle_point_;
    star->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.1f, star_target_),
                      Sequence::create(ScaleTo::create(0.15f, s() * 1.2f), ScaleTo::create(0.15f, s()))),
        CallFunc::create([this, particlePoint] { createParticleStar(particlePoint); })));
}

void BrushTeeth::hideStarTick(const std::string& name) {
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
    for (DirtyOnTeeth* dot : dirt_dots_) dot->setVisible(!dot->is_clean);
}

void BrushTeeth::checkDoneGame() {
    finished_tools_ += 1;
    if (finished_tools_ != 4) return;
    finished_ = true;
    hideMouthChar();
    SkeletonAnimation* body = face_.getBody();
    const float done = body->getAnimationDuration("c1_donegame");
    const float wait = body->getAnimationDuration("c1_donegame_wait");
    body->setAnimation(0, "c1_donegame", false);
    body->addAnimation(0, "c1_donegame_wait", true, done);
    runAction(Sequence::create(DelayTime::create(done + wait), CallFunc::create([this] { nextStage(); })));
}

void BrushTeeth::nextStage() {
    Scene* next = SceneRouter::make(SceneId::PaintTeeth);
    MivoManager::getInstance()->setLogEvent("game_brush_step_3_paint_finish", "", "");
    SceneRouter::replace(next, SceneTransition::fade(0.5f));
}

// ---------------------------------------------------------------- tools: shared handling

namespace {

// A one-by-one listener with swallowing on the tool; cancelled does what ended does.
void listenOnTool(Node* tool, std::function<bool(Touch*)> began, std::function<void(Touch*)> moved,
            std::function<void(Touch*)> ended) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [began](Touch* touch, Event*) { return began(touch); };
    listener->onTouchMoved = [moved](Touch* touch, Event*) { moved(touch); };
    listener->onTouchEnded = [ended](Touch* touch, Event*) { ended(touch); };
    listener->onTouchCancelled = [ended](Touch* touch, Event*) { ended(touch); };
    tool->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tool);
}

bool touches(const Node* tool, const Touch* touch) {
    return tool->getBoundingBox().containsPoint(tool->getParent()->convertToNodeSpace(touch->getLocation()));
}

}  // namespace

void BrushTeeth::pickUp(Sprite* tool, const std::string& word, const Touch* touch) {
    removeGuide();
    hideStarTick(tool->getName());
    Lib::playSoundOne(kToolSound);
    if (!first_touch_) {
        first_touch_ = true;
        clearActionForAllTools();
    }
    const float base = tool == brush_ ? s() * kBrushScale : s();
    tool->stopAllActions();
    tool->setRotation(0);
    tool->setScale(base);
    if (tool == brush_) tool->runAction(RotateTo::create(0.25f, 11));
    tool->runAction(Sequence::create(ScaleTo::create(0.25f, base * 1.15f), ScaleTo::create(0.25f, base)));
    tool->setLocalZOrder(kHeldZ);
    showNoteGuide(word);
    last_touch_point_ = convertToNodeSpace(touch->getLocation());
    face_.moveForEyes(last_touch_point_);
}

void BrushTeeth::returnHome(Sprite* tool, const Vec2& home, bool level) {
    FiniteTimeAction* back = EaseElasticOut::create(MoveTo::create(1.0f, home), 0.5f);
    if (level) back = Spawn::create(back, RotateTo::create(0.5f, 0));
    tool->runAction(Sequence::create(back, CallFunc::create([this, tool] {
                                         tool->setTag(1);
                                         tool->setLocalZOrder(kToolZ);
                                         showAllStarTickDone();
                                     })));
}

void BrushTeeth::finishTool(Sprite* tool, const Vec2& starTarget, const Vec2& home) {
    star_target_ = starTarget;
    star_particle_point_ = home;
    showStarTick(tool->getName());
}

void BrushTeeth::cycleSound(bool contact, Node* soundNode, int& soundId, bool& soundOn, const char* sound,
                            float period) {
    if (!Lib::enable_sound) return;
    AudioManager2* audio = AudioManager2::getInstance();
    if (!contact) {
        soundNode->stopAllActions();
        audio->stopEffect(soundId);
        soundOn = false;
        return;
    }
    if (!soundOn) {
        soundOn = true;
        soundId = audio->playEffect(sound, false, 1.0f);
        int* id = &soundId;
        soundNode->runAction(
            RepeatForever::create(Sequence::create(DelayTime::create(period), CallFunc::create([id] { *id = 0; }))));
        return;
    }
    if (soundId == 0) soundId = audio->playEffect(sound, false, 1.0f);
}

// ---------------------------------------------------------------- mouthwash

void BrushTeeth::touchForToolMouthWash() {
    listenOnTool(
        mouthwash_,
        [this](Touch* touch) {
            if (!touches(mouthwash_, touch) || !tool_lock_) return false;
            tool_lock_ = false;
            pickUp(mouthwash_, kMouthWashWord, touch);
            return true;
        },
        [this](Touch* touch) {
            if (!mouthwash_free_) return;
            last_touch_point_ = convertToNodeSpace(touch->getLocation());
            face_.moveForEyes(last_touch_point_);
            mouthwash_->setPosition(mouthwash_->getPosition() + touch->getDelta());
            dragMouthWash();
        },
        [this](Touch*) {
            hideGuide();
            if (mouthwash_done_ && !mouthwash_free_) return;
            face_.setPositionForEye();
            mouthwash_->runAction(Sequence::create(MoveTo::create(1.0f, mouthwash_home_), CallFunc::create([this] {
                                                       enableTouchOnTool();
                                                       if (mouthwash_done_)
                                                           showAllStarTickDone();
                                                       else
                                                           hideGuide();
                                                       mouthwash_->setLocalZOrder(kToolZ);
                                                   })));
        });
}

void BrushTeeth::dragMouthWash() {
    if (mouthwash_done_) return;
    if (!mouthwash_->getBoundingBox().intersectsRect(face_.getTongue()->getBoundingBox())) return;
    mouthwash_->stopAllActions();
    mouthwash_->setScale(s());
    Lib::playSoundOne("sounds/water_go_in_mouth.mp3");
    mouthwash_free_ = false;
    mouthwash_done_ = true;
    actionMouthWash();
    face_.setPositionForEye();
    mouthwash_->setLocalZOrder(kToolZ);
    showTickNote(3);
}

void BrushTeeth::actionMouthWash() {
    const Vec2 mouth = face_.getMouth()->getPosition();
    mouthwash_->setPosition(mouth.x + 193 * s(), mouth.y + 23 * s());
    mouthwash_->setRotation(-58);
    mouthwash_lid_->setVisible(false);
    water_in_mouth_->setVisible(true);
    water_in_mouth_->runAction(ProgressTo::create(2.5f, 100));
    blink(water_flow_1_, true, 2.5f);
    blink(water_flow_2_, false, 2.5f, CallFunc::create([this] {
              moveOfToolMouthWash();
              actionAnimationMouthWash();
          }));
}

void BrushTeeth::moveOfToolMouthWash() {
    Lib::playSoundOne("sounds/water_go_out_mouth.mp3");
    mouthwash_lid_->setVisible(true);
    star_target_ = Vec2(mouthwash_home_.x + mouthwash_->getContentSize().width * s() / 2, H() * kStarY);
    star_particle_point_ = mouthwash_home_;
    mouthwash_->runAction(RotateTo::create(1.0f, 0));
    mouthwash_->runAction(Sequence::create(MoveTo::create(1.5f, mouthwash_home_), CallFunc::create([this] {
                                               Lib::playSoundOne(kDoneSound);
                                               hideGuide();
                                               showStarTick(mouthwash_->getName());
                                           })));
}

void BrushTeeth::actionAnimationMouthWash() {
    water_in_mouth_->setVisible(false);
    hideMouthChar();
    SkeletonAnimation* body = face_.getBody();
    const float length = body->getAnimationDuration("c1_washing");
    body->setAnimation(0, "c1_washing", true);
    body->addAnimation(0, "c1_idle", true, length);
    body->runAction(Sequence::create(DelayTime::create(length), CallFunc::create([this] { setDoneActionMouthWash(); })));
    delay_node_->runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { showWaterAnimation(); })));
}

void BrushTeeth::showWaterAnimation() {
    const Vec2 body = face_.getBody()->getPosition();
    const float d = waterDrop(LIST_CHARACTER.at(static_cast<size_t>(face_.getCharacterIndex())));
    water_1_ = Sprite::create("images/water1.png");
    water_1_->setScale(s());
    water_1_->setPosition(body.x, body.y + d * s());
    addChild(water_1_, kWaterZ);
    blink(water_1_, true, 1.0f);
    water_2_ = Sprite::create("images/water2.png");
    water_2_->setScale(s());
    water_2_->setPosition(water_1_->getPosition());
    addChild(water_2_, kWaterZ);
    blink(water_2_, false, 1.0f);
}

void BrushTeeth::setDoneActionMouthWash() {
    mouthwash_free_ = true;
    tool_lock_ = true;
    showMouthChar();
    createParticleDone(dirty_tongue_->getPosition());
    checkDoneGame();
}

// ---------------------------------------------------------------- tongue scraper

Rect BrushTeeth::tipBox() const {
    const Vec2 centre = convertToNodeSpace(scraper_->convertToWorldSpace(scraper_tip_->getPosition()));
    const Size size = scraper_tip_->getContentSize();
    return centredBox(centre, size.width * s() * scraper_tip_->getScaleX(), size.height * s() * scraper_tip_->getScaleY());
}

void BrushTeeth::touchForToolTongueScraper() {
    listenOnTool(
        scraper_,
        [this](Touch* touch) {
            if (!touches(scraper_, touch) || scraper_->getTag() == 0) return false;
            scraper_->setTag(0);
            scraper_held_ = true;
            pickUp(scraper_, kScraperWord, touch);
            tongue_particle_->setPosition(tipBox().origin + Vec2(tipBox().size.width / 2, tipBox().size.height / 2));
            return true;
        },
        [this](Touch* touch) {
            last_touch_point_ = convertToNodeSpace(touch->getLocation());
            face_.moveForEyes(last_touch_point_);
            if (!scraper_free_) return;
            scraper_->setPosition(scraper_->getPosition() + touch->getDelta());
            dragTongueScraper();
        },
        [this](Touch*) {
            scraper_held_ = false;
            face_.setPositionForEye();
            hideGuide();
            tongue_particle_->setVisible(false);
            AudioManager2::getInstance()->stopEffect(scraper_sound_id_);
            if (scraper_free_) {
                returnHome(scraper_, scraper_home_, false);
            } else {
                scraper_free_ = true;
                scraper_->setTag(1);
            }
        });
}

bool BrushTeeth::checkContactTongueScraper() const {
    if (scraper_done_ || dirty_tongue_->is_clean) return false;
    return tipBox().intersectsRect(face_.getTongue()->getBoundingBox());
}

void BrushTeeth::dragTongueScraper() {
    if (!tool_lock_) return;
    const Rect tip = tipBox();
    tongue_particle_->setPosition(tip.origin + Vec2(tip.size.width / 2, tip.size.height / 2));
    if (scraper_done_ || dirty_tongue_->is_clean) {
        tongue_particle_->setVisible(false);
        return;
    }
    if (dirty_tongue_->is_enable_clean) {
        if (tip.intersectsRect(face_.getTongue()->getBoundingBox())) {
            dirty_tongue_->is_enable_clean = false;
            const int n = dirty_tongue_->count_clean;
            dirty_tongue_->count_clean = n + 1;
            static const uint8_t kOpacities[] = {192, 129, 66};
            if (n < 3) {
                dirty_tongue_->runAction(FadeTo::create(0.5f, kOpacities[n]));
            } else {
                dirty_tongue_->is_clean = true;
                dirty_tongue_->runAction(
                    Sequence::create(FadeTo::create(0.5f, 0), CallFunc::create([this] { doneForTongueScraper(); })));
            }
            tongue_particle_->setVisible(true);
            Tongue* tongue = dirty_tongue_;
            dirty_tongue_->runAction(
                Sequence::create(DelayTime::create(1.0f), CallFunc::create([tongue] { tongue->enableCleanTongue(); })));
        } else {
            tongue_particle_->setVisible(false);
        }
    }
    setSoundTongueScraper();
}

void BrushTeeth::setSoundTongueScraper() {
    cycleSound(checkContactTongueScraper(), scraper_sound_node_, scraper_sound_id_, scraper_sound_on_,
               "sounds/tongue_scraper.mp3", 2.0f);
}

void BrushTeeth::doneForTongueScraper() {
    Lib::playSoundOne(kDoneSound);
    showTickNote(2);
    hideGuide();
    createParticleDone(dirty_tongue_->getPosition());
    scraper_done_ = true;
    if (scraper_held_) {
        scraper_free_ = false;
        scraper_->stopAllActions();
        scraper_->setPosition(scraper_home_);
        scraper_->setLocalZOrder(kToolZ);
        tongue_particle_->setVisible(false);
    }
    finishTool(scraper_, Vec2(scraper_home_.x + scraper_->getContentSize().width * s() / 2, H() * kStarY),
               scraper_home_);
    checkDoneGame();
}

// ---------------------------------------------------------------- toothbrush

Vec2 BrushTeeth::pastePoint() const { return convertToNodeSpace(brush_->convertToWorldSpace(paste_->getPosition())); }

Rect BrushTeeth::pasteBox(const Vec2& centre) const {
    const Size size = paste_->getContentSize();
    return centredBox(centre, size.width * brush_->getScaleX(), size.height * brush_->getScaleY());
}

void BrushTeeth::applyBrushFlip(bool mirrored) { brush_->setRotation3D(Vec3{0.0f, mirrored ? 180.0f : 0.0f, 0.0f}); }

void BrushTeeth::touchForToolBrushTeeth() {
    listenOnTool(
        brush_,
        [this](Touch* touch) {
            if (!touches(brush_, touch) || brush_->getTag() == 0) return false;
            brush_->setTag(0);
            brush_held_ = true;
            pickUp(brush_, kBrushWord, touch);
            return true;
        },
        [this](Touch* touch) {
            last_touch_point_ = convertToNodeSpace(touch->getLocation());
            face_.moveForEyes(last_touch_point_);
            if (!brush_free_) return;
            brush_->setPosition(brush_->getPosition() + touch->getDelta());
            dragBrush();
        },
        [this](Touch*) {
            brush_held_ = false;
            face_.setPositionForEye();
            hideGuide();
            bubble_particle_->setVisible(false);
            applyBrushFlip(false);
            AudioManager2::getInstance()->stopEffect(brush_sound_id_);
            if (!brush_done_) paste_->setOpacity(255);
            if (brush_free_) {
                returnHome(brush_, brush_home_, true);
            } else {
                brush_free_ = true;
                brush_->setTag(1);
            }
        });
}

void BrushTeeth::dragBrush() {
    const bool mirrored = brush_->getPositionX() > face_.getMouth()->getPositionX();
    applyBrushFlip(mirrored);
    brush_->setRotation(mirrored ? -11 : 11);
    if (!tool_lock_) return;
    if (brush_done_) {
        bubble_particle_->setVisible(false);
        return;
    }
    const Vec2 point = pastePoint();
    bubble_particle_->setPosition(point);
    const Rect paste = pasteBox(point);
    for (size_t i = 0; i < tooth_films_.size(); ++i) {
        TeethDirty* film = tooth_films_.at(i);
        if (film->is_clean || !film->is_enable_clean || !film->getBoundingBox().intersectsRect(paste)) continue;
        film->is_enable_clean = false;
        film->count_clean += 1;
        brush_passes_ += 1;
        paste_->setOpacity(static_cast<uint8_t>(255 - 3 * brush_passes_));
        if (film->count_clean >= 3) {
            ObjectClone* clone = tooth_clones_.at(i);
            film->runAction(Sequence::create(FadeTo::create(0.5f, 0), CallFunc::create([this, film, clone] {
                                                 film->cleanTeethDirty();
                                                 film->showParticleClean();
                                                 clone->showParticleClean();
                                                 checkDoneBrushTeeth();
                                             })));
        } else {
            film->runAction(FadeTo::create(0.5f, film->count_clean == 2 ? 89 : 172));
            film->runAction(
                Sequence::create(DelayTime::create(1.0f), CallFunc::create([film] { film->enableCleanTeethDirty(); })));
        }
    }
    bubble_particle_->setVisible(checkShowParticleBubble(point));
    setSoundBrushTeeth();
}

bool BrushTeeth::checkShowParticleBubble(const Vec2& point) const {
    const Rect paste = pasteBox(point);
    return std::any_of(tooth_films_.begin(), tooth_films_.end(),
                       [&paste](TeethDirty* film) { return film->getBoundingBox().intersectsRect(paste); });
}

bool BrushTeeth::checkContactBrushTeeth() const { return !brush_done_ && checkShowParticleBubble(pastePoint()); }

void BrushTeeth::setSoundBrushTeeth() {
    cycleSound(checkContactBrushTeeth(), brush_sound_node_, brush_sound_id_, brush_sound_on_, "sounds/brush.mp3", 1.0f);
}

bool BrushTeeth::isCheckBrushTeethDone() const {
    return std::all_of(tooth_films_.begin(), tooth_films_.end(), [](TeethDirty* film) { return film->is_clean; });
}

void BrushTeeth::checkDoneBrushTeeth() {
    if (!isCheckBrushTeethDone() || brush_done_) return;
    paste_->setOpacity(0);
    brush_done_ = true;
    hideGuide();
    Lib::playSoundOne(kDoneSound);
    showTickNote(1);
    finishTool(brush_, Vec2(brush_home_.x + 37 * s(), H() * kStarY), brush_home_);
    if (brush_held_) {
        brush_free_ = false;
        brush_->stopAllActions();
        brush_->setPosition(brush_home_);
        brush_->setLocalZOrder(kToolZ);
        brush_->setRotation(0);
        applyBrushFlip(false);
        bubble_particle_->setVisible(false);
    }
    checkDoneGame();
}

// ---------------------------------------------------------------- dental floss

namespace {

const Vec3 kFlat{0.0f, 0.0f, 0.0f};
const Vec3 kMirrorY{0.0f, 180.0f, 0.0f};
const Vec3 kMirrorX{180.0f, 0.0f, 0.0f};
const Vec3 kMirrorXY{180.0f, 180.0f, 0.0f};
constexpr float kPi = 3.14159265358979f;

bool onLowerJaw(int gap) { return gap <= 8; }

}  // namespace

void BrushTeeth::addGaps() {
    const Size size = floss_->getContentSize();
    anchor_marker_ = Sprite::create("images/eyeschar/eye_light.png");
    anchor_marker_->setVisible(false);
    anchor_marker_->setPosition(size.width * 0.8785f, size.height * 0.8401f);
    floss_->addChild(anchor_marker_);
    float y = size.height - 18;
    for (int i = 0; i < 5; ++i) {
        Sprite* marker = Sprite::create("images/eyeschar/eye_light.png");
        marker->setVisible(false);
        if (i > 0) y -= marker->getContentSize().height;
        marker->setPosition(94, y);
        floss_->addChild(marker);
        floss_markers_.pushBack(marker);
    }
    for (int k = 0; k < kZones; ++k) {
        const size_t zone = static_cast<size_t>(k);
        Sprite* area = Sprite::create("images/interdentalteeth/" + LIST_BRUSH_ZONE_NAME[zone] + ".png");
        area->setVisible(false);
        area->setTag(LIST_INTERDENTAL_ZORDER[zone]);
        area->setScale(s());
        area->setPosition(onMouth(face_.getMouth(), LIST_INTERDENTAL_POS[zone]));
        addChild(area, 0);
        hit_areas_.push_back(area);
        Sprite* point = Sprite::create("images/eyeschar/eye_light.png");
        point->setVisible(false);
        point->setTag(LIST_INTERDENTAL_ZORDER[zone]);
        point->setScale(s());
        point->setPosition(onMouth(face_.getMouth(), LIST_INTERDENTAL_SHINE_POS[zone]));
        addChild(point, 0);
        gap_points_.push_back(point);
    }
}

Rect BrushTeeth::markerBox(const Sprite* marker) const {
    const Vec2 centre = convertToNodeSpace(floss_->convertToWorldSpace(marker->getPosition()));
    const Size size = marker->getContentSize();
    return centredBox(centre, size.width * s(), size.height * s());
}

bool BrushTeeth::checkContactDentalFloss() {
    const Rect current = hit_areas_.at(static_cast<size_t>(current_gap_))->getBoundingBox();
    for (Sprite* marker : floss_markers_)
        if (current.intersectsRect(markerBox(marker))) return true;
    for (Sprite* marker : floss_markers_) {
        const Rect box = markerBox(marker);
        for (int k = 0; k < kZones; ++k) {
            if (!hit_areas_[static_cast<size_t>(k)]->getBoundingBox().intersectsRect(box)) continue;
            current_gap_ = k;
            return true;
        }
    }
    return false;
}

bool BrushTeeth::checkContactDotDentalFloss(int gap) const {
    if (gap < 0 || gap >= kZones) return false;
    const Rect point = gap_points_[static_cast<size_t>(gap)]->getBoundingBox();
    for (Sprite* marker : floss_markers_)
        if (point.intersectsRect(markerBox(marker))) return true;
    return false;
}

int BrushTeeth::returnDirtyOnTeeth(int zone) const {
    for (size_t i = 0; i < dirt_dots_.size(); ++i)
        if (dirt_dots_.at(i)->getTag() == zone) return static_cast<int>(i);
    return -1;
}

bool BrushTeeth::isCheckDentalFlossDone() const {
    return std::all_of(dirt_dots_.begin(), dirt_dots_.end(), [](DirtyOnTeeth* dot) { return dot->is_clean; });
}

void BrushTeeth::checkDentalFlossDone() {
    if (!isCheckDentalFlossDone() || floss_done_) return;
    Lib::playSoundOne(kDoneSound);
    floss_done_ = true;
    showTickNote(0);
    hideGuide();
    finishTool(floss_, Vec2(floss_home_.x - 10 * s(), H() * kStarY), floss_home_);
    if (floss_held_) {
        floss_free_ = false;
        floss_->stopAllActions();
        floss_->setRotation3D(kFlat);
        floss_->setPosition(floss_home_);
        floss_->setLocalZOrder(kToolZ);
        floss_->setRotation(0);
        in_gap_ = false;
    }
    checkDoneGame();
}

void BrushTeeth::faceFloss(const Vec3& flip, float rotation) {
    floss_->setRotation3D(flip);
    floss_->setRotation(rotation);
}

void BrushTeeth::cleanGap(int gap) {
    if (floss_done_ || !tool_lock_) return;
    const int i = returnDirtyOnTeeth(gap);
    if (i < 0) return;
    DirtyOnTeeth* dot = dirt_dots_.at(static_cast<size_t>(i));
    if (dot->is_clean || !dot->is_enable_clean) return;
    dot->is_enable_clean = false;
    Lib::playSoundOne("sounds/dental_floss.mp3");
    ObjectClone* clone = dot_clones_.at(static_cast<size_t>(i));
    const Vec2 below(dot->getPositionX(), (table_->getContentSize().height - 100) * s());
    dot->runAction(Sequence::create(RotateTo::create(0.2f, 20), RotateTo::create(0.2f, -20),
                                    RotateTo::create(0.1f, 0), MoveTo::create(1.0f, below), Hide::create(),
                                    CallFunc::create([this, dot, clone] {
                                        clone->showParticleClean();
                                        dot->checkRemoveDirtyOnTeeth();
                                        checkDentalFlossDone();
                                    })));
}

void BrushTeeth::slideInGap(const Touch* touch) {
    const int g = current_gap_;
    const Vec2 point = gap_points_.at(static_cast<size_t>(g))->getPosition();
    const bool risingLine = g <= 4 || g >= 13;
    const float slope = std::tan((risingLine ? 5.0f : -5.0f) * kPi / 180);
    floss_->setPositionY(point.y + (floss_->getPositionX() - point.x) * slope);
    const bool leftShort = g <= 4 || (g >= 9 && g <= 12);
    const float left = (leftShort ? 25 : 38) * s();
    const float right = (leftShort ? 38 : 25) * s();
    floss_->setPositionX(std::max(point.x - left, std::min(point.x + right, floss_->getPositionX())));

    const Vec2 finger = convertToNodeSpace(touch->getLocation());
    const float pull = finger.y - gap_entry_y_;
    if ((onLowerJaw(g) && pull >= gap_exit_distance_) || (!onLowerJaw(g) && pull <= -gap_exit_distance_)) {
        in_gap_ = false;
        floss_->setPosition(finger + grab_offset_);
    }
    cleanGap(g);
}

void BrushTeeth::relayerBesideGap(int gap) {
    struct Layers {
        int gap, tooth, tooth_z, zone, dot_z;
    };
    static const Layers kLayers[] = {{4, 5, 215, 6, 220}, {5, 5, 180, 6, 185}, {12, 13, 315, 14, 320}, {13, 13, 280, 14, 285}};
    for (const Layers& layers : kLayers) {
        if (layers.gap != gap) continue;
        face_.getArchTeeth().at(static_cast<size_t>(layers.tooth))->setLocalZOrder(layers.tooth_z);
        tooth_films_.at(static_cast<size_t>(layers.tooth))->setLocalZOrder(layers.tooth_z);
        const int dot = returnDirtyOnTeeth(layers.zone);
        if (dot >= 0) dirt_dots_.at(static_cast<size_t>(dot))->setLocalZOrder(layers.dot_z);
    }
}

void BrushTeeth::dragDentalFloss(const Touch* touch) {
    if (in_gap_) {
        slideInGap(touch);
    } else if (checkContactDotDentalFloss(current_gap_)) {
        in_gap_ = true;
        gap_entry_y_ = convertToNodeSpace(touch->getLocation()).y;
    }
    if (checkContactDentalFloss()) {
        const int g = current_gap_;
        floss_->setLocalZOrder(hit_areas_.at(static_cast<size_t>(g))->getTag());
        if (g <= 4)
            faceFloss(kFlat, 85);
        else if (g <= 8)
            faceFloss(kMirrorY, -85);
        else if (g <= 12)
            faceFloss(kMirrorX, -85);
        else
            faceFloss(kMirrorXY, 85);
        relayerBesideGap(g);
        return;
    }
    floss_->setLocalZOrder(kHeldZ);
    const Vec2 anchor = convertToNodeSpace(floss_->convertToWorldSpace(anchor_marker_->getPosition()));
    const Vec2 centre = face_.getMouth()->getPosition() + Vec2(40 * s(), 0);
    const bool right = anchor.x > centre.x;
    const bool above = anchor.y > centre.y;
    if (!right && !above)
        faceFloss(kFlat, 85);
    else if (right && !above)
        faceFloss(kMirrorY, -85);
    else if (!right)
        faceFloss(kMirrorX, -85);
    else
        faceFloss(kMirrorXY, 85);
}

void BrushTeeth::touchForToolDentalFloss() {
    listenOnTool(
        floss_,
        [this](Touch* touch) {
            if (!touches(floss_, touch) || floss_->getTag() == 0) return false;
            floss_->setTag(0);
            floss_held_ = true;
            pickUp(floss_, kFlossWord, touch);
            grab_offset_ = floss_home_ - convertToNodeSpace(touch->getLocation());
            faceFloss(kFlat, 85);
            return true;
        },
        [this](Touch* touch) {
            last_touch_point_ = convertToNodeSpace(touch->getLocation());
            face_.moveForEyes(last_touch_point_);
            if (!floss_free_) return;
            floss_->setPosition(floss_->getPosition() + touch->getDelta());
            dragDentalFloss(touch);
        },
        [this](Touch*) {
            floss_held_ = false;
            face_.setPositionForEye();
            hideGuide();
            in_gap_ = false;
            floss_->setLocalZOrder(kToolZ);
            if (floss_free_) {
                floss_->setRotation3D(kFlat);
                returnHome(floss_, floss_home_, true);
            } else {
                floss_free_ = true;
                floss_->setTag(1);
            }
        });
}

void BrushTeeth::onEnter() {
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
    f.set("BrushTeeth::floss_done", floss_done_);
    f.set("BrushTeeth::brush_done", brush_done_);
    f.set("BrushTeeth::scraper_done", scraper_done_);
    f.set("BrushTeeth::mouthwash_done", mouthwash_done_);
    f.set("BrushTeeth::current_gap", current_gap_);
    const auto dirty = [](const auto& list) {
        int left = 0;
        for (const auto* piece : list) left += piece->is_clean ? 0 : 1;
        return left;
    };
    f.set("BrushTeeth::dots_left", dirty(dirt_dots_));
    f.set("BrushTeeth::films_left", dirty(tooth_films_));
}
