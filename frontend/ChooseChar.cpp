/*
 * Builds the screen where the player picks a patient and a stage, and runs it until another scene
 * replaces it. A proposal from the plan lands in pending_stage_ and proposed_tool_, and
 * setStageForGame turns the two into the bubble's icon, the character's animation and one button's
 * sparkle. Stage buttons, character taps and bubble taps share one exit: onAdmobInterstitialEvent
 * schedules startStage, which picks the next scene. Input is gated by stage_ready_ and
 * buttons_ready_. init must create the nodes before it asks for the first proposal, because
 * showing one touches several of them.
 */
#include "frontend/ChooseChar.h"

#include "base/Log.h"
#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/StagePlan.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "platform/Device.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/PageView.h"

using namespace engine;

namespace {

const char* const kClick = "sounds/click.mp3";
const char* const kHomeMusic = "sounds/bg_music_home.mp3";
const char* const kSparkle = "particles/particle_camera.plist";
const char* const kSparkleTexture = "particles/particle_camera.png";
const char* const kStartKey = "startStage";

// Indexed by stage number 0 to 3, like kStageIcons. addStageButton reads both tables with one
// index, so their orders must stay alike.
const char* const kButtonPictures[] = {"images/bg_game_play/icon1_bg.png", "images/bg_game_play/icon2_bg.png",
                                       "images/bg_game_play/icon3_bg.png", "images/bg_game_play/icon4_bg.png"};
// Used twice: on the stage buttons and, through setStageForGame, as the picture in the speech
// bubble.
const char* const kStageIcons[] = {"icon_brush_teeth.png", "icon_take_care_teeth.png", "icon_band_teeth.png",
                                   "icon_play_mini_games.png"};
// Events by start and stage: brushing, treatment, braces, mini-games.
const char* const kButtonEvents[] = {"scene_menu_btn_brush_click", "scene_menu_btn_treatment_click",
                                     "scene_menu_btn_brace_click", "scene_menu_btn_minigame_click"};
const char* const kCharacterEvents[] = {"menu_btn_spineBrush_click", "menu_btn_spineTreament_click",
                                        "menu_btn_spineBrace_click", "menu_btn_spineMiniGame_click"};
const char* const kBubbleEvents[] = {"scene_menu_btn_tooltipBrush_click", "scene_menu_btn_tooltipTreament_click",
                                     "scene_menu_btn_tooltipBrace_click", "scene_menu_btn_tooltip_click"};

// Drawing order from back to front: the table (20) covers the foot of the character (9) and the
// bubble (10), while the stage buttons (30) stand on the table and the sparkles (45) pass over
// them.
const int kCharacterZ = 9;
const int kBubbleZ = 10;
const int kTopButtonZ = 15;
const int kTableZ = 20;
const int kStageButtonZ = 30;
const int kSparkleZ = 45;
// How far a finger may drift and still count as a tap, in design pixels; it is multiplied by s()
// before use.
const float kTapSlack = 100;

// Where a sparkle goes round its stage button, in design pixels from the
// button's centre, and whether the move is one of the short ones.
struct SparkleMove {
    float x;
    float y;
    bool quick;
};
// The lap goes up the left side, over the top, down the right side and back along the bottom. The
// last point, (-85, -85), is where settingButtonGamePlay first puts the sparkle, so the repeated
// lap closes without a jump.
const SparkleMove kSparklePath[] = {
    {-85, 85, false}, {-72, 100, true}, {-44, 105, true},  {-34, 115, true},  {34, 115, true},    {44, 105, true},
    {72, 100, true},  {85, 85, false},  {88, -85, false}, {72, -100, false}, {-72, -105, false}, {-85, -85, false},
};

// The index into the event tables: any mini-games start is the last column.
int eventColumn(int stage) { return stage >= 0 && stage <= 2 ? stage : 3; }

// Gives the centre in the node's own unscaled space, which is what a child's position needs; the
// parent's scale is applied to the child afterwards.
Vec2 centreOf(const Node* node) {
    const Size size = node->getContentSize();
    return Vec2(size.width / 2, size.height / 2);
}

}  // namespace

// If the layer can't be created the caller still gets a scene, only an empty one.
Scene* ChooseChar::createScene() {
    Scene* scene = Scene::create();
    if (ChooseChar* layer = ChooseChar::create()) scene->addChild(layer);
    return scene;
}

