/*
 * Runs one treatment from the drawn problems to the next scene. init builds the face and notes,
 * turns the drawn kinds into tools that enter the row through appendTool, and then places them,
 * because the columns depend on the final count. During play the tools call back into this scene:
 * the first tool is refused until doneUnlock, and completeTool marks a finished tool once and
 * counts it. When the count reaches tool_target_ the next button appears; its press asks for an
 * interstitial, and the event that follows leaves the scene. Requests also arrive as flags in Lib,
 * which update polls.
 */
#include "treatment/TreatmentTeeth.h"

#include <algorithm>

#include "base/Log.h"
#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "data/TreatmentKinds.h"
#include "frontend/MainMenu.h"
#include "frontend/PopupFailAds.h"
#include "particles/ParticleSystemQuad.h"
#include "particles/ProgressTimer.h"
#include "pieces/ParticleRemind.h"
#include "pieces/PopupFresh.h"
#include "pieces/PopupTeethSticker.h"
#include "pieces/TeethSpecial.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/GameSettings.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "spine/SkeletonAnimation.h"
#include "stage/StageCelebration.h"
#include "treatment/PopupUnlock.h"
#include "treatment/ProblemDraw.h"
#include "treatment/ToolBarLayout.h"
#include "treatment/ToolGuide.h"
#include "treatment/ToolMarks.h"
#include "treatment/TreatmentStateProvider.h"
#include "treatment/tools/FreshTool.h"
#include "treatment/tools/SprayerAndSuction.h"
#include "treatment/tools/ToolSteps.h"
#include "treatment/tools/ToolTable.h"
#include "treatment/tools/ToothPullingTool.h"
#include "treatment/tools/ToothReplacement.h"
#include "ui/Button.h"

using namespace engine;

const char* const TreatmentTeeth::kMusic = "sounds/bg_music_2.mp3";
const char* const TreatmentTeeth::kNextPlacement = "ads_next_btn_TreatmentTeeth";

namespace {

const char* const kScreen = "TreatmentTeethScene";
const char* const kClick = "sounds/click.mp3";
const char* const kDoneSound = "sounds/done_tool.mp3";
const char* const kCham = "images/cham.png";
const char* const kLightOn = "images/button_light_on.png";
const char* const kLightOff = "images/button_light_off.png";
const float kShackleTurn = 15;
const float kUnlockStep = 1.0f;

// Stretches a picture over the whole window.
void coverWindow(Sprite* sprite) {
    const Size window = Lib::window_object;
    const Size size = sprite->getContentSize();
    // Width and height scale separately, so the picture fills the window without keeping its
    // proportions: 100 x 50 in a 1000 x 750 window gives factors 10 and 15. An empty picture skips
    // the scaling, which would divide by zero.
    if (size.width > 0 && size.height > 0) sprite->setScale(window.width / size.width, window.height / size.height);
    sprite->setPosition(window.width / 2, window.height / 2);
}


}  // namespace

Scene* TreatmentTeeth::createScene() {
    Scene* scene = Scene::create();
    if (TreatmentTeeth* layer = TreatmentTeeth::create()) scene->addChild(layer);
    return scene;
}

// A run starts with the run record and the unlock flags cleared, whatever the
// previous stage left in them.
TreatmentTeeth::TreatmentTeeth() {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::TreatmentTeeth;
    Lib::check_clear_vector_stage_game = false;
    Lib::index_stage = 1;
    Lib::vector_string_name_tool.clear();
    // update polls both unlock flags; one left set from earlier would be served at the first
    // frame.
    Lib::set_un_lock = false;
    Lib::unlock_tool = false;
    Lib::check_enable_sound_bg = false;
    Lib::check_done_game = false;
    audio_manager2 = AudioManager2::getInstance();
    audio_manager2->stopBackgroundMusic();
    if (Lib::enable_sound_bg) {
        // Records that this scene has started a track; soundOnBg uses it to choose between
        // resuming and starting.
        music_on_ = true;
        music_id_ = audio_manager2->playBackgroundMusic(kMusic, true, 0.8f);
    }
}

TreatmentTeeth::~TreatmentTeeth() = default;

