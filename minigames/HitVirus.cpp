/*
 * Runs a shooting game against the clock: viruses appear on teeth and a tap fires a laser at the
 * tapped point. A repeating action on a hidden sprite calls createVirus, which shows the next
 * skeleton of a fixed pool for one spawn interval. A touch goes to fire, which aims the gun,
 * stretches the beam and tests the pool; a hit goes on to hitVirus, which scores and may shorten
 * the interval. Meanwhile update runs the clock down and, once time is out, setDoneGame picks win
 * or gameOver from is_won_. Pool and hit flags share one index.
 */
#include "minigames/HitVirus.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Hide.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/PopupOutGame.h"
#include "label/Label.h"
#include "minigames/TeethForHit.h"
#include "minigames/VirusHit.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "services/WindowBackground.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

const char* const HitVirus::kBestScoreKey = "HITVIRUSGAME";

namespace {

const char* const kBackground = "images/minigames/HitVirus/hitvirus_bg.jpg";
const char* const kBackButton = "back_button.png";
const char* const kSpawnerFrame = "home_button.png";
const char* const kScorePanel = "images/minigames/bg_score.png";
const char* const kTimeIcon = "images/minigames/time_icon.png";
const char* const kTimeFont = "fonts/font_time.fnt";
const char* const kVirusIcon = "images/minigames/HitVirus/virus_icon_hit.png";
const char* const kToothTable = "images/minigames/HitVirus/tooth_table.png";
const char* const kToothPicture = "images/partchar/teethclean/%s.png";
const char* const kVirusJson = "images/spine/virus_anim.json";
const char* const kVirusAtlas = "images/spine/virus_anim.atlas";
const char* const kGunJson = "images/minigames/HitVirus/sung.json";
const char* const kGunAtlas = "images/minigames/HitVirus/sung.atlas";
const char* const kBeamJson = "images/minigames/HitVirus/ef1.json";
const char* const kBeamAtlas = "images/minigames/HitVirus/ef1.atlas";
const char* const kImpactJson = "images/minigames/HitVirus/ef2.json";
const char* const kImpactAtlas = "images/minigames/HitVirus/ef2.atlas";
const char* const kMuzzlePicture = "images/anchor.png";
const char* const kMusic = "sounds/bg_music_hit_virus.mp3";
const char* const kLaserSound = "sounds/tool_light_laze.mp3";
const char* const kHitSound = "Sound/sfx_hit.mp3";
const char* const kBeamFootBone = "tia_duoi";
const char* const kBeamTipBone = "tia_tren";
const char* const kScreen = "HitVirus_scene";
const char* const kStartEvent = "minigame_HitVirus_start";
const char* const kReplayEvent = "minigame_HitVirus_btn_replay";
const char* const kSkinFormat = "virus%d";
const char* const kVirusName = "virus";

// Also the bound for each index into the LIST_TOOTH_ tables, so those tables need at least this
// many entries.
const int kToothCount = 16;
const float kToothScale = 1.46f;
const float kHudLabelScale = 1.2f;
const float kGunY = 80;
// In the gun's own space, since the muzzle is a child of the gun: it turns and scales with it.
const Vec2 kMuzzleOffset(0, 115);
const float kEffectTimeScale = 3;
const float kDegreesPerRadian = 57.29578f;
const float kReplayFadeSeconds = 0.5f;
const float kScoreSwellSeconds = 0.3f;
const float kScoreSwellScale = 1.5f;

// The format must hold exactly one %s. Text beyond 127 characters is cut off, not overrun.
std::string formatted(const char* format, const std::string& value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

std::string skinName(int number) {
    char text[32];
    std::snprintf(text, sizeof text, kSkinFormat, number);
    return text;
}

std::string decimal(int value) { return std::to_string(value); }

// Pads to two places for the clock: 7 gives "07", 12 gives "12". It expects a value of zero or
// more.
std::string twoDigits(int value) { return value > 9 ? decimal(value) : "0" + decimal(value); }

// Every letter pops up and settles again, so a new score catches the eye.
void swellLetters(Label* label) {
    for (int i = 0; i < label->getStringLength(); ++i) {
        Sprite* letter = label->getLetter(i);
        if (!letter) continue;
        // A quick second hit can find a letter halfway through its swell. Stopping it and going
        // back to scale 1 first keeps two swells from fighting over the same letter.
        letter->stopAllActions();
        letter->setScale(1);
        letter->runAction(Sequence::create(ScaleTo::create(kScoreSwellSeconds / 2, kScoreSwellScale),
                                           ScaleTo::create(kScoreSwellSeconds / 2, 1)));
    }
}

void startIdle(SkeletonAnimation* skeleton) {
    skeleton->setAnimation(0, "idle", true);
}

}  // namespace

// If the layer cannot be created the scene is still returned, only empty.
Scene* HitVirus::createScene() {
    Scene* scene = Scene::create();
    if (HitVirus* layer = HitVirus::create()) scene->addChild(layer);
    return scene;
}

HitVirus* HitVirus::create() {
    return finishCreate(new (std::nothrow) HitVirus(), [&](HitVirus* layer) { return layer->init(); });
}

HitVirus::HitVirus() {
    Device::setKeepScreenOn(true);
    // Tells the shared Lib state which mini-game is running.
    Lib::index_game = kGameIndex;
    // The music starts before the build.
    HitVirus::soundBg();
}

HitVirus::~HitVirus() = default;

// The build order matters: virus positions are measured from the tooth table, so addTeeth comes
// before addVirusPool, and the beam and impact are placed at gun_position_, which addGun sets.
// Nodes added later at the same z are drawn on top, so the impact covers the beam and the beam
// covers the gun.
bool HitVirus::init() {
    if (!MiniGameScene::init()) return false;
    // This sprite is never seen. It exists to carry the repeating spawn action, so that stopping
    // all its actions stops spawning and touches nothing else.
    spawner_ = Sprite::createWithSpriteFrameName(kSpawnerFrame);
    spawner_->setVisible(false);
    addChild(spawner_, 0);
    addBackground();
    addBackButton();
    addHud();
    addTeeth();
    addVirusPool();
    startSpawner();
    addGun();
    addBeamAndImpact();
    addTouchListener();
    game_manager->setCurrentScreen(kScreen, kScreen);
    game_manager->setLogEvent(kStartEvent, "", "");
    scheduleUpdate();
    return true;
}

// --- build ---

void HitVirus::addBackground() {
    background_ = WindowBackground::addTo(this, kBackground);
}

void HitVirus::addBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    // The texture size is unscaled, so it is multiplied by s together with the gap, while the ad
    // height and top margin are added as they are. With s 0.5 and a width of 80 the centre lies at
    // (40 + 20) * 0.5 = 30, which leaves 10 to the left edge.
    const Size size = back_button_->getNormalTextureSize();
    back_button_->setPosition(Vec2((size.width / 2 + 20) * s, Lib::window_object.height -
                                                                  ((size.height / 2 + 10) * s + Lib::ads_height) -
                                                                  Lib::margin_top));
    back_button_->addClickEventListener([this](Ref*) { outGame(); });
    addChild(back_button_, 0);
}