// Ends whatever challenge or mini-game state the previous scene left.
ChooseChar::ChooseChar() {
    audio_manager2 = AudioManager2::getInstance();
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    // Stopped even when music is enabled, so the home track starts again from here at volume 0.8
    // instead of running on at the home screen's 1.0.
    audio_manager2->stopBackgroundMusic();
    // closePopupAchivement compares against this value, so it has to be set before the board can
    // be closed.
    Lib::id_scene = SceneId::ChooseChar;
    Lib::is_achivement = false;
    Lib::string_key_stamp.clear();
    Lib::is_done_achivement = false;
    Lib::string_check_name_tool.clear();
    Lib::is_playing_game = false;
    Lib::index_game = 0;
    if (Lib::enable_sound_bg) audio_manager2->playBackgroundMusic(kHomeMusic, true, 0.8f);
}

ChooseChar::~ChooseChar() { sparkles_.clear(); }

// Scale from design pixels to window units. HomeScene::init writes the value, so it must have been
// set before this screen lays anything out.
float ChooseChar::s() const { return Lib::scale_of_sprite; }

// The order of the build calls matters. buildBackground makes timer_node_, which carries the
// delays; settingButtonGamePlay reads the positions buildStageButtons has set; and
// setFirstCharAction comes last because it needs the character, the bubble and the sparkles.
bool ChooseChar::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    Lib::is_validate = game_manager->getIsValidate();
    game_manager->setCurrentScreen("chooseChar", "ChooseCharScene");

    // The board and the album wait hidden at z -1000. Opening one raises it to 1000; closing only
    // hides it and leaves the z where it is.
    board_ = PopupAchivement::create();
    board_->setVisible(false);
    addChild(board_, -popup_z_);
    album_ = PopupCollection::create();
    album_->setVisible(false);
    addChild(album_, -popup_z_);

    // HomeScene::init raises this flag, so coming from home calls startFresh. setFirstCharAction
    // tests the same flag at the end of init to decide how the first character appears.
    if (Lib::check_clear_vector_stage_game) StagePlan::startFresh();

    buildBackground();
    buildTopButtons();
    buildStageButtons();
    settingButtonGamePlay();
    buildChangeButtons();
    createCharForChoose();
    addCharacterTouch();
    buildSpeechBubble();
    setFirstCharAction();
    return true;
}

// --- layout ---

void ChooseChar::buildBackground() {
    // An invisible sprite that exists to run delays. The character is removed and the bubble's
    // actions are stopped during normal play, so a delay run on either could be lost; nothing here
    // stops this node's actions.
    timer_node_ = Sprite::createWithSpriteFrameName("home_button.png");
    timer_node_->setVisible(false);
    addChild(timer_node_, 0);

    WindowBackground::addTo(this, "images/bg_choose_char.png");
}

void ChooseChar::buildTopButtons() {
    const Size window = Lib::window_object;
    home_button_ = Button::create("home_button.png", "", "", Widget::TextureResType::PLIST);
    home_button_->setScale(s());
    const Size home = home_button_->getNormalTextureSize();
    // The margin of 10 is scaled with the button, but ads_height is added as it is. A button 100
    // wide at scale 0.5 has its centre at x = (50 + 10) * 0.5 = 30, which leaves 5 units to the
    // window's edge.
    home_button_->setPosition(
        Vec2((home.width / 2 + 10) * s(), window.height - ((home.height / 2 + 10) * s() + Lib::ads_height)));
    home_button_->addClickEventListener([this](Ref*) { goHome(); });
    addChild(home_button_, kTopButtonZ);

    achievement_button_ = Button::create("achivement_button.png", "", "", Widget::TextureResType::PLIST);
    achievement_button_->setScale(s());
    const Size cup = achievement_button_->getNormalTextureSize();
    // Uses the home button's width for x, so both buttons' centres are equally far from their
    // sides of the window even if the pictures differ in width.
    achievement_button_->setPosition(Vec2(window.width - (home.width / 2 + 10) * s(),
                                          window.height - ((cup.height / 2 + 10) * s() + Lib::ads_height)));
    achievement_button_->addClickEventListener([this](Ref*) { popupAchivement(); });
    addChild(achievement_button_, kTopButtonZ);

    // Button, glow and cup share one z, so the order in which they are added puts the glow over
    // the button and the cup over the glow.
    achievement_glow_ = Sprite::create("images/achivement_effect.png");
    achievement_glow_->setScale(s());
    achievement_glow_->setPosition(achievement_button_->getPosition() + Vec2(0, 7 * s()));
    addChild(achievement_glow_, kTopButtonZ);
    // One full turn in 2 s, made of two halves: a single turn to 360 would end at the angle it
    // started from.
    achievement_glow_->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360))));

    achievement_cup_ = Sprite::create("images/achivement_cup.png");
    achievement_cup_->setScale(s());
    achievement_cup_->setPosition(achievement_button_->getPosition());
    addChild(achievement_cup_, kTopButtonZ);

    Sprite* table = Sprite::create("images/table_choose_char.png");
    const Size picture = table->getContentSize();
    // The table is stretched to the full window width but keeps the common scale in height. The
    // test avoids a division by zero when the picture has no size.
    if (picture.width > 0) table->setScale(window.width / picture.width, s());
    table->setPosition(window.width / 2, picture.height * s() / 2);
    addChild(table, kTableZ);
}

