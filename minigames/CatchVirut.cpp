/*
 * Plays a claw game: init builds the field from an editor file, and actions on a screen-wide
 * sprite then start the input, stir the viruses every 4 s and end the game after 180 s. A tap
 * throws the doctor's rope, onContactBegin judges what the claw met and starts the pull, and the
 * kPullComplete event opens the lid and sends a new virus skeleton to the bottle. updateScore
 * counts it on landing, so catch and point are joined by an event, not a call. Once endGame has
 * set is_ended_, later landings add nothing. Node members are plain pointers into the scene tree.
 */
#include "minigames/CatchVirut.h"

#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/EaseElasticInOut.h"
#include "core/actions/FadeIn.h"
#include "core/actions/FadeOut.h"
#include "core/actions/JumpTo.h"
#include "core/actions/MoveBy.h"
#include "core/actions/RemoveSelf.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateBy.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/actions/Spawn.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerCustom.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"
#include "core/scheduler/Scheduler.h"
#include "csb/CSLoader.h"
#include "frontend/PopupOutGame.h"
#include "image/TextureCache.h"
#include "label/Label.h"
#include "minigames/AudioManager.h"
#include "minigames/Doctor.h"
#include "minigames/FitScale.h"
#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsScene.h"
#include "physics/PhysicsWorld.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/TextBMFont.h"

using namespace engine;

// The best score is stored under this key, so a changed key would start again from 0 on devices
// that hold a score.
const char* const CatchVirut::kBestScoreKey = "CATCHVIRUSGAME";

namespace {

const char* const kEditorFile = "res/CSB/CatchVirut/CatchVirut.csb";
const char* const kBackButton = "back_button.png";
const char* const kTapCatcherPicture = "Flap/white2.png";
const char* const kVirusJson = "CatchVirus/virus/virus_anim.json";
const char* const kVirusAtlas = "CatchVirus/virus/virus_anim.atlas";
const char* const kScoreFont = "fonts/font_time.fnt";
const char* const kMusic = "sounds/bg_music_catch_virus.mp3";
const char* const kClickSound = "Sound/click.mp3";
const char* const kSwooshSound = "Sound/sfx_swooshing.mp3";
const char* const kScoreSound = "Sound/TakeFish.mp3";
const char* const kScreen = "CatchVirut_scene";
const char* const kStartEvent = "minigame_CatchVirut_start";
const char* const kReplayEvent = "minigame_CatchVirut_replay";
// schedule and unschedule must use the same key, or endGame would leave the countdown ticking.
const char* const kCountdownKey = "timeDownCount";

// Both ends are included: the editor file tags its holders 105 to 110, which gives six.
const int kFirstHolderTag = 105;
const int kLastHolderTag = 110;
// Marks the virus inside its holder. onContactBegin and respawnHolder find it by this tag, because
// its name changes with every new skin.
const int kVirusTag = 0;
const int kSkinCount = 12;
const float kHolderRadius = 43;
const float kPanelBorder = 10;
const float kVirusScale = 1.1f;
const Vec2 kVirusInHolder(43, 43);
const float kMusicVolume = 0.8f;
const float kReplayFadeSeconds = 0.5f;
const float kMoveEverySeconds = 4;
const float kAwaySeconds = 15;
// A share of the visible height: on a 1000 high screen the rope is pulled back once it is longer
// than 1200.
const float kRopeLimitOfHeight = 1.2f;
const float kElasticPeriod = 0.6f;
// The open pose is the closed pose plus this offset: (99, 195) + (40, 50) = (139, 245). Change the
// three together, or the lid jumps when openLid or resetLid sets a pose directly.
const Vec2 kLidOpening(40, 50);
const Vec2 kLidOpen(139, 245);
const Vec2 kLidClosed(99, 195);
const Vec2 kBottleHome(555, 999);
const float kLidDegrees = 60;
const float kTapCatcherScale = 200;
// The back button lies above the tap catcher, which swallows touches; below it, a press on the
// button would throw the rope instead.
const int kBackButtonZ = 500;
const int kEditorButtonZ = 201;
const int kTapCatcherZ = 200;
const int kFlyingVirusZ = 101;
const int kDoctorZ = 100;

// The pattern must hold exactly one int conversion, such as "%d". Text beyond 63 characters is cut
// off.
std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A uniform draw in [lo, hi).
float uniform(float lo, float hi) { return lo + (hi - lo) * Random::unit(); }

// Shrinks, swells and settles at base, taking three times the given seconds: pulse(0.2, 1) goes to
// 0.9, 1.1 and 1 in 0.6 s. Since it ends at base, pass the node's resting scale, as the score
// label does with fit_scale_.
Sequence* pulse(float seconds, float base) {
    return Sequence::create(ScaleTo::create(seconds, 0.9f * base), ScaleTo::create(seconds, 1.1f * base),
                            ScaleTo::create(seconds, base));
}

// One mask serves as category, collision and contact test, so bodies made here match each other's
// masks (10 & 10 is not 0). The tag is what later tells a holder from the panel.
PhysicsBody* bodyWithMasks(PhysicsBody* body, int tag) {
    body->setTag(tag);
    body->setCategoryBitmask(CatchVirut::kBodyMask);
    body->setCollisionBitmask(CatchVirut::kBodyMask);
    body->setContactTestBitmask(CatchVirut::kBodyMask);
    return body;
}

// Accepts null, so a contact with a missing body simply counts as one without the claw.
bool isClaw(const PhysicsBody* body) { return body && body->getName() == Doctor::kClawBodyName; }

void playEffect(const char* path) {
    if (Lib::enable_sound) AudioManager2::getInstance()->playEffect(path, false, 1.0f);
}

}  // namespace