void HitVirus::addHud() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    score_panel_ = Sprite::create(kScorePanel);
    score_panel_->setScale(s);
    score_panel_->setPosition(window.width / 2 - 60 * s, DesignSize::y(1164));
    addChild(score_panel_, 0);
    const Vec2 panel = score_panel_->getPosition();

    time_icon_ = Sprite::create(kTimeIcon);
    time_icon_->setScale(s);
    time_icon_->setPosition(panel.x - 88 * s, panel.y);
    addChild(time_icon_, 0);
    // A one-second heartbeat: a quarter second up to 1.08, a quarter back, then half a second of
    // rest. setDoneGame stops it and restores the scale.
    time_icon_->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.25f, 1.08f * s), ScaleTo::create(0.25f, s), DelayTime::create(0.5f))));

    time_label_ = Label::createWithBMFont(kTimeFont, "00:00", TextHAlignment::CENTER, static_cast<int>(window.width));
    time_label_->setScale(kHudLabelScale * s);
    time_label_->setPosition(panel.x + 25 * s, panel.y - 10 * s);
    addChild(time_label_, 0);

    virus_icon_ = Sprite::create(kVirusIcon);
    virus_icon_->setScale(s);
    virus_icon_->setPosition(window.width / 2 + 170 * s, panel.y);
    addChild(virus_icon_, hud_z_);
    const Vec2 icon = virus_icon_->getPosition();

    target_label_ = Label::createWithBMFont(kTimeFont, "/" + decimal(target_), TextHAlignment::CENTER, 80,
                                            Vec2(0.5f, 0.5f));
    target_label_->setScale(kHudLabelScale * s);
    // Read before scaling, so the offsets below multiply it by s themselves. The target label is
    // placed first because the score label is lined up against it.
    const float targetWidth = target_label_->getContentSize().width;
    target_label_->setPosition(icon.x + 125 * s + targetWidth * s / 2, icon.y - 14 * s);
    addChild(target_label_, hud_z_);

    score_label_ = Label::createWithBMFont(kTimeFont, "0", TextHAlignment::CENTER, 80, Vec2(0.5f, 0.5f));
    // Anchored at its right edge, so the score grows to the left when it gains a digit and does
    // not run into the "/" of the target.
    score_label_->setAnchorPoint(Vec2(1, 0.5f));
    score_label_->setScale(kHudLabelScale * s);
    score_label_->setPosition(target_label_->getPositionX() - (targetWidth / 2 + 10) * s,
                              target_label_->getPositionY());
    addChild(score_label_, hud_z_);
}