// The steps depend on one another: the face gives the mouth position and table height, the draw
// fills the row, and after that the tools and their notes can be laid out.
bool TreatmentTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    game_manager->setCurrentScreen(kScreen, kScreen);
    game_manager->setLogEvent("game_treatment_step_1_start", "", "");
    TeethSpecial::vector_teeth_special.clear();
    popup_teeth_sticker_ = nullptr;
    popup_fresh_ = nullptr;
    next_button_style_ = true;
    // Clamps the index to the character list: -1 gives 0, and with 8 characters 9 gives 7. The
    // outer max also turns the -1 of an empty list into 0.
    char_index_ = std::max(0, std::min(Lib::index_of_char, static_cast<int>(LIST_CHARACTER.size()) - 1));

    buildFace();
    buildLampAndNotes();
    water_tools_.reset(new SprayerAndSuction(this));
    water_tools_->setUp();
    game_manager->setLogEvent("game_treatment_start", "", "");
    game_manager->setLogEvent("game_treatment_step1", "", "");
    drawProblems();
    setPositionForTool();
    setNoteForTool();
    buildPopups();
    scheduleUpdate();
    addSceneListener();
    return true;
}

void TreatmentTeeth::onEnter() {
    AdsScene::onEnter();
    TreatmentStateProvider::install(this);
    // A tool may already have asked for the sensor during init. Turning it on here also brings it
    // back after another scene was pushed over this one, since onExit turned it off.
    if (uses_accelerometer_) Device::setAccelerometerEnabled(true);
}

void TreatmentTeeth::onExit() {
    TreatmentStateProvider::uninstall();
    if (uses_accelerometer_) Device::setAccelerometerEnabled(false);
    AdsScene::onExit();
}

// --- build ---

void TreatmentTeeth::buildFace() {
    const float s = Lib::scale_of_sprite;
    home_button_ = Sprite::createWithSpriteFrameName("home_button.png");
    home_button_->setVisible(false);
    addChild(home_button_, 0);

    // A fully transparent sheet that blocks touches; doneUnlock shows it while the padlock
    // animation runs and completeUnlock hides it again.
    opacity_bg_ = Sprite::create("images/opacity_bg.png");
    opacity_bg_->setOpacity(0);
    opacity_bg_->setVisible(false);
    coverWindow(opacity_bg_);
    addChild(opacity_bg_, z_popup);
    touchForBgNoTouch();

    face_.build(this, char_index_);
    const Vec2 mouth = face_.getMouth()->getPosition();
    mouth_area_ = Sprite::create(kCham);
    mouth_area_->setScale(360 * s, 130 * s);
    mouth_area_->setPosition(mouth.x, mouth.y - 33 * s);
    addChild(mouth_area_, z_mouth);
}

void TreatmentTeeth::buildLampAndNotes() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    lamp_ = Sprite::create("images/lamp.png");
    lamp_->setScale(s);
    const Size lamp = lamp_->getContentSize();
    lamp_->setPosition(window.width - lamp.width * s / 2, window.height - lamp.height * s / 2);
    addChild(lamp_, z_lamp);
    const Vec2 at = lamp_->getPosition();

    lamp_light_ = Sprite::create("images/light_of_lamp.png");
    lamp_light_->setScale(s);
    lamp_light_->setPosition(at.x - 235 * s, at.y - 475 * s);
    addChild(lamp_light_, z_lamp);

    lamp_button_ = Button::create(kLightOn, kLightOn, kLightOn);
    lamp_button_->setScale(s);
    lamp_button_->setPosition(Vec2(at.x - 58 * s, at.y - 66 * s));
    lamp_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) actionLamp();
    });
    addChild(lamp_button_, z_lamp);

    note_panel_ = Sprite::createWithSpriteFrameName("note_tool.png");
    note_panel_->setScale(s);
    const Size panel = note_panel_->getContentSize();
    // Measured before the rotation below, so this is the upright scaled height; the box of the
    // rotated panel would be taller and push it further down.
    const float boxHeight = note_panel_->getBoundingBox().size.height;
    note_panel_->setPosition(window.width - panel.width * s / 2 - 5 * s,
                             window.height - (boxHeight / 2 + Lib::ads_height));
    note_panel_->setRotation(4);
    addChild(note_panel_, z_note);
}