// number indexes the picture tables and both member arrays, so it must be 0 to 3;
// kStageMiniGamesChosen (4) doesn't fit. The button comes back without a position, which the
// caller must set before settingButtonGamePlay reads it.
Button* ChooseChar::addStageButton(int number, float iconRotation) {
    Button* button = Button::create(kButtonPictures[number]);
    button->setScale(s());
    addChild(button, kStageButtonZ);
    Sprite* icon = Sprite::createWithSpriteFrameName(kStageIcons[number]);
    // The icon is a child of the button, so it takes on the button's scale and needs none of its
    // own.
    icon->setPosition(centreOf(button));
    icon->setRotation(iconRotation);
    button->addChild(icon, kStageButtonZ);
    stage_buttons_[number] = button;
    stage_button_icons_[number] = icon;
    return button;
}

// Treatment and braces side by side in the middle, brushing and mini-games
// lower at the sides.
void ChooseChar::buildStageButtons() {
    const float middle = Lib::window_object.width / 2;
    Button* treatment = addStageButton(kStageTreatment, 0);
    const Size t = treatment->getNormalTextureSize();
    // Puts the right edge 6 design pixels past the middle: the centre is at middle + 6 - width /
    // 2. The braces button's left edge is 6 before the middle, so the two pictures overlap by 12,
    // with braces on top because it is added later.
    treatment->setPosition(Vec2(middle + (6 - t.width / 2) * s(), (t.height / 2 + 31) * s()));
    treatment->addClickEventListener([this](Ref*) { goToTreatmentTeethGame(); });

    Button* braces = addStageButton(kStageBraces, 0);
    const Size b = braces->getNormalTextureSize();
    braces->setPosition(Vec2(middle + (b.width / 2 - 6) * s(), (b.height / 2 + 31) * s()));
    braces->addClickEventListener([this](Ref*) { goToBandTeethGame(); });

    Button* brushing = addStageButton(kStageBrushing, -4);
    // Bottom edge 15 design pixels above the window's, against 31 for the middle pair. The
    // mini-games button reuses this height.
    const float lowY = (brushing->getNormalTextureSize().height / 2 + 15) * s();
    brushing->setPosition(Vec2(middle - 268 * s(), lowY));
    brushing->addClickEventListener([this](Ref*) { goToBrushTeethGame(); });

    Button* miniGames = addStageButton(kStageMiniGamesProposed, 0);
    miniGames->setPosition(Vec2(middle + 268 * s(), lowY));
    // This button sits in slot 3 but asks for stage 4, kStageMiniGamesChosen, the same number a
    // tapped mini-games proposal is changed to.
    miniGames->addClickEventListener([this](Ref*) { goToPlayMiniGames(); });
}

// Makes one sparkle for each stage button, in stage order, so that sparkles_ index i belongs to
// stage i; setStageForGame depends on that.
void ChooseChar::settingButtonGamePlay() {
    Texture2D* texture = TextureCache::getInstance()->addImage(kSparkleTexture);
    for (Button* button : stage_buttons_) {
        ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle);
        // Falls back to a plain particle system when the plist can't be loaded, so sparkles_ keeps
        // one entry per button and its indexes stay matched to the stages.
        if (!sparkle) sparkle = ParticleSystemQuad::create();
        if (texture) sparkle->setTexture(texture);
        sparkle->setStartSpin(0);
        sparkle->setEndSpin(0);
        sparkle->setScale(0.7f * s());
        const Vec2 centre = button->getPosition();
        sparkle->setPosition(centre + Vec2(-85 * s(), -85 * s()));
        sparkle->setVisible(false);
        addChild(sparkle, kSparkleZ);
        createActionParticleForStageButton(sparkle, centre);
        sparkles_.pushBack(sparkle);
    }
}