void HitVirus::addTeeth() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    tooth_table_ = Sprite::create(kToothTable);
    tooth_table_->setScale(s);
    tooth_table_->setPosition(window.width / 2, window.height / 2);
    addChild(tooth_table_, 0);
    for (int i = 0; i < kToothCount; ++i) {
        TeethForHit* tooth = TeethForHit::createTeethForHit(formatted(kToothPicture, LIST_TOOTH_NAME[i]));
        // A tooth that fails to load is skipped, so later teeth move up in teeth_. The tag keeps
        // the real slot number; an index into teeth_ equals the slot only when no tooth was
        // skipped.
        if (!tooth) continue;
        tooth->setTag(i);
        tooth->setScale(kToothScale * s);
        tooth->setPosition(toothPosition(i));
        addChild(tooth, LIST_TOOTH_ZORDER[i]);
        teeth_.pushBack(tooth);
    }
}

Vec2 HitVirus::toothPosition(int slot) const {
    // The table offsets are in unscaled picture units, measured from the position of the tooth
    // table, which must exist by now.
    return tooth_table_->getPosition() + LIST_TOOTH_POS_HITVIRUS[slot] * Lib::scale_of_sprite;
}

void HitVirus::addVirusPool() {
    // The first slot and skin are drawn here because drawSlot and drawSkin compare each new draw
    // with the one before.
    current_slot_ = Lib::randomValueBetween(0, kToothCount - 1);
    current_skin_ = Lib::randomValueBetween(1, kSkinCount);
    skin_name_ = skinName(current_skin_);
    for (int i = 0; i < kPoolSize; ++i) {
        // One flag for each skeleton, pushed in the same order: index i in hit_flags_ belongs to
        // index i in virus_pool_. Both lists must keep the same length and order.
        hit_flags_.pushBack(VirusHit::createVirusHit());
        SkeletonAnimation* virus = SkeletonAnimation::createWithJsonFile(kVirusJson, kVirusAtlas, 1);
        virus->update(0);
        virus->setSkin(skin_name_);
        startIdle(virus);
        virus->setScale(Lib::scale_of_sprite);
        virus->setPosition(toothPosition(current_slot_));
        virus->setRotation(static_cast<float>(LIST_TOOTH_ROTATION[current_slot_]));
        // Hidden until showVirus, and checkContactVirus ignores hidden viruses, so the waiting
        // pool cannot be hit.
        virus->setVisible(false);
        virus->setName(kVirusName);
        addChild(virus, virus_z_);
        virus_pool_.pushBack(virus);
    }
}