// Gravity is set to zero before the layer joins, so bodies move only by their own actions or
// forces. If the layer fails, the scene is still returned, without a game in it.
Scene* CatchVirut::createScene() {
    PhysicsScene* scene = PhysicsScene::create();
    scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    if (CatchVirut* layer = CatchVirut::create()) scene->addChild(layer);
    return scene;
}

CatchVirut* CatchVirut::create() {
    return finishCreate(new (std::nothrow) CatchVirut(), [&](CatchVirut* layer) { return layer->init(); });
}

// The index is the claw's before the base builds the leave-game popup, which
// the claw game draws above its raised pieces.
CatchVirut::CatchVirut() { Lib::index_game = kGameIndex; }

// The listener's callback captures this, so it must not outlive the layer.
CatchVirut::~CatchVirut() { stopListeningForPullComplete(); }

bool CatchVirut::init() {
    if (!MiniGameScene::init()) return false;
    AudioManager::volume = Lib::enable_sound ? 1.0f : 0.0f;
    Device::setKeepScreenOn(true);
    Lib::index_game = kGameIndex;
    soundBg();
    // Must be set before createContent, which derives the fit scale and all placing from it.
    visible_size_ = Director::getInstance()->getVisibleSize();
    createContent();
    if (game_manager) {
        game_manager->setCurrentScreen(kScreen, kScreen);
        game_manager->setLogEvent(kStartEvent, "", "");
    }
    // Comes after createContent because update uses doctor_ without a null check.
    scheduleUpdate();
    return true;
}

void CatchVirut::onExit() {
    stopListeningForPullComplete();
    MiniGameScene::onExit();
}

// --- build ---