void ChooseChar::createActionParticleForStageButton(ParticleSystemQuad* sparkle, const Vec2& centre) {
    std::vector<FiniteTimeAction*> lap;
    for (const SparkleMove& move : kSparklePath) {
        // With sparkle_step_ at 0.25 the six quick moves take 0.15 s and the other six 0.25 s, so
        // a lap lasts 0.9 + 1.5 = 2.4 s. The step must stay above 0.1 or the quick moves would
        // have no duration left.
        const float seconds = move.quick ? sparkle_step_ - 0.1f : sparkle_step_;
        lap.push_back(MoveTo::create(seconds, centre + Vec2(move.x * s(), move.y * s())));
    }
    sparkle->runAction(RepeatForever::create(Sequence::create(lap)));
}

void ChooseChar::buildChangeButtons() {
    const Size window = Lib::window_object;
    auto* pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(1, 1.1f * s()), ScaleTo::create(1, 0.9f * s())));
    next_button_ = Button::create("next_char_button.png", "", "", Widget::TextureResType::PLIST);
    next_button_->setScale(s());
    next_button_->setPosition(Vec2(window.width / 2 + 312 * s(), 0.4f * window.height));
    next_button_->addClickEventListener([this](Ref*) { nextChar(); });
    addChild(next_button_, kStageButtonZ);
    next_button_->runAction(pulse);

    prev_button_ = Button::create("prev_char_button.png", "", "", Widget::TextureResType::PLIST);
    prev_button_->setScale(s());
    prev_button_->setPosition(Vec2(window.width / 2 - 312 * s(), next_button_->getPositionY()));
    prev_button_->addClickEventListener([this](Ref*) { prevChar(); });
    addChild(prev_button_, kStageButtonZ);
    // A running action belongs to one node, so the second button gets a copy instead of the same
    // object.
    prev_button_->runAction(pulse->clone());
}

// Creates the character Lib::index_of_char points at. An index outside the list is reset to 0 in
// Lib itself, so later steps count from a valid place. LIST_CHARACTER must hold at least one name.
void ChooseChar::createCharForChoose() {
    const int count = static_cast<int>(LIST_CHARACTER.size());
    if (Lib::index_of_char < 0 || Lib::index_of_char >= count) {
        log("ChooseChar: no character %d, showing the first", Lib::index_of_char);
        Lib::index_of_char = 0;
    }
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(Lib::index_of_char)];
    character_ = SkeletonAnimation::createWithJsonFile("images/spine/" + name + ".json",
                                                       "images/spine/" + name + ".atlas", 1);
    character_->setSkin("default");
    character_->update(0);
    character_->setScale(s());
    character_->setPosition(Lib::window_object.width / 2, 250 * s());
    // Idle loops on track 0, the same track the proposal and leaving animations use, so either of
    // those replaces it.
    character_->setAnimation(0, "idle", true);
    // Named after the character, so the screen's scene dump says who stands there.
    character_->setName(name);
    addChild(character_, kCharacterZ);
}