void HitVirus::startSpawner() {
    // Restarting drops the running wait, so the next virus comes a full spawn_interval_ after this
    // call. The interval is read when the action is built; changing spawn_interval_ has no effect
    // on the spawner until this is called again.
    spawner_->stopAllActions();
    spawner_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(spawn_interval_), CallFunc::create([this] { createVirus(); }))));
}

// Builds the gun, beam and impact alike: same scale, place and speed, with the idle animation
// looping. gun_position_ must be set before the first call.
SkeletonAnimation* HitVirus::addEffect(const std::string& json, const std::string& atlas) {
    SkeletonAnimation* effect = SkeletonAnimation::createWithJsonFile(json, atlas, 1);
    effect->setSkin("default");
    effect->update(0);
    effect->setScale(Lib::scale_of_sprite);
    startIdle(effect);
    effect->setTimeScale(kEffectTimeScale);
    effect->setPosition(gun_position_);
    addChild(effect, effects_z_);
    return effect;
}

void HitVirus::addGun() {
    gun_position_ = Vec2(Lib::window_object.width / 2, kGunY);
    gun_ = addEffect(kGunJson, kGunAtlas);
    // An invisible marker for the gun's mouth. stretchBeamTo asks for its world position after the
    // gun has turned, which saves working out the rotated offset by hand.
    muzzle_ = Sprite::create(kMuzzlePicture);
    muzzle_->setVisible(false);
    muzzle_->setPosition(kMuzzleOffset);
    gun_->addChild(muzzle_);
}

void HitVirus::addBeamAndImpact() {
    beam_ = addEffect(kBeamJson, kBeamAtlas);
    impact_ = addEffect(kImpactJson, kImpactAtlas);
    beam_foot_ = beam_->findBone(kBeamFootBone);
    beam_tip_ = beam_->findBone(kBeamTipBone);
    // The length is scaled as the beam is at rest, so it can be compared with on-screen distances:
    // bones 200 apart at a scale of 0.5 give a rest length of 100.
    if (beam_foot_ && beam_tip_)
        beam_rest_length_ = (beam_tip_->getWorldY() - beam_foot_->getWorldY()) * Lib::scale_of_sprite;
    // Without both bones, or with a tip not above the foot, the beam cannot
    // be stretched: it is shot at its own length.
    if (beam_rest_length_ <= 0)
        log("HitVirus: the beam skeleton %s lacks a foot below its tip; the beam keeps its length", kBeamJson);
}

void HitVirus::addTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    // A touch claimed by onTouchBegan goes no further down. Nodes drawn above this layer, such as
    // the back button, are asked first.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// --- hooks ---

void HitVirus::outGame() {
    if (out_game_popup_) out_game_popup_->setVisible(true);
    // Pausing is just a flag: the clock stands still and spawns are skipped, but actions already
    // running, such as the wait before a virus hides, go on.
    is_paused_ = true;
}

void HitVirus::resumeGame() { is_paused_ = false; }

void HitVirus::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, 0.8f);
}

void HitVirus::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void HitVirus::replayGame() {
    // Stopped before the change of scene, because the new game starts its music in its constructor
    // and a later stop would silence that too.
    soundOffBg();
    game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::HitVirus, SceneTransition::fade(kReplayFadeSeconds));
}

void HitVirus::setOutGame() {
    // Once ended, the result popup is already up: a second one would log the
    // win again.
    if (is_ended_) return;
    // Set before setDoneGame, as in update, so that the clock and further shots are shut off by
    // the time the result is shown. The outcome still depends on is_won_: leaving after the target
    // was reached counts as a win.
    is_ended_ = true;
    setDoneGame();
}