void TreatmentTeeth::buildPopups() {
    parts_.build(this, StageSceneParts::Notices::Both);
    popup_unlock_ = PopupUnlock::create();
    popup_unlock_->setVisible(false);
    addChild(popup_unlock_, z_popup);
    // The no-video notice sits with the popups, the no-network one above them.
    if (PopupFailAds* failAds = parts_.getPopupFailAds()) failAds->setLocalZOrder(z_popup);
}

void TreatmentTeeth::addSceneListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// While shown, the blocker swallows every touch below it.
void TreatmentTeeth::touchForBgNoTouch() { PopupShade::claimTouches(opacity_bg_, opacity_bg_); }

// --- scene touches and eyes ---

bool TreatmentTeeth::onTouchBegan(Touch* touch, Event*) {
    MainMenu* menu = parts_.getMainMenu();
    if (menu && menu->isOpen()) menu->closeMenu();
    moveForEyes(touch);
    return true;
}

void TreatmentTeeth::onTouchMoved(Touch* touch, Event*) { moveForEyes(touch); }

void TreatmentTeeth::onTouchEnded(Touch*, Event*) { setPositionForEye(); }

void TreatmentTeeth::moveForEyes(Touch* touch) { moveForEyesAt(touch->getLocation()); }

void TreatmentTeeth::moveForEyesAt(const Vec2& location) { face_.moveEyesAt(location); }

void TreatmentTeeth::setPositionForEye() { face_.resetEyes(); }

// Clears what lies in the mouth, so that the end animation started by doneGame is not covered. The
// nodes are hidden, not removed, which leaves the pointers in the lists valid.
void TreatmentTeeth::hideMouthChar() {
    for (Node* node : {static_cast<Node*>(face_.getMouth()), static_cast<Node*>(face_.getTongue())})
        if (node) node->setVisible(false);
    if (water_tools_ && water_tools_->getWater()) water_tools_->getWater()->setVisible(false);
    for (Sprite* tooth : face_.getTeethOther()) tooth->setVisible(false);
    for (Sprite* tooth : list_teeth_clean_) tooth->setVisible(false);
    // The broken and the missing teeth, replaced or not, sit in the mouth too.
    for (TreatmentTool* tool : tools_in_row_)
        if (auto* puller = dynamic_cast<ToothPullingTool*>(tool))
            for (Sprite* target : puller->getTargets()) target->setVisible(false);
}

// --- menu hooks ---

void TreatmentTeeth::soundOnBg() {
    // A started track is at most paused and can be resumed; playMiniGame and removeSoundBg stop it
    // and clear the flag, so after them it starts from the beginning.
    if (music_on_) {
        audio_manager2->resumeBackgroundMusic();
        return;
    }
    music_id_ = audio_manager2->playBackgroundMusic(kMusic, true, 1.0f);
    music_on_ = true;
}

void TreatmentTeeth::soundOffBg() { audio_manager2->pauseBackgroundMusic(); }

void TreatmentTeeth::soundBg() {
    if (!Lib::enable_sound_bg) return;
    music_on_ = true;
    music_id_ = audio_manager2->playBackgroundMusic(kMusic, true, 0.8f);
}

void TreatmentTeeth::removeSoundBg() {
    music_on_ = false;
    audio_manager2->stopBackgroundMusic();
}

void TreatmentTeeth::showPopupNetWork() { parts_.showPopupNetWork(); }

void TreatmentTeeth::showPopupFailAds() { parts_.showPopupFailAds(); }

// --- pickers ---

void TreatmentTeeth::hidePicker(Node* picker) {
    if (picker) picker->setVisible(false);
}