void CatchVirut::createContent() {
    fit_scale_ = minigames::fitScale(visible_size_);
    seconds_ = 60;
    // The first tick comes after 1 s and 179 repeats follow, 180 ticks in all, in step with the
    // tap catcher's 180 s wait.
    schedule([this](float dt) { timeDownCount(dt); }, 1.0f, kGameSeconds - 1, 1.0f, kCountdownKey);
    // Comes before the other build steps: the labels, the doctor, the holders and the edge all
    // look up or measure nodes that it finds.
    loadEditorFile();
    addBackButton();
    addLabels();
    addDoctor();
    addHolders();
    // Needs the holders in place, since it returns at once when there are none. The tap catcher
    // repeats it only after its first 4 s wait.
    randomMove();
    addPanelEdge();
    addTapCatcher();
}

// Fills the node members for the rest of the build. A missing file or node is replaced by an empty
// one, so later code can use these pointers unchecked; time_label_ is the exception and may stay
// null.
void CatchVirut::loadEditorFile() {
    editor_root_ = CSLoader::createNode(kEditorFile);
    if (!editor_root_) {
        log("CatchVirut: %s did not load; the field is empty", kEditorFile);
        editor_root_ = Node::create();
    }
    editor_root_->setScale(fit_scale_);
    // Anchored at its bottom centre and placed at the middle of the lower screen edge, so scaling
    // grows it upwards and evenly to both sides.
    editor_root_->setAnchorPoint(Vec2(0.5f, 0));
    editor_root_->setPosition(visible_size_.width / 2, 0);
    addChild(editor_root_, 1, "mainLayer");

    if (Node* background = editor_root_->getChildByName("CatchVirus_bg_3")) {
        const Size size = background->getContentSize();
        // Guards the division. Each axis is scaled on its own to 1.5 times the visible size,
        // before the root's own scale: a 1080 wide picture on a 720 wide screen gets 720 / 1080 *
        // 1.5 = 1.
        if (size.width > 0 && size.height > 0)
            background->setScale(visible_size_.width / size.width * 1.5f, visible_size_.height / size.height * 1.5f);
    }
    panel_ = editor_root_->getChildByName("Panel");
    if (!panel_) {
        panel_ = Node::create();
        editor_root_->addChild(panel_);
    }
    // The empty node goes into panel_ whatever the parent, and without a name, so a later search
    // by name still gives null.
    auto childOrEmpty = [this](const char* name, Node* parent) {
        Node* node = parent ? parent->getChildByName(name) : nullptr;
        if (node) return node;
        log("CatchVirut: %s lacks %s", kEditorFile, name);
        node = Node::create();
        panel_->addChild(node);
        return node;
    };
    bottle_ = childOrEmpty("bottle_1", panel_);
    lid_ = childOrEmpty("bottle1_2", bottle_);
    // Global orders 1 and 2, with 3 for the labels, draw these above all nodes of global order 0,
    // whatever their place in the tree. endGame takes them back to 0.
    bottle_->setGlobalZOrder(1);
    lid_->setGlobalZOrder(2);
    // Hidden but kept, because addLabels reads the positions of these two for the labels it
    // creates.
    childOrEmpty("BitmapFontLabel_2", panel_)->setVisible(false);
    childOrEmpty("BitmapFontLabel_3", panel_)->setVisible(false);
    Node* timeBox = childOrEmpty("time_bg_4", panel_);
    time_label_ = dynamic_cast<TextBMFont*>(timeBox->getChildByName("BitmapFontLabel_1"));
    time_icon_ = childOrEmpty("time_icon_5", timeBox);
    doctor_place_ = childOrEmpty("doctorSA", panel_);

    // The editor's own button stays out of sight; the game's replaces it.
    editor_back_button_ = panel_->getChildByName("btnBack");
    if (editor_back_button_) {
        if (auto* button = dynamic_cast<Button*>(editor_back_button_)) button->setPressedActionEnabled(true);
        // Holds a reference across the move. Without it, removeFromParent could drop the last one
        // and free the button before addChild.
        RefPtr<Node> keep(editor_back_button_);
        editor_back_button_->removeFromParent();
        addChild(editor_back_button_, kEditorButtonZ);
        editor_back_button_->setVisible(false);
    }
}