// --- spawning ---

void HitVirus::createVirus() {
    if (is_paused_) return;
    // Counted, with a new slot and skin drawn, even when the spawn is then skipped, so the next
    // attempt moves on to the next skeleton instead of waiting for a busy one. With a pool of ten,
    // count 23 takes index 3.
    ++spawn_count_;
    drawSlot();
    drawSkin();
    SkeletonAnimation* virus = virus_pool_.at(static_cast<size_t>(spawn_count_ % kPoolSize));
    // Still showing from ten spawns ago, or still dying: skip this spawn.
    if (virus->getNumberOfRunningActions() > 0) return;
    showVirus(virus);
}

void HitVirus::drawSlot() {
    // Redraws until the tooth differs from the last one, so two spawns in a row never share a
    // place, even if the earlier virus is still dying there.
    int slot = Lib::randomValueBetween(0, kToothCount - 1);
    while (slot == current_slot_) slot = Lib::randomValueBetween(0, kToothCount - 1);
    current_slot_ = slot;
}

void HitVirus::drawSkin() {
    // Same scheme as drawSlot. The loop can only end if there are at least two skins.
    int skin = Lib::randomValueBetween(1, kSkinCount);
    while (skin == current_skin_) skin = Lib::randomValueBetween(1, kSkinCount);
    current_skin_ = skin;
    skin_name_ = skinName(current_skin_);
}

void HitVirus::showVirus(SkeletonAnimation* virus) {
    virus->setLocalZOrder(virus_z_);
    virus->setVisible(true);
    virus->setPosition(toothPosition(current_slot_));
    virus->setRotation(static_cast<float>(LIST_TOOTH_ROTATION[current_slot_]));
    virus->setSkin(skin_name_);
    // The skeleton may still wear parts from its last skin or its death. Resetting the slots makes
    // it take the attachments of the skin just set.
    virus->setSlotsToSetupPose();
    startIdle(virus);
    // Hides the virus unless it is hit first. While this sequence or the death sequence runs, the
    // running-action count marks the skeleton as busy for createVirus.
    virus->runAction(Sequence::create(DelayTime::create(spawn_interval_), Hide::create()));
}

int HitVirus::checkContactVirus(const Vec2& point) const {
    // Bounding boxes are in the space of this layer, the parent of the viruses, so the world point
    // is brought there first. If boxes overlap the lowest index wins; -1 means a miss. A dying
    // virus is still visible and can be returned, which is why fire checks its flag as well.
    const Vec2 local = convertToNodeSpace(point);
    for (int i = 0; i < static_cast<int>(virus_pool_.size()); ++i) {
        SkeletonAnimation* virus = virus_pool_.at(static_cast<size_t>(i));
        if (virus->isVisible() && virus->getBoundingBox().containsPoint(local)) return i;
    }
    return -1;
}

// --- shooting ---

bool HitVirus::onTouchBegan(Touch* touch, Event* /*event*/) {
    // One shot per press: fire clears the flag and lifting the finger sets it again. A second
    // finger put down meanwhile is refused and gets no end event here, so it cannot re-arm the
    // gun.
    if (!is_touch_ready_) return false;
    // After the end the touch is still claimed, so it does not reach what lies below, but no shot
    // is fired.
    if (is_ended_) return true;
    fire(touch->getLocation());
    return true;
}

void HitVirus::onTouchMoved(Touch* /*touch*/, Event* /*event*/) {}

void HitVirus::onTouchEnded(Touch* /*touch*/, Event* /*event*/) { is_touch_ready_ = true; }

void HitVirus::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) { is_touch_ready_ = true; }