void ChooseChar::addCharacterTouch() {
    auto* listener = EventListenerTouchOneByOne::create();
    // Claims the touch only when it lands on the character. The point is converted to this layer's
    // space because the bounding box is given in the parent's coordinates, and character_ is read
    // at each touch because replaceCharacter swaps the node.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 point = convertToNodeSpace(touch->getLocation());
        if (!character_ || !character_->getBoundingBox().containsPoint(point)) return false;
        touch_start_ = point;
        return true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        const Vec2 point = convertToNodeSpace(touch->getLocation());
        // Compares where the finger lifts with where it landed. At scale 0.5 the limit is 50
        // units; a longer drag starts nothing.
        if (point.distance(touch_start_) < kTapSlack * s()) goToStage();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The bubble and its icon are created hidden, and setStageForGame shows them. They share a z, so
// the icon must be added second to lie on top. Its first picture is replaced as soon as a stage
// from 0 to 3 is proposed.
void ChooseChar::buildSpeechBubble() {
    speech_bubble_ = Button::create("images/talk_icon.png", "images/talk_icon.png", "images/talk_icon.png");
    speech_bubble_->setScale(s());
    speech_bubble_->setPosition(Vec2(DesignSize::x(570), DesignSize::y(930)));
    speech_bubble_->setVisible(false);
    speech_bubble_->addClickEventListener([this](Ref*) { goToStageTooltip(); });
    addChild(speech_bubble_, kBubbleZ);

    stage_icon_ = Sprite::create("images/cham.png");
    stage_icon_->setScale(s());
    stage_icon_->setPosition(speech_bubble_->getPosition() + Vec2(0, 15 * s()));
    stage_icon_->setVisible(false);
    addChild(stage_icon_, kBubbleZ);
}

// --- characters and proposals ---

std::string ChooseChar::proposalAnimation(int stage, int tool) {
    // tool counts only for treatment, so a tool left over from an earlier proposal changes nothing
    // for other stages: braces with tool 7 gives "GP3", while treatment with tool 7 gives "GP2_1".
    switch (stage) {
        case kStageBrushing: return "GP1";
        case kStageBraces: return "GP3";
        case kStageMiniGamesProposed: return "GP4";
        case kStageTreatment: break;
        default: return "";
    }
    // The sixteen tools 0 to 15 share five animations; a number outside that range gives an empty
    // stem, and the character keeps its current animation.
    switch (tool) {
        case 0: case 4: case 8: return "GP2_2";
        case 1: case 5: case 6: case 9: return "GP2_4";
        case 2: case 3: case 14: return "GP2_5";
        case 7: case 10: case 11: return "GP2_1";
        case 12: case 13: case 15: return "GP2_3";
        default: return "";
    }
}

// On a fresh plan the first proposal shows at once. Otherwise the character standing here plays
// its leaving animation, and actionNextChar brings in the next one when that ends.
void ChooseChar::setFirstCharAction() {
    if (Lib::check_clear_vector_stage_game) {
        const StagePlan::Proposal proposal = StagePlan::first();
        pending_stage_ = proposal.stage;
        // proposed_tool_ changes only with a treatment proposal, so for other stages it still
        // holds the last treatment's tool.
        if (proposal.stage == kStageTreatment) proposed_tool_ = proposal.tool;
        setStageForGame();
        return;
    }
    // Back after a stage: the character leaves, then the next one comes in.
    stage_ready_ = false;
    const char* leaving = Lib::check_done_game ? "done" : "out";
    // Cleared as soon as it has been read, so "done" plays once for a finished stage and a later
    // visit plays "out" unless the flag is raised again.
    Lib::check_done_game = false;
    character_->setAnimation(0, leaving, false);
    const float seconds = character_->getAnimationDuration(leaving);
    // The delay equals the length of the leaving animation. Until it ends stage_ready_ is false,
    // which holds back stage starts and the previous and next buttons, but not home or the
    // achievement board.
    timer_node_->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { actionNextChar(); })));
}

// Takes the next proposal from the plan. Every character change comes through here, so stepping
// back also moves the plan forward; it doesn't bring back the earlier proposal.
void ChooseChar::actionForChar() {
    const StagePlan::Proposal proposal = StagePlan::next();
    pending_stage_ = proposal.stage;
    if (proposal.stage == kStageTreatment) proposed_tool_ = proposal.tool;
    setStageForGame();
}