void CatchVirut::addBackButton() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create(kBackButton, "", "", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    const Size size = back_button_->getNormalTextureSize();
    // Keeps the left edge 20 * s from the screen's side and the top edge 10 * s below the ad
    // strip. A 100 x 100 button with s = 1, a height of 1000 and 50 of ads lands at (70, 890).
    back_button_->setPosition(Vec2((size.width / 2 + 20) * s,
                                   Lib::window_object.height - ((size.height / 2 + 10) * s + Lib::ads_height)));
    back_button_->addClickEventListener([this](Ref*) { outGame(); });
    addChild(back_button_, kBackButtonZ);
}

void CatchVirut::addLabels() {
    score_label_ = Label::createWithBMFont(kScoreFont, "0", TextHAlignment::CENTER, 50, Vec2::ZERO);
    score_label_->setScale(fit_scale_);
    score_label_->setGlobalZOrder(3);
    score_label_->setPosition(inLayer(panel_->getChildByName("BitmapFontLabel_3")));
    addChild(score_label_, 1);
    // The text is fixed, so it must change together with kTarget.
    target_label_ = Label::createWithBMFont(kScoreFont, "/20", TextHAlignment::CENTER, 150, Vec2::ZERO);
    target_label_->setScale(fit_scale_);
    target_label_->setGlobalZOrder(3);
    target_label_->setPosition(inLayer(panel_->getChildByName("BitmapFontLabel_2")));
    addChild(target_label_, 1);
}

void CatchVirut::addDoctor() {
    doctor_ = Doctor::create();
    doctor_->setPosition(inLayer(doctor_place_));
    addChild(doctor_, kDoctorZ);
}

// Holders are static bodies: they follow their own moves, never the claw's
// push, and they never meet each other or the panel's edge.
void CatchVirut::addHolders() {
    Node* tooth = panel_->getChildByName("teeth_7");
    for (int tag = kFirstHolderTag; tag <= kLastHolderTag; ++tag) {
        // A missing holder is skipped, so holders_ may be shorter than the tag range, or empty.
        Node* holder = tooth ? tooth->getChildByTag(tag) : nullptr;
        if (!holder) {
            log("CatchVirut: %s lacks the virus holder %d", kEditorFile, tag);
            continue;
        }
        holders_.push_back(holder);
        // Each holder draws its own skin, so two may look alike. The name is also stored on the
        // node, since current_virus_name_ keeps only the latest draw.
        current_virus_name_ = drawVirusName();
        if (SkeletonAnimation* virus = SkeletonAnimation::createWithJsonFile(kVirusJson, kVirusAtlas, kVirusScale)) {
            virus->setSkin(current_virus_name_);
            virus->setName(current_virus_name_);
            virus->setPosition(kVirusInHolder);
            virus->setAnimation(0, "idle", true);
            virus->setTag(kVirusTag);
            holder->addChild(virus, 1);
        }
        holder->setName("Virut");
        PhysicsBody* body = bodyWithMasks(PhysicsBody::createCircle(kHolderRadius, PhysicsMaterial()), kHolderBodyTag);
        body->setDynamic(false);
        PhysicsBody::setOnNode(holder, body);
    }
}

// The edge box surrounds the panel whatever its anchor.
void CatchVirut::addPanelEdge() {
    const Size size = panel_->getContentSize();
    // The body's offset counts from the panel's anchor. For a 600 x 900 panel it is (300, 450)
    // with the anchor at the lower left and (0, 0) with it in the middle.
    const Vec2 centre = Vec2(size.width / 2, size.height / 2) - panel_->getAnchorPointInPoints();
    PhysicsBody* edge = PhysicsBody::createEdgeBox(size, PhysicsMaterial(0.1f, 0.1f, 0.1f), kPanelBorder, centre);
    PhysicsBody::setOnNode(panel_, bodyWithMasks(edge, kPanelBodyTag));
}