void HitVirus::fire(const Vec2& point) {
    // The shot plays once and idle is queued behind it, so the effects return to rest without a
    // callback. This happens on a miss too.
    for (SkeletonAnimation* effect : {gun_, beam_, impact_}) {
        effect->setAnimation(0, "ban", false);
        effect->addAnimation(0, "idle", true, 0);
    }
    // Aiming must come first: stretchBeamTo reads the muzzle position of the turned gun and the
    // rotation of the beam.
    aimAt(point);
    stretchBeamTo(point);
    is_touch_ready_ = false;
    Lib::playSoundOne(kLaserSound);
    last_hit_index_ = checkContactVirus(point);
    if (last_hit_index_ >= 0 && hit_flags_.at(static_cast<size_t>(last_hit_index_))->is_enable_clean)
        hitVirus(last_hit_index_);
}

void HitVirus::aimAt(const Vec2& point) {
    if (point.y != gun_position_.y) {
        // Rotation is clockwise from straight up, so the angle comes from x over y. From a gun at
        // (360, 80) to a point at (560, 280) that is 200 / 200, an angle of 45 degrees to the
        // right; a point as far to the left gives -45.
        aim_angle_ = std::atan((point.x - gun_position_.x) / (point.y - gun_position_.y)) * kDegreesPerRadian;
    } else {
        // Level with the gun the division would be by zero, so the gun is laid flat to the side of
        // the point.
        aim_angle_ = point.x <= gun_position_.x ? -90.0f : 90.0f;
    }
    gun_->setRotation(aim_angle_);
    beam_->setRotation(aim_angle_);
    impact_->setPosition(point);
}

void HitVirus::stretchBeamTo(const Vec2& point) {
    const Vec2 muzzle = gun_->convertToWorldSpace(muzzle_->getPosition());
    // The rest length already includes the layout scale, so the ratio is multiplied by it once
    // more. With scale 0.5, rest length 100 and a distance of 300 the result is 1.5, and bones 200
    // apart then span the 300.
    if (beam_rest_length_ > 0)
        beam_->setScaleY(Lib::scale_of_sprite * point.distance(muzzle) / beam_rest_length_);
    // The beam goes back to the gun before its foot is measured, because the shift below is
    // counted from there; the place left by the last shot would spoil it. Without a foot bone it
    // stays here.
    beam_->setPosition(gun_position_);
    if (!beam_foot_) return;
    const Vec2 foot = beam_->convertToWorldSpace(Vec2(beam_foot_->getWorldX(), beam_foot_->getWorldY()));
    // Moves the beam so that its foot sits on the muzzle. If the foot lands at x 372 and the
    // muzzle is at 365, the beam goes 7 to the left of the gun position. Rotation and stretch both
    // move the foot, so this step comes last.
    beam_->setPosition(gun_position_.x - (foot.x - muzzle.x), gun_position_.y - (foot.y - muzzle.y));
}

void HitVirus::hitVirus(int index) {
    VirusHit* flag = hit_flags_.at(static_cast<size_t>(index));
    SkeletonAnimation* virus = virus_pool_.at(static_cast<size_t>(index));
    // Cleared at once, so a second shot at the dying virus does not score again.
    flag->is_enable_clean = false;
    virus->setAnimation(0, "die", false);
    scoreKill();
    Lib::playSoundOne(kHitSound);
    score_label_->setString(decimal(score_));
    // After setString, so that the letters of the new number are the ones that swell.
    swellLetters(score_label_);
    // Cancels the pending hide from showVirus, which would otherwise cut the death animation
    // short.
    virus->stopAllActions();
    // The callback holds its own reference, so the flag stays alive until the death sequence is
    // over or dropped.
    RefPtr<VirusHit> keptFlag(flag);
    virus->runAction(Sequence::create(DelayTime::create(virus->getAnimationDuration("die")), Hide::create(),
                                      CallFunc::create([keptFlag] { keptFlag->enableHit(); })));
    // The score rises by one at a time, so it meets the target exactly once. Play goes on until
    // the clock runs out or the player leaves.
    if (score_ == target_) markWon();
    speedUpSpawning();
}

void HitVirus::scoreKill() {
    ++score_;
    storeBestScore();
    Lib::string_score_current = decimal(score_);
}