void TreatmentTeeth::teethBasic() { ToothReplacement::chooseStyle(this, "teeth_basic"); }
void TreatmentTeeth::teethViolet() { ToothReplacement::chooseStyle(this, "teeth_violet"); }
void TreatmentTeeth::teethGreen() { ToothReplacement::chooseStyle(this, "teeth_green"); }
void TreatmentTeeth::teethPink() { ToothReplacement::chooseStyle(this, "teeth_pink"); }
void TreatmentTeeth::teethWhale() { ToothReplacement::chooseStyle(this, "teeth_whale"); }
void TreatmentTeeth::teethStrawberry() { ToothReplacement::chooseStyle(this, "teeth_strawberry"); }
void TreatmentTeeth::teethCream() { ToothReplacement::chooseStyle(this, "teeth_cream"); }
void TreatmentTeeth::teethDiamond() { ToothReplacement::chooseStyle(this, "teeth_diamond"); }
void TreatmentTeeth::teethFlowerYellow() { ToothReplacement::chooseStyle(this, "teeth_floweryellow"); }
void TreatmentTeeth::teethDiamondHeart() { ToothReplacement::chooseStyle(this, "teeth_diamond_heart"); }
void TreatmentTeeth::teethPrincess() { ToothReplacement::chooseStyle(this, "teeth_princess"); }
void TreatmentTeeth::teethSeaunicorn() { ToothReplacement::chooseStyle(this, "teeth_seaunicorn"); }
void TreatmentTeeth::teethStarpink() { ToothReplacement::chooseStyle(this, "teeth_starpink"); }
void TreatmentTeeth::teethGreeneddy() { ToothReplacement::chooseStyle(this, "teeth_greeneddy"); }
void TreatmentTeeth::teethLemon() { ToothReplacement::chooseStyle(this, "teeth_lemon"); }
void TreatmentTeeth::teethChestnut() { ToothReplacement::chooseStyle(this, "teeth_chestnut"); }
void TreatmentTeeth::closePopupTeethSticker() { ToothReplacement::closePicker(this); }

void TreatmentTeeth::fresh(std::string name) {
    // The flavour reaches the spray only when that tool is in the row; the picker closes either
    // way, and the close event is logged for a choice too.
    if (auto* spray = dynamic_cast<FreshTool*>(findTool("tool_fresh"))) spray->chooseFlavour(name);
    closePopupFresh();
}

void TreatmentTeeth::closePopupFresh() {
    game_manager->setLogEvent("TreatmentTeeth_close_popup_fresh_click", "", "");
    hidePicker(popup_fresh_);
}

PopupTeethSticker* TreatmentTeeth::addPopupTeethSticker() {
    // Created at the first request and shared afterwards, so several callers get one picker. It
    // starts hidden, and showing it is left to the caller.
    if (popup_teeth_sticker_) return popup_teeth_sticker_;
    popup_teeth_sticker_ = PopupTeethSticker::create();
    popup_teeth_sticker_->setVisible(false);
    addChild(popup_teeth_sticker_, z_popup);
    return popup_teeth_sticker_;
}

PopupFresh* TreatmentTeeth::addPopupFresh() {
    if (popup_fresh_) return popup_fresh_;
    popup_fresh_ = PopupFresh::create();
    popup_fresh_->setVisible(false);
    addChild(popup_fresh_, z_popup);
    return popup_fresh_;
}

void TreatmentTeeth::useAccelerometer() {
    // Remembering the request lets onExit and onEnter switch the sensor with the scene; the direct
    // call covers a tool that asks while the scene is already on stage.
    uses_accelerometer_ = true;
    Device::setAccelerometerEnabled(true);
}

// --- problem draw ---

bool TreatmentTeeth::checkToolForGame(int kind) const { return ProblemDraw::checkToolForGame(problem_kinds_, kind); }

bool TreatmentTeeth::checkToolBonus() const { return ProblemDraw::checkToolBonus(problem_kinds_); }

// Decides the kinds and builds their tools. A script setting that parses replaces the random draw;
// an empty or faulty one leaves the draw in force, and a faulty one is logged with its reason.
void TreatmentTeeth::drawProblems() {
    const std::string script = GameSettings::get(GameSettings::kTreatmentKinds);
    std::vector<int> scripted;
    std::string error;
    const bool useScript = !script.empty() && ProblemDraw::parseKinds(script, scripted, error);
    if (!script.empty() && !useScript)
        log("%s \"%s\": %s; the kinds are drawn", GameSettings::kTreatmentKinds, script.c_str(), error.c_str());
    const ProblemDraw::Result drawn =
        useScript ? ProblemDraw::fromList(scripted) : ProblemDraw::draw(Lib::is_achivement, Lib::id_tool, Lib::is_validate);
    problem_kinds_ = drawn.kinds;
    first_kind_ = drawn.first_kind;
    tool_target_ = drawn.tool_target;
    tissue_extra_ = drawn.tissue_extra;

    // The kind at index 0 carries the padlock. Setting up in list order makes its tool the head of
    // the row, which refuseLockedTool relies on.
    for (size_t i = 0; i < problem_kinds_.size(); ++i) setUpKind(problem_kinds_[i], i == 0);
    addCleanTeeth();
    // Replaces the number from the draw, which counts the further kinds, by the number of kinds:
    // four kinds make 4, or 5 with the added vacuum.
    tool_target_ = static_cast<int>(problem_kinds_.size());
    if (checkToolBonus()) {
        // One more tool to finish: five after a drawn run of four (a
        // scripted run may name fewer kinds).
        tool_target_ += 1;
        vacuum_added_ = true;
        addVacuumTool();
    }
}