void CatchVirut::addTapCatcher() {
    tap_catcher_ = Sprite::create(kTapCatcherPicture);
    // An empty sprite will do if the picture fails: the game needs this node to carry its actions
    // and the touch listener, not for its looks.
    if (!tap_catcher_) tap_catcher_ = Sprite::create();
    tap_catcher_->setScale(kTapCatcherScale);
    addChild(tap_catcher_, kTapCatcherZ);
    tap_catcher_->setName("spClickPlay");
    // Run as an action, so the shake and the listeners begin when the catcher's actions are
    // stepped, not inside init.
    tap_catcher_->runAction(CallFunc::create([this] { startPlay(); }));
    tap_catcher_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kMoveEverySeconds), CallFunc::create([this] { randomMove(); }))));
    // This wait, not the countdown text, ends the game. Both depend on the scheduler's time, so a
    // changed time scale slows or stops them together.
    tap_catcher_->runAction(
        Sequence::create(DelayTime::create(static_cast<float>(kGameSeconds)), CallFunc::create([this] { endGame(); })));
}

// --- play ---

void CatchVirut::startPlay() {
    doctor_->runShakeClaw();
    listenForTaps();
    listenForContacts();
    listenForPullComplete();
}

void CatchVirut::listenForTaps() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch*, Event*) {
        // A tap while the rope is moving is swallowed without effect, so a throw cannot be started
        // twice. There is no bounds test: a touch anywhere counts.
        if (doctor_->isRopeChanging()) return true;
        doctor_->stopShakeActions();
        doctor_->runRopeThrow();
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tap_catcher_);
}