void HitVirus::storeBestScore() {
    UserDefault* store = UserDefault::getInstance();
    // Writes only when the record is beaten; a missing key counts as 0. Saving at each kill keeps
    // the record even if the game is left before its end.
    if (score_ > store->getIntegerForKey(kBestScoreKey, 0)) store->setIntegerForKey(kBestScoreKey, score_);
}

void HitVirus::markWon() {
    is_won_ = true;
    setWinFlags();
}

void HitVirus::speedUpSpawning() {
    float interval = 0;
    // The highest threshold is tested first. Up to 10 kills the starting interval and the running
    // wait are left alone; 11 gives 0.75 s, 30 gives 0.5 s and 50 gives 0.4 s. From 11 on, each
    // kill also restarts the wait, even if the interval stays the same.
    if (score_ >= 50) {
        interval = 0.4f;
    } else if (score_ >= 30) {
        interval = 0.5f;
    } else if (score_ >= 11) {
        interval = 0.75f;
    } else {
        return;
    }
    spawn_interval_ = interval;
    startSpawner();
}

// --- clock and end ---

void HitVirus::update(float dt) {
    if (is_ended_ || is_paused_) return;
    time_left_ -= dt;
    showTimeLeft();
    if (time_left_ < 0) {
        // A long frame can overshoot zero by a second or more, and -1 would be shown as "00:0-1".
        // The fixed text covers that.
        time_label_->setString("00:00");
        is_ended_ = true;
        setDoneGame();
    }
}

void HitVirus::showTimeLeft() {
    // Fractions are cut off, not rounded: 65.9 shows as "01:05", and the last second shows "00:00"
    // while the game still runs.
    const int seconds = static_cast<int>(time_left_);
    time_label_->setString(twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60));
}

// Both callers set is_ended_ first, which keeps this from running twice.
void HitVirus::setDoneGame() {
    gun_->setVisible(false);
    spawner_->stopAllActions();
    time_icon_->stopAllActions();
    // The pulse may have been stopped halfway, so the icon is put back to its normal size.
    time_icon_->setScale(Lib::scale_of_sprite);
    storeBestScore();
    Lib::string_score_current = decimal(score_);
    // Decided by the flag set at the target, not by comparing the score again.
    if (is_won_) {
        win();
    } else {
        gameOver();
    }
}

// --- state ---

void HitVirus::addState(StateRegistry::Fields& f) const {
    // Copies values out under keys prefixed with the class name and changes nothing in the game.
    f.set("HitVirus::score", score_);
    f.set("HitVirus::target", target_);
    f.set("HitVirus::time_left", time_left_);
    f.set("HitVirus::spawn_interval", spawn_interval_);
    f.set("HitVirus::spawn_count", spawn_count_);
    f.set("HitVirus::current_slot", current_slot_);
    f.set("HitVirus::current_skin", current_skin_);
    f.set("HitVirus::last_hit_index", last_hit_index_);
    f.set("HitVirus::is_paused", is_paused_);
    f.set("HitVirus::is_touch_ready", is_touch_ready_);
    f.set("HitVirus::is_ended", is_ended_);
    f.set("HitVirus::is_won", is_won_);
}

// --- access ---

SkeletonAnimation* HitVirus::getVirus(int index) const {
    // Any index outside the pool, negative ones included, gives nullptr. The sign is tested before
    // the cast to size_t, which would turn -1 into a huge number.
    return index >= 0 && index < static_cast<int>(virus_pool_.size()) ? virus_pool_.at(static_cast<size_t>(index))
                                                                        : nullptr;
}

VirusHit* HitVirus::getHitFlag(int index) const {
    return index >= 0 && index < static_cast<int>(hit_flags_.size()) ? hit_flags_.at(static_cast<size_t>(index))
                                                                       : nullptr;
}

TeethForHit* HitVirus::getTooth(int index) const {
    // Counts loaded teeth, not slots; the slot is in the tooth's tag.
    return index >= 0 && index < static_cast<int>(teeth_.size()) ? teeth_.at(static_cast<size_t>(index)) : nullptr;
}