void TreatmentTeeth::setUpKind(int kind, bool locked) {
    std::unique_ptr<TreatmentTool> tool = ToolTable::makeTool(this, kind, locked);
    if (!tool) return;
    // setUp enters the bare pointer in the row while this method still owns the tool. Moving the
    // unique_ptr into tools_ keeps the object at its address, so the row's pointer stays valid as
    // long as tools_ holds it.
    tool->setUp(locked);
    tools_.push_back(std::move(tool));
}

void TreatmentTeeth::addCleanTeeth() { face_.addCleanTeeth(this, list_teeth_used_, list_teeth_clean_); }

// The added vacuum waits at the right end of the row, without the padlock.
void TreatmentTeeth::addVacuumTool() {
    std::unique_ptr<TreatmentTool> tool = ToolTable::makeAddedVacuum(this);
    tool->setUp(false);
    tools_.push_back(std::move(tool));
}

void TreatmentTeeth::appendTool(TreatmentTool* tool) {
    // The two lists run in parallel: the same index means the same tool in both, and the order of
    // the calls gives the index that decides the column and the note entry. What is added to one
    // must be added to the other.
    list_tool_.pushBack(tool->getSprite());
    tools_in_row_.push_back(tool);
}

bool TreatmentTeeth::isUnlockShown() const { return popup_unlock_ && popup_unlock_->isVisible(); }

bool TreatmentTeeth::isFirstOfPlainRow(const std::string& name) const {
    return !checkToolBonus() && !list_tool_.empty() && list_tool_.at(0)->getName() == name;
}

TreatmentTool* TreatmentTeeth::findTool(const std::string& name) const {
    for (TreatmentTool* tool : tools_in_row_)
        if (tool->getName() == name) return tool;
    return nullptr;
}

// --- tool bar and note panel ---

void TreatmentTeeth::addChildForTool(Sprite* tool) {
    const float s = Lib::scale_of_sprite;
    Sprite* marker = Sprite::create(kCham);
    marker->setName(TreatmentTool::kMarkerName);
    marker->setVisible(false);
    marker->setTag(1);
    tool->addChild(marker);

    Sprite* card = Sprite::createWithSpriteFrameName("note_guide.png");
    card->setVisible(false);
    card->setRotation(ToolGuide::kTilt);
    // The card takes the tool's name because showGuideForTool and hideGuide look it up by that
    // name.
    card->setName(tool->getName());
    card->setScale(s);
    const Size size = card->getContentSize();
    const float boxHeight = card->getBoundingBox().size.height;
    card->setPosition((size.width * 0.5f + 25) * s, (Lib::window_object.height - Lib::ads_height) - boxHeight * 0.5f * s);
    addChild(card, z_note);
    Sprite* picture = Sprite::create("images/noteguidetreatment/" + tool->getName() + ".png");
    picture->setName("child");
    picture->setPosition(size.width * 0.5f, size.height * 0.5f - 20);
    card->addChild(picture);
    list_guide_.push_back(card);
}

void TreatmentTeeth::setPositionForTool() {
    const float s = Lib::scale_of_sprite;
    // With the added vacuum the drawn tools take the columns of a row of five.
    const int columns = vacuum_added_ ? 5 : tool_target_;
    // Column count and row length can differ: a scripted run of two kinds with the vacuum has
    // three tools but is spaced as five, so its first two tools stand where they would in a full
    // row.
    for (size_t i = 0; i < tools_in_row_.size(); ++i) {
        TreatmentTool* tool = tools_in_row_[i];
        Sprite* sprite = tool->getSprite();
        const ToolBarLayout::Slot slot =
            ToolBarLayout::slotFor(tool->getName(), static_cast<int>(i), columns, Lib::window_object.width,
                                   face_.getTableHeight(), sprite->getContentSize().height, s);
        if (!slot.placed) continue;
        sprite->setPosition(slot.home);
        tool->setHome(slot.home);
    }
}