void CatchVirut::listenForContacts() {
    contact_listener_ = EventListenerPhysicsContact::create();
    contact_listener_->onContactBegin = [this](PhysicsContact& contact) { return onContactBegin(contact); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(contact_listener_, this);
}

// Registered globally, so it is also dropped when the game leaves the stage.
void CatchVirut::listenForPullComplete() {
    // Drops an earlier listener first; two at once would fly two viruses and score twice for one
    // pull.
    stopListeningForPullComplete();
    pull_complete_listener_ =
        getEventDispatcher()->addCustomEventListener(Doctor::kPullComplete, [this](EventCustom*) { showPullComplete(); });
}

void CatchVirut::stopListeningForPullComplete() {
    // The null check makes repeated calls harmless, which matters because onExit, endGame and the
    // destructor all come here.
    if (!pull_complete_listener_) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(pull_complete_listener_);
    pull_complete_listener_.reset();
}

bool CatchVirut::onContactBegin(PhysicsContact& contact) {
    PhysicsBody* a = contact.getBodyA();
    PhysicsBody* b = contact.getBodyB();
    if (!isClaw(a) && !isClaw(b)) return true;
    // The claw may be either body of the contact, so the other one is picked by exclusion.
    PhysicsBody* other = isClaw(a) ? b : a;
    Node* node = other ? other->getNode() : nullptr;
    if (!node) return true;
    // Only the panel's tag makes a miss; any other body with a node is treated as a holder and
    // must have a virus child.
    const bool miss = other->getTag() == kPanelBodyTag;
    if (!miss) {
        doctor_->runClawClose();
        Node* virus = node->getChildByTag(kVirusTag);
        if (!virus) {
            log("VIRUT SA = NULL");
            return false;
        }
        catchVirus(node, virus);
    }
    if (miss)
        doctor_->doctorSad();
    else
        doctor_->doctorSmile();
    doctor_->runRopePull();
    return true;
}

void CatchVirut::catchVirus(Node* holder, Node* virus) {
    // The name is read from the node caught, because current_virus_name_ may belong to another
    // holder.
    doctor_->addVirut(virus->getName());
    Lib::playSoundOne(kClickSound);
    log("virutName: %s", current_virus_name_.c_str());
    const float height = visible_size_.height;
    // The holder is never removed: it drops a full screen height at once, waits 15 s out of sight,
    // gets a new skin and returns by the same height. Both moves are relative, so the way back
    // must equal the way out.
    holder->runAction(Sequence::create(MoveBy::create(0, Vec2(0, -height)), DelayTime::create(kAwaySeconds),
                                       CallFunc::create([this, holder] { respawnHolder(holder); }),
                                       Spawn::create(FadeIn::create(0.3f), MoveBy::create(0, Vec2(0, height)))));
}

void CatchVirut::respawnHolder(Node* holder) {
    current_virus_name_ = drawVirusName();
    if (auto* virus = dynamic_cast<SkeletonAnimation*>(holder->getChildByTag(kVirusTag))) {
        virus->setSkin(current_virus_name_);
        virus->setName(current_virus_name_);
    }
    // Starts invisible because catchVirus fades the holder in over the next 0.3 s.
    holder->setOpacity(0);
}

std::string CatchVirut::drawVirusName() { return format("virus%i", Random::range(1, kSkinCount)); }

void CatchVirut::update(float) {
    const int height = doctor_->getRopeHeight();
    // Brings back a claw that has met nothing. Without this check, a throw that touches no body
    // would have no pull here to end it.
    if (kRopeLimitOfHeight * visible_size_.height < height && doctor_->isRopeChanging()) {
        log("RopeHeight :%i", height);
        doctor_->runRopePull();
    }
}

// --- the caught virus into the bottle ---

void CatchVirut::showPullComplete() {
    log("KEO XONG");
    openLid();
    flyVirusToBottle();
}

void CatchVirut::openLid() {
    // The lid is busy for 2 s after a catch. Another catch in that time puts it straight into the
    // open pose and starts the 2 s again; replaying the relative moves would push it further out.
    if (lid_->getNumberOfRunningActions() > 0) {
        lid_->stopAllActions();
        lid_->setPosition(kLidOpen);
        lid_->setRotation(kLidDegrees);
        lid_->runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] { resetLid(); })));
        return;
    }
    lid_->runAction(EaseElasticInOut::create(MoveBy::create(0.3f, kLidOpening), kElasticPeriod));
    lid_->runAction(EaseElasticInOut::create(RotateBy::create(0.5f, kLidDegrees), kElasticPeriod));
    bottle_->runAction(EaseElasticInOut::create(ScaleTo::create(0.4f, 1.1f), kElasticPeriod));
    // These delays run on the lid and overlap: the bottle shrinks at 1 s, the lid starts back at
    // 1.2 s and is home by 1.7 s, and resetLid follows at 2 s.
    lid_->runAction(Sequence::create(DelayTime::create(1),
                                     CallFunc::create([this] { bottle_->runAction(ScaleTo::create(0.3f, 1)); })));
    lid_->runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([this] {
                                         lid_->runAction(EaseElasticInOut::create(
                                             MoveBy::create(0.3f, Vec2(-kLidOpening.x, -kLidOpening.y)), kElasticPeriod));
                                         lid_->runAction(EaseElasticInOut::create(RotateBy::create(0.5f, -kLidDegrees),
                                                                                  kElasticPeriod));
                                     })));
    lid_->runAction(Sequence::create(DelayTime::create(2), CallFunc::create([this] { resetLid(); })));
}

// Sets exact poses, which removes drift left by the relative moves. The pulse ends at scale 1, so
// it also restores a bottle left at 1.1 when stopAllActions cancelled its shrinking.
void CatchVirut::resetLid() {
    lid_->setPosition(kLidClosed);
    lid_->setRotation(0);
    bottle_->setPosition(kBottleHome);
    bottle_->runAction(pulse(0.2f, 1));
}