void ChooseChar::setStageForGame() {
    const int p = pending_stage_;
    // Stops the breathing left from the previous proposal and restores the base scale; otherwise a
    // second loop would run beside the first and start from a half-grown size.
    for (Node* node : {static_cast<Node*>(speech_bubble_), static_cast<Node*>(stage_icon_)}) {
        node->stopAllActions();
        node->setScale(s());
    }
    // A 3 s cycle: 2 s at rest, 0.5 s growing by 8 percent, 0.5 s shrinking back. The icon gets a
    // clone started at the same moment, so it breathes with the bubble.
    auto* breathe = RepeatForever::create(Sequence::create(DelayTime::create(2), ScaleTo::create(0.5f, 1.08f * s()),
                                                           ScaleTo::create(0.5f, s())));
    speech_bubble_->runAction(breathe);
    stage_icon_->runAction(breathe->clone());
    speech_bubble_->setVisible(true);
    stage_icon_->setVisible(true);

    // kStageIcons has four entries, so kStageMiniGamesChosen must not reach it as an index.
    if (p >= 0 && p <= kStageMiniGamesProposed) stage_icon_->setSpriteFrame(kStageIcons[p]);
    const std::string stem = proposalAnimation(p, proposed_tool_);
    if (!stem.empty()) {
        const std::string begin = stem + "_begin";
        character_->setAnimation(0, begin, false);
        // The idle loop is queued with the length of the begin animation as its delay, so it takes
        // over as that ends. Treatment with tool 8 plays "GP2_2_begin" once and then loops
        // "GP2_2_idle".
        character_->addAnimation(0, stem + "_idle", true, character_->getAnimationDuration(begin));
    }
    // Lights the sparkle whose index equals the stage and hides the others; a stage outside 0 to 3
    // hides them all.
    for (size_t i = 0; i < sparkles_.size(); ++i) sparkles_.at(i)->setVisible(static_cast<int>(i) == p);
}

void ChooseChar::replaceCharacter(int step) {
    const int count = static_cast<int>(LIST_CHARACTER.size());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With 5 characters, 0 - 1 becomes (-1 + 5) % 5 = 4, and 4 + 1 becomes 0.
    Lib::index_of_char = ((Lib::index_of_char + step) % count + count) % count;
    // The old node is removed before its successor is created, and the pointer is cleared so that
    // nothing uses it in between.
    if (character_) character_->removeFromParentAndCleanup(true);
    character_ = nullptr;
    createCharForChoose();
    actionForChar();
}

// Ends the leaving phase. Stage starts are enabled only after the new character and its proposal
// are in place.
void ChooseChar::actionNextChar() {
    replaceCharacter(1);
    enableActionForChar();
}

void ChooseChar::changeChar(int step) {
    if (!stage_ready_ || !buttons_ready_) return;
    game_manager->setLogEvent(step > 0 ? "scene_menu_btn_next_click" : "scene_menu_btn_prev_click", "", "");
    // Locks the buttons for 0.5 s against rapid taps. stage_ready_ stays true, so the new
    // character or its bubble can be tapped at once.
    buttons_ready_ = false;
    Lib::playSoundOne(kClick);
    timer_node_->runAction(
        Sequence::create(DelayTime::create(kButtonLockSeconds), CallFunc::create([this] { enableButton(); })));
    replaceCharacter(step);
}

void ChooseChar::nextChar() { changeChar(1); }

void ChooseChar::prevChar() { changeChar(-1); }

void ChooseChar::enableButton() { buttons_ready_ = true; }

void ChooseChar::enableActionForChar() { stage_ready_ = true; }

// --- starting a stage ---

void ChooseChar::startFromButton(int stage) {
    // Needs both flags, unlike a tap on the character or the bubble, which needs only
    // stage_ready_.
    if (!stage_ready_ || !buttons_ready_) return;
    game_manager->setLogEvent(kButtonEvents[eventColumn(stage)], "", "");
    buttons_ready_ = false;
    stage_ready_ = false;
    Lib::playSoundOne(kClick);
    // The button's stage replaces the proposed one. This and start_pending_ must be set before the
    // hook is called, because the hook returns without scheduling when no start is pending.
    pending_stage_ = stage;
    start_pending_ = true;
    onAdmobInterstitialEvent(nullptr);
}

void ChooseChar::startFromProposal(StartedBy by) {
    if (!stage_ready_) return;
    stage_ready_ = false;
    // A proposed mini-games stage (3) becomes the chosen one (4). eventColumn maps both to the
    // last column, so the logged event is the same either way.
    if (pending_stage_ == kStageMiniGamesProposed) pending_stage_ = kStageMiniGamesChosen;
    const char* const* events = by == StartedBy::Character ? kCharacterEvents : kBubbleEvents;
    game_manager->setLogEvent(events[eventColumn(pending_stage_)], "", "");
    start_pending_ = true;
    onAdmobInterstitialEvent(nullptr);
}

void ChooseChar::goToBrushTeethGame() { startFromButton(kStageBrushing); }

void ChooseChar::goToTreatmentTeethGame() { startFromButton(kStageTreatment); }

void ChooseChar::goToBandTeethGame() { startFromButton(kStageBraces); }