void TreatmentTeeth::setNoteForTool() {
    const Size panel = note_panel_->getContentSize();
    // Counts the tools in the row, so the vacuum gets an entry too; two scripted kinds plus the
    // vacuum make 3 and use the two-row layout.
    const int count = static_cast<int>(list_tool_.size());
    for (int i = 0; i < count; ++i) {
        const ToolBarLayout::NoteEntry entry = ToolBarLayout::noteEntryFor(i, count, panel.width, panel.height);
        if (!entry.placed) continue;
        const std::string& name = list_tool_.at(i)->getName();
        Sprite* dot = Sprite::createWithSpriteFrameName("tick_dot.png");
        dot->setName(name);
        dot->setPosition(entry.dot);
        note_panel_->addChild(dot);
        list_note_entry_.pushBack(dot);
        Sprite* picture = Sprite::create("images/notetoolsticktreatment/" + name + ".png");
        picture->setScale(0.65f);
        picture->setRotation(-10);
        picture->setPosition(entry.picture);
        note_panel_->addChild(picture);
    }
}

void TreatmentTeeth::addLockBadge(Sprite* tool, float yFraction) {
    lock_body_ = Sprite::create("images/lock1.png");
    const Size size = tool->getContentSize();
    // A positive fraction places the lock's centre by the tool's height, so 0.25 on a 200 high
    // tool gives 50. Zero or less lines up the lower edges of lock and tool: a 60 high lock gets y
    // = 30.
    const float y = yFraction > 0 ? size.height * yFraction : lock_body_->getContentSize().height * 0.5f;
    lock_body_->setPosition(size.width * 0.5f, y);
    tool->addChild(lock_body_);
    lock_shackle_ = Sprite::create("images/lock2.png");
    // The anchor near the lower right corner is the point the shackle turns around in doneUnlock;
    // the position below puts that point near the top right of the body.
    lock_shackle_->setAnchorPoint(Vec2(0.9027f, 0));
    const Size body = lock_body_->getContentSize();
    lock_shackle_->setPosition(body.width * 0.78f, body.height * 0.87f);
    // The negative order draws the shackle behind the body. As a child it also leaves with the
    // body in completeUnlock.
    lock_body_->addChild(lock_shackle_, -1);
}

// --- marks ---

void TreatmentTeeth::createStarTick(const std::string& name) {
    ToolMarks::createStarTick(this, z_clone, list_star_tick_, name, face_.getMouth()->getPositionY(), star_tick_target_);
    createParticleStar(star_particle_pos_);
}

void TreatmentTeeth::createParticleStar(const Vec2& position) { StageCelebration::createParticleStar(this, position); }

void TreatmentTeeth::hideStarTick(const std::string& name) { ToolMarks::hideStarTick(list_star_tick_, name); }

void TreatmentTeeth::showAllStarTickDone() { ToolMarks::showAllStarTickDone(list_star_tick_); }

void TreatmentTeeth::showTickNote(const std::string& name) { ToolMarks::showTickNote(note_panel_, list_note_entry_, name); }

void TreatmentTeeth::showParticleRemind(const RefVector<ParticleRemind>& hints) { ParticleRemind::showFirstPending(hints); }

void TreatmentTeeth::hideParticleRemind(const RefVector<ParticleRemind>& hints) { ParticleRemind::hideAll(hints); }

void TreatmentTeeth::showGuideForTool(const std::string& name) {
    if (Sprite* card = ToolGuide::named(list_guide_, name)) ToolGuide::show(card);
}

void TreatmentTeeth::hideGuide(const std::string& name) {
    if (Sprite* card = ToolGuide::named(list_guide_, name)) card->setVisible(false);
}

void TreatmentTeeth::actionLamp() {
    Lib::playSoundOne("sounds/lamp_on.mp3");
    // The light's visibility serves as the lamp's state, so the button picture and the light must
    // change together here.
    const bool lit = lamp_light_->isVisible();
    const char* picture = lit ? kLightOff : kLightOn;
    lamp_button_->loadTextures(picture, picture, picture);
    lamp_light_->setVisible(!lit);
}

// --- lock and unlock ---