void CatchVirut::flyVirusToBottle() {
    SkeletonAnimation* virus = SkeletonAnimation::createWithJsonFile(kVirusJson, kVirusAtlas, kVirusScale);
    if (!virus) {
        log("CatchVirut: %s did not load", kVirusJson);
        // The point still counts when the picture cannot be shown.
        updateScore();
        return;
    }
    virus->setSkin(AudioManager::virutNames);
    virus->setPosition(inLayer(doctor_place_));
    virus->setAnimation(0, "sad", true);
    virus->setTag(kVirusTag);
    addChild(virus, kFlyingVirusZ);
    const Vec2 bottle = inLayer(bottle_);
    const Vec2 target(bottle.x + 30 * fit_scale_, bottle.y - 30 * fit_scale_);
    // The flight takes 0.8 to 1.3 s, longer than the 0.7 s shrink, so the virus is at half size
    // before it lands. With the 0.1 s wait and 0.3 s fade, the point comes 1.2 to 1.7 s after the
    // pull.
    const float seconds = 0.8f + 0.5f * uniform(0, 1);
    const float height = fit_scale_ * (320 + 60 * uniform(0, 1));
    virus->runAction(ScaleTo::create(0.7f, 0.5f));
    virus->runAction(Sequence::create(CallFunc::create([] { playEffect(kSwooshSound); }),
                                      JumpTo::create(seconds, target, height, 1), DelayTime::create(0.1f),
                                      FadeOut::create(0.3f), CallFunc::create([this] {
                                          updateScore();
                                          playEffect(kScoreSound);
                                      }),
                                      DelayTime::create(0.1f), RemoveSelf::create()));
}

void CatchVirut::storeBestScore() const {
    UserDefault* store = UserDefault::getInstance();
    // Writes only a higher score. endGame calls this too, so string_score_current becomes "0" even
    // when no virus was caught and updateScore never ran.
    if (score_ > store->getIntegerForKey(kBestScoreKey, 0)) store->setIntegerForKey(kBestScoreKey, score_);
    Lib::string_score_current = format("%d", score_);
}

void CatchVirut::updateScore() {
    // endGame does not stop viruses in flight, so one that lands afterwards is turned away here.
    if (is_ended_) return;
    ++score_;
    storeBestScore();
    // The score rises by one at a time, so equality holds just once and the win flags are set a
    // single time.
    if (score_ == kTarget) {
        is_won_ = true;
        setWinFlags();
    }
    score_label_->setString(format("%i", score_));
    score_label_->runAction(pulse(0.2f, fit_scale_));
    score_label_->runAction(RotateBy::create(0.3f, 360));
}

// --- the viruses' moves ---

void CatchVirut::randomMove() {
    if (holders_.empty()) return;
    for (Node* holder : holders_) {
        const float d = static_cast<float>(Random::range(10, 50));
        const float t = uniform(0.8f, 2.0f);
        // The offsets add up to zero: with d = 30 and t = 1 the holder goes to +30, then to -30
        // over 2 s, and back. A run lasts 4 * t, up to 8 s, so it may overlap the next one,
        // started 4 s later.
        holder->runAction(Sequence::create(MoveBy::create(t, Vec2(d, 0)), MoveBy::create(2 * t, Vec2(-2 * d, 0)),
                                           MoveBy::create(t, Vec2(d, 0))));
    }
    // The highest valid index. The draws below are independent, so one holder may be picked more
    // than once.
    const int last = static_cast<int>(holders_.size()) - 1;
    for (int i = 0; i < 3; ++i)
        holders_[static_cast<size_t>(Random::range(0, last))]->runAction(
            Sequence::create(ScaleTo::create(0.3f, 1.4f), DelayTime::create(2), ScaleTo::create(0.3f, 1.1f)));
    holders_[static_cast<size_t>(Random::range(0, last))]->runAction(
        Sequence::create(RotateBy::create(1, 360), DelayTime::create(2), RotateBy::create(1, -360)));
}

// --- time ---