void ChooseChar::goToPlayMiniGames() { startFromButton(kStageMiniGamesChosen); }

void ChooseChar::goToStage() { startFromProposal(StartedBy::Character); }

void ChooseChar::goToStageTooltip() { startFromProposal(StartedBy::Bubble); }

// Also the continuation of a stage start: the screen calls it itself. Only a
// start asked for on this screen is scheduled, and only once, so a stray
// interstitial event neither starts a stage unasked nor replaces twice.
void ChooseChar::onAdmobInterstitialEvent(EventCustom* /*event*/) {
    // While the album is open the event is ignored completely, and a pending start stays pending.
    if (album_ && album_->isVisible()) return;
    turnOnSound();
    if (!start_pending_ || start_scheduled_) return;
    start_scheduled_ = true;
    scheduleOnce([this](float) { startStage(); }, kStageStartDelay, kStartKey);
}

void ChooseChar::startStage() {
    // Mini-games is the default, so stages 3 and 4, and a number with no case here, lead to its
    // menu.
    SceneId next = SceneId::MenuMiniGame;
    switch (pending_stage_) {
        case kStageBrushing: next = SceneId::ChooseToothpaste; break;
        case kStageTreatment: next = SceneId::TreatmentTeeth; break;
        case kStageBraces: next = SceneId::XRayBandTeeth; break;
        default: break;
    }
    SceneRouter::replace(next, SceneTransition::fade(0.5f));
}

// A tap on the character or the bubble leaves the buttons ready, so the home
// button checks for a start of its own; and once it replaces the screen, no
// stage may start behind its fade.
void ChooseChar::goHome() {
    if (!buttons_ready_ || start_scheduled_) return;
    buttons_ready_ = false;
    stage_ready_ = false;
    // onAdmobInterstitialEvent schedules nothing while this is false.
    start_pending_ = false;
    game_manager->hideBanners();
    Lib::playSoundOne(kClick);
    SceneRouter::replace(SceneId::Home, SceneTransition::fade(0.5f));
}

void ChooseChar::popupAchivement() {
    if (!buttons_ready_) return;
    game_manager->setLogEvent("scene_menu_btn_colection_click", "", "");
    Lib::playSoundOne(kClick);
    board_->setVisible(true);
    // The board was added behind the background, so making it visible isn't enough; it has to be
    // raised as well.
    board_->setLocalZOrder(popup_z_);
}

// --- board and album ---

void ChooseChar::closePopupAchivement() {
    game_manager->setLogEvent("scene_menu_chooseChar_close_popup", "", "");
    // The board is hidden only while this is still the current screen; another scene's constructor
    // may have changed id_scene by then, as HomeScene's does.
    if (Lib::id_scene == SceneId::ChooseChar) board_->setVisible(false);
}

void ChooseChar::goToAchivementChar(const std::string& name) {
    game_manager->setLogEvent("char_" + name, "", "");
    game_manager->setLogEvent("btn_char_to_tool", "", "");
    game_manager->hideBanners();
    // The album takes the board's place before the name is looked up, so an unknown name still
    // opens it, on the page it last showed.
    album_->setVisible(true);
    album_->setLocalZOrder(popup_z_);
    board_->setVisible(false);
    const int page = Lib::returnIndexString(LIST_CHARACTER, name);
    // The page is used as an index into list_navigator below, so it is checked against that list's
    // size as well as for a name that wasn't found.
    if (page < 0 || page >= static_cast<int>(album_->list_navigator.size())) {
        log("ChooseChar: %s is not a character; the album stays on its page", name.c_str());
        return;
    }
    album_->scrollToPage(page);
    // Moves the active marker onto the dot of the new page, so it agrees with the page scrolled
    // to.
    album_->navigator_active->setPosition(album_->list_navigator[static_cast<size_t>(page)]->getPosition());
}

void ChooseChar::closePopupCollection() {
    game_manager->setLogEvent("scene_menu_close_popup_colection_click", "", "");
    album_->setVisible(false);
    board_->setVisible(true);
    // Returns to the board page that holds the character last seen in the album. The division
    // drops the remainder: with 4 characters to a page, album page 6 would lead to board page 1.
    board_->scrollToPage(static_cast<int>(album_->page_view->getCurrentPageIndex()) /
                         PopupAchivement::kCharactersPerPage);
}