bool TreatmentTeeth::refuseLockedTool(const std::string& name) {
    // True means the tool stays locked. That holds for the head of the row until unlock_done_ is
    // set; the offer is shown if its popup exists, but the refusal stands without it.
    if (unlock_done_ || list_tool_.empty() || list_tool_.at(0)->getName() != name) return false;
    if (popup_unlock_) {
        popup_unlock_->setNewStringForLabel();
        popup_unlock_->setVisible(true);
    }
    return true;
}

void TreatmentTeeth::update(float dt) {
    AdsScene::update(dt);
    if (Lib::unlock_tool) {
        Lib::unlock_tool = false;
        doneUnlock();
    }
    if (Lib::set_un_lock) unlockPickedItems();
    if (water_tools_) water_tools_->updateWater(dt);
    restartMusicAfterReturn();
}

void TreatmentTeeth::unlockPickedItems() { ItemPickerPopup::serveUnlockFlag({popup_fresh_, popup_teeth_sticker_}); }

void TreatmentTeeth::restartMusicAfterReturn() {
    // The flag is a one-time request to bring the music back and is used up even when the sound is
    // off, so turning the sound on later does not trigger it.
    if (!Lib::check_enable_sound_bg) return;
    if (Lib::enable_sound_bg) soundOnBg();
    Lib::check_enable_sound_bg = false;
}

void TreatmentTeeth::doneUnlock() {
    if (unlock_done_) return;
    // From here on refuseLockedTool lets the first tool through, even while the padlock is still
    // opening; the blocker shown below covers that time.
    unlock_done_ = true;
    if (popup_unlock_) {
        popup_unlock_->setVisible(false);
        popup_unlock_->removeFromParent();
        popup_unlock_ = nullptr;
    }
    Lib::playSoundOne(kDoneSound);
    // Without a badge the unlock ends here, and the blocker must stay hidden because
    // completeUnlock, which hides it, will not run.
    if (!lock_body_) return;
    opacity_bg_->setVisible(true);
    // The steps chain through callbacks: 1 s of turning, 1 s of fading in hideLock, then
    // completeUnlock, so the blocker stays up for about 2 s.
    lock_shackle_->runAction(
        Sequence::create(RotateTo::create(kUnlockStep, kShackleTurn), CallFunc::create([this] { hideLock(); })));
}

void TreatmentTeeth::hideLock() {
    lock_body_->runAction(Sequence::create(FadeOut::create(kUnlockStep), CallFunc::create([this] { completeUnlock(); })));
    lock_shackle_->runAction(FadeOut::create(kUnlockStep));
}

void TreatmentTeeth::completeUnlock() {
    // The star belongs to the scene, not to the tool, so the lock's position inside the tool is
    // converted to world space while the lock is still attached to its parent.
    const Vec2 world = lock_body_->getParent()->convertToWorldSpace(lock_body_->getPosition());
    createParticleStar(world);
    Sprite* body = lock_body_;
    // Both pointers are cleared because the shackle is the body's child and goes with it; the
    // local copy is what removes the body.
    lock_body_ = nullptr;
    lock_shackle_ = nullptr;
    body->removeFromParent();
    opacity_bg_->setVisible(false);
}

void TreatmentTeeth::playMiniGame() {
    // The mini game is pushed on top, so this scene survives; with the flag false, the next
    // soundOnBg starts the track anew instead of resuming a stopped one.
    music_on_ = false;
    audio_manager2->stopBackgroundMusic();
    SceneRouter::push(SceneId::MenuMiniGame, SceneTransition::none());
}

// --- completion ---

bool TreatmentTeeth::completeTool(const std::string& name, const Vec2& starTarget, const Vec2& particlePos) {
    // The set of names lets a tool count once; a repeated call returns false before any star, tick
    // or count.
    if (!tools_counted_.insert(name).second) return false;
    star_tick_target_ = starTarget;
    star_particle_pos_ = particlePos;
    createStarTick(name);
    showTickNote(name);
    checkDoneGame();
    return true;
}

void TreatmentTeeth::checkDoneGame() {
    ++tools_done_;
    // Equality makes the finish happen once: with four drawn tools and the vacuum it is the fifth
    // completion, and a count beyond the target does not repeat it.
    if (tools_done_ != tool_target_) return;
    game_manager->setLogEvent("game_treatment_finish", "", "");
    game_finished_ = true;
    createNextStageButton();
    runAction(Sequence::create(DelayTime::create(kDoneDelay), CallFunc::create([this] { doneGame(); })));
}