void CatchVirut::timeDownCount(float) {
    // Starts from 2 minutes and 60 seconds, so the first tick shows "02 : 59". The 60th shows "02
    // : 0" and only then steps to minute 1, so the 61st shows "01 : 59".
    --seconds_;
    char text[32];
    std::snprintf(text, sizeof text, "0%d : %d", minutes_, seconds_);
    if (time_label_) time_label_->setString(text);
    if (seconds_ <= 0) {
        seconds_ = 60;
        --minutes_;
    }
    // True from the 120th tick on, for the last minute. Two pulses take 0.6 s and so finish before
    // the next tick.
    if (minutes_ == 0)
        time_icon_->runAction(Sequence::create(pulse(0.1f, 1), pulse(0.1f, 1)));
    else
        time_icon_->runAction(pulse(0.1f, 1));
}

// The tap catcher's 180 s wait and a quit after a win both lead here; the
// game ends once.
void CatchVirut::endGame() {
    if (is_ended_ || isOver()) return;
    // Set before the teardown, so a second call returns at once and updateScore takes no more
    // points.
    is_ended_ = true;
    log("End Game");
    getEventDispatcher()->removeEventListenersForTarget(tap_catcher_);
    // A virus still on its way to the bottle counts no more.
    if (contact_listener_) getEventDispatcher()->removeEventListener(contact_listener_);
    // A plain pointer, cleared because the dispatcher may free the listener once it is removed.
    contact_listener_ = nullptr;
    stopListeningForPullComplete();
    tap_catcher_->stopAllActions();
    unschedule(kCountdownKey);
    storeBestScore();
    // Back to the common global order, so that these nodes no longer draw over whatever the end of
    // the game puts on top.
    bottle_->setGlobalZOrder(0);
    lid_->setGlobalZOrder(0);
    score_label_->setGlobalZOrder(0);
    target_label_->setGlobalZOrder(0);
    if (is_won_)
        win();
    else
        gameOver();
}

// --- hooks ---

void CatchVirut::outGame() { MiniGameScene::outGame(); }

void CatchVirut::resumeGame() {
    if (out_game_popup_) out_game_popup_->setVisible(false);
    // The scheduler belongs to the Director and is shared, so a changed time scale would otherwise
    // last beyond this game.
    Director::getInstance()->getScheduler()->setTimeScale(1);
}

void CatchVirut::soundBg() {
    if (Lib::enable_sound_bg) AudioManager2::getInstance()->playBackgroundMusic(kMusic, true, kMusicVolume);
}

void CatchVirut::soundOffBg() { AudioManager2::getInstance()->stopBackgroundMusic(); }

void CatchVirut::replayGame() {
    removeTexture();
    soundOffBg();
    if (game_manager) game_manager->setLogEvent(kReplayEvent, "", "");
    SceneRouter::replace(SceneId::CatchVirut, SceneTransition::fade(kReplayFadeSeconds));
}

void CatchVirut::setOutGame() {
    removeTexture();
    Director::getInstance()->getScheduler()->setTimeScale(1);
    // Ends as a win or a loss by is_won_, and does nothing if the game is already over.
    endGame();
}

void CatchVirut::removeTexture() {
    // Stops only the layer's own actions; those of its children, such as a virus in flight, go on.
    stopAllActions();
    getEventDispatcher()->removeCustomEventListeners(Doctor::kPullComplete);
    // The line above has already removed the listener by its event name, so only the reference is
    // dropped here. Later calls to stopListeningForPullComplete then find nothing to do.
    pull_complete_listener_.reset();
    TextureCache::getInstance()->removeUnusedTextures();
}

// Gives the node's anchor point in this layer's coordinates, through every parent's scale and
// position, so nodes outside the editor tree can be placed over those within it. A null node gives
// the layer's origin.
Vec2 CatchVirut::inLayer(const Node* node) const {
    if (!node) return Vec2::ZERO;
    return convertToNodeSpace(node->convertToWorldSpaceAR(Vec2::ZERO));
}