void TreatmentTeeth::doneGame() {
    hideMouthChar();
    SkeletonAnimation* character = face_.getCharacter();
    character->setAnimation(0, "c1_donegame", false);
    // The waiting loop is queued with a delay equal to the length of the end animation, so it
    // follows when that has played through once.
    character->addAnimation(0, "c1_donegame_wait", true, character->getAnimationDuration("c1_donegame"));
}

void TreatmentTeeth::createNextStageButton() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    next_button_ = Button::create("back_button.png", "", "", Widget::TextureResType::PLIST);
    next_button_->setFlippedX(true);
    next_button_->setScale(s);
    const Size size = next_button_->getNormalTextureSize();
    // Takes the corner of the note panel, which is hidden below. A 100 wide picture at scale 1 in
    // a 1000 wide window gets x = 930, leaving 20 to the edge.
    next_button_->setPosition(Vec2(window.width - (size.width * 0.5f + 20) * s,
                                   window.height - ((size.height * 0.5f + 10) * s + Lib::ads_height)));
    next_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        // The press does not change the scene itself; that waits for onAdmobInterstitialEvent, so
        // the event has to arrive for the run to go on.
        if (type == Widget::TouchEventType::ENDED) game_manager->showInterstial(kNextPlacement);
    });
    addChild(next_button_, kNextButtonZ);

    // A transparent sprite of the same picture and place carries the sparkle, so it can spin while
    // the button pulses without turning. The sparkle sits at the middle of its top edge and so
    // travels in a circle.
    next_carrier_ = Sprite::createWithSpriteFrameName("back_button.png");
    next_carrier_->setOpacity(0);
    next_carrier_->setScale(s);
    next_carrier_->setPosition(next_button_->getPosition());
    addChild(next_carrier_, z_menu + 1);
    ParticleSystemQuad* sparkle = ToolSteps::createParticle("particle_camera");
    sparkle->setStartSpin(0);
    sparkle->setEndSpin(0);
    sparkle->setScale(0.7f);
    const Size carrier = next_carrier_->getContentSize();
    sparkle->setPosition(carrier.width / 2, carrier.height);
    next_carrier_->addChild(sparkle);
    next_carrier_->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360))));
    next_button_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s * 1.08f), ScaleTo::create(0.5f, s))));
    note_panel_->setVisible(false);
}

// Only the end of a finished run moves on; an interstitial event during
// play changes nothing.
void TreatmentTeeth::onAdmobInterstitialEvent(EventCustom*) {
    if (!game_finished_) return;
    // Further events within the delay start this sequence again; can_leave_ lets the first one
    // through.
    runAction(Sequence::create(DelayTime::create(kLeaveDelay), CallFunc::create([this] { nextToTreatmentInMouth(); })));
}

void TreatmentTeeth::nextToTreatmentInMouth() {
    if (!can_leave_) return;
    can_leave_ = false;
    Lib::playSoundOne(kClick);
    Scene* next = nullptr;
    // A collection challenge without a kind goes straight into the mouth and leaves the counter
    // alone.
    if (Lib::is_achivement && Lib::id_tool == -1) {
        game_manager->setLogEvent("game_treatment_step2", "", "");
        next = SceneRouter::make(SceneId::TreatmentInMouth);
    } else {
        // Counts finished runs across scenes, since Lib outlives this one. Were kInMouthEvery 3,
        // two runs would lead to PaintTeeth and the third to the in-mouth stage, where the reset
        // starts the count again.
        Lib::set_to_stage_treatment_in_mouth += 1;
        if (Lib::set_to_stage_treatment_in_mouth == kInMouthEvery) {
            Lib::set_to_stage_treatment_in_mouth = 0;
            game_manager->setLogEvent("game_treatment_step2", "", "");
            next = SceneRouter::make(SceneId::TreatmentInMouth);
        } else {
            game_manager->setLogEvent("game_treatment_step3", "", "");
            next = SceneRouter::make(SceneId::PaintTeeth);
        }
    }
    SceneRouter::replace(next, SceneTransition::fade(0.5f));
}
