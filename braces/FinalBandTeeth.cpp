/*
 * Runs the braces scene from wires to rubber bands to the closing show and on to
 * SceneId::PaintTeeth. init builds the face, the teeth, the brackets and the wire phase;
 * stepToBands later replaces the wire controls with the bands. WirePhase and BandPhase run the
 * play and reach the scene as their host, while the scene keeps what they share, such as brackets,
 * anchors and lock badges. doneGame starts the show, in which a particle runner straightens the
 * teeth one by one, and its last steps lead through prepareNextStage to nextStage.
 */
#include "braces/FinalBandTeeth.h"

#include <cstdint>

#include "base/Color4F.h"
#include "braces/BandPhase.h"
#include "braces/BracesBackdrop.h"
#include "braces/WirePhase.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/EaseElasticOut.h"
#include "core/actions/FadeIn.h"
#include "core/actions/Hide.h"
#include "core/actions/MoveBy.h"
#include "core/actions/MoveTo.h"
#include "core/actions/ProgressFromTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "particles/ProgressTimer.h"
#include "pieces/BraceTeeth.h"
#include "pieces/ObjectClone.h"
#include "platform/UserDefault.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneCatalogue.h"
#include "services/SceneRouter.h"
#include "spine/SkeletonAnimation.h"
#include "stage/StageCelebration.h"
#include "stage/StageSceneEntry.h"
#include "stage/VideoUnlock.h"
#include "ui/Button.h"

using namespace engine;

namespace {

constexpr int kTeeth = 16;
// Teeth 0 to 7 are the lower arch, 8 to 15 the upper.
constexpr int kFirstUpperTooth = 8;
// The runner goes straight from point 4 to point 6, and no tooth is straightened for 5.
constexpr size_t kSkippedPoint = 5;
constexpr float kShowStep = 0.5f;
constexpr float kShowSettle = 1.5f;
constexpr float kClockSeconds = 5;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

// Tooth and path points are design offsets from the mouth, so they have to grow with the sprites.
Vec2 scaled(const Vec2& designPx) { return {designPx.x * s(), designPx.y * s()}; }

ParticleSystemQuad* cleanSparkle() {
    ParticleSystemQuad* sparkle = ParticleSystemQuad::create("particles/particle_clean.plist");
    sparkle->setTexture(TextureCache::getInstance()->addImage("particles/particle_clean.png"));
    sparkle->setScale(0.1f);
    sparkle->setTotalParticles(350);
    sparkle->setLife(0.4f);
    sparkle->setEndSize(30);
    sparkle->setSpeed(200);
    sparkle->setStartSpin(1.5f);
    sparkle->setStartColor(Color4F(1, 1, 0, 1));
    return sparkle;
}

}  // namespace

Scene* FinalBandTeeth::createScene() {
    Scene* scene = Scene::create();
    // A failed init gives no layer, and the scene stays empty.
    if (FinalBandTeeth* layer = FinalBandTeeth::create()) scene->addChild(layer);
    return scene;
}

// The phases receive a scene whose other members may not be set yet, so their constructors should
// only store the pointer.
FinalBandTeeth::FinalBandTeeth() : wire_(new WirePhase(this)), bands_(new BandPhase(this)) {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::FinalBandTeeth, parts_);
    initAdsScene();
}

FinalBandTeeth::~FinalBandTeeth() = default;

// ---------------------------------------------------------------- the build

bool FinalBandTeeth::init() {
    if (!AdsScene::init()) return false;
    // number_of_band_teeth is 0 for the lower arch, 1 for the upper and 2 for both. Set before
    // addTeeth, which asks each arch whether it is braced.
    wire_->setBraced(Lib::number_of_band_teeth == 0 || Lib::number_of_band_teeth == 2,
                     Lib::number_of_band_teeth == 1 || Lib::number_of_band_teeth == 2);

    addNextButton();
    BracesBackdrop::addRoom(this);
    table_ = BracesBackdrop::addTable(this, SceneCatalogue::layerZOf(SceneId::FinalBandTeeth).table);
    parts_.setZOrders(SceneCatalogue::layerZOf(SceneId::FinalBandTeeth));
    parts_.build(this, StageSceneParts::Notices::Both);
    // addTeeth places the teeth relative to the mouth, so the face comes first.
    face_.build(this, SceneId::FinalBandTeeth);
    addTeeth();
    wire_->build();
    MivoManager::getInstance()->setLogEvent("game_brace_step3", "", "");
    face_.listenToTouches(this, parts_.getMainMenu());
    MivoManager::getInstance()->setCurrentScreen("FinalBandTeeth_scene", "FinalBandTeeth_scene");
    scheduleUpdate();
    return true;
}

void FinalBandTeeth::addNextButton() {
    next_button_ = Button::create("back_button.png", "", "", Widget::TextureResType::PLIST);
    next_button_->setScale(s());
    next_button_->setFlippedX(true);
    next_button_->setVisible(false);
    const Size size = next_button_->getContentSize();
    // At scale 1 a button of 100 by 80 has its centre 70 from the right edge and 50 below the
    // height kept for ads.
    next_button_->setPosition(
        Vec2(W() - (size.width / 2 + 20) * s(), H() - (size.height / 2 + 10) * s() - Lib::ads_height));
    next_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) doneGame();
    });
    next_button_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s() * 1.1f), ScaleTo::create(0.5f, s()))));
    addChild(next_button_, SceneCatalogue::layerZOf(SceneId::FinalBandTeeth).menu);
}

void FinalBandTeeth::addTeeth() {
    const Vec2 mouth = face_.getMouth()->getPosition();
    for (int k = 0; k < kTeeth; ++k) {
        const size_t i = static_cast<size_t>(k);
        // One for each tooth of both arches, braced or not, so the tooth number is also the index
        // here; hidden until straightenOne swaps it in.
        Sprite* straight = Sprite::create(StageFace::cleanToothPicture(k));
        straight->setScale(s());
        straight->setVisible(false);
        straight->setPosition(mouth + scaled(LIST_TOOTH_POS_MOUTH.at(i)));
        addChild(straight, LIST_TOOTH_ZORDER.at(i));
        straight_teeth_.pushBack(straight);
    }
    // addBracket reads the positions of these teeth, so the arch comes before the brackets.
    face_.addArch(this, StageFace::bracedArchOf(Lib::number_of_band_teeth));
    for (int k = 0; k < kTeeth; ++k)
        if (wire_->getArch(k < kFirstUpperTooth ? kLower : kUpper).braced) addBracket(k);
}

// Adds the bracket, anchor and spark of one tooth. The three lists grow together because BandPhase
// uses one index for all of them; with only the upper arch braced, index 0 is tooth 8.
void FinalBandTeeth::addBracket(int tooth) {
    const size_t k = static_cast<size_t>(tooth);
    // The names start at the first braced tooth: with the upper arch alone, tooth 8 takes name 0
    // and tooth 15 name 7; with both arches tooth 8 takes name 8.
    const size_t j = Lib::number_of_band_teeth == 1 ? k - kFirstUpperTooth : k;
    const std::vector<std::string>& names = Lib::vector_name_big_band_tooth;
    // A run that reached this scene without the glue step's brackets gets the first style.
    const std::string& name = j < names.size() ? names[j] : LIST_BAND_TOOTH_STYLE.front();
    const Vec2 place = face_.getArchTeeth().at(k)->getPosition();

    BraceTeeth* bracket = BraceTeeth::createBraceTeeth("images/bandteethgame/smallbandteeth/" + name + ".png");
    bracket->setPosition(place);
    bracket->setScale(static_cast<float>(LIST_BAND_TOOTH_SCALE.at(k)) * s());
    bracket->setRotation(static_cast<float>(LIST_TOOTH_ROTATION.at(k)));
    // fitBandOn copies these two for the band it puts on the bracket.
    bracket->scale_brace = bracket->getScale();
    bracket->rotation_brace = bracket->getRotation();
    addChild(bracket, kBracketZ);
    brackets_.pushBack(bracket);

    // Invisible: its box is the target a dropped band must overlap.
    Sprite* anchor = Sprite::create("images/anchor.png");
    anchor->setVisible(false);
    anchor->setScale(s());
    anchor->setPosition(place);
    addChild(anchor, kBracketZ + 50);
    anchors_.pushBack(anchor);

    ObjectClone* spark = ObjectClone::createObjectClone();
    spark->setScale(s());
    spark->setPosition(place);
    addChild(spark, kSparkZ);
    bracket_sparks_.pushBack(spark);
}

// ---------------------------------------------------------------- the phases

const RefVector<Sprite>& FinalBandTeeth::getRubberBands() const { return bands_->getRubberBands(); }
const RefVector<Sprite>& FinalBandTeeth::getFittedBands() const { return bands_->getFittedBands(); }
const std::vector<Vec2>& FinalBandTeeth::getBandRests() const { return bands_->getBandRests(); }
Button* FinalBandTeeth::getPrevBandArrow() const { return bands_->getPrevBandArrow(); }
Button* FinalBandTeeth::getNextBandArrow() const { return bands_->getNextBandArrow(); }
int FinalBandTeeth::getBandPage() const { return bands_->getBandPage(); }
int FinalBandTeeth::getBandsInHand() const { return bands_->getBandsInHand(); }

void FinalBandTeeth::prevString() { wire_->prevString(); }

void FinalBandTeeth::nextString() { wire_->nextString(); }

void FinalBandTeeth::prevRubber() { bands_->prevRubber(); }

void FinalBandTeeth::nextRubber() { bands_->nextRubber(); }

bool FinalBandTeeth::checkDoneBandTeeth() const { return bands_->checkDoneBandTeeth(); }

void FinalBandTeeth::setDoneBandTeeth() { bands_->setDoneBandTeeth(); }

// The wires' arrows and rows give way to the bands' on a wider table.
void FinalBandTeeth::stepToBands() {
    wire_->removeStyleArrows();
    bands_->addBandArrows();
    wire_->hideStyleRows();
    // Must come before createRubber: the bands add their own badges to this list, and those have
    // to stay visible to be found by getIndexVideo.
    for (Sprite* badge : lock_badges_) badge->setVisible(false);
    table_->setScaleX(2 * s());
    bands_->createRubber();
}

// The name is kept only when showAdsToUnlockItem returns true; update hands it to clearVideo
// later.
void FinalBandTeeth::requestUnlock(const std::string& name) {
    MivoManager* manager = MivoManager::getInstance();
    if (!manager->isConnectedInternet()) {
        parts_.showPopupNetWork();
    } else if (manager->showAdsToUnlockItem()) {
        pending_unlock_ = name;
    } else {
        parts_.showPopupFailAds();
    }
}

// ---------------------------------------------------------------- the final show

void FinalBandTeeth::doneGame() {
    // A second tap would start another show and another clock.
    if (finished_) return;
    finished_ = true;
    MivoManager::getInstance()->setLogEvent("game_brace_finish", "", "");
    next_button_->setVisible(false);
    Lib::playSoundOne("sounds/click.mp3");
    showFullTeeth();

    clock_face_ = Sprite::create("images/clock_bg.png");
    clock_face_->setScale(s());
    clock_face_->setPosition(W() * 87 / 750, H() * 784 / 1334);
    addChild(clock_face_, kWorkZ);
    clock_hand_ = ProgressTimer::create(Sprite::create("images/clock_loading.png"));
    clock_hand_->setType(ProgressTimer::Type::RADIAL);
    clock_hand_->setPosition(clock_face_->getPosition());
    clock_hand_->setScale(s());
    addChild(clock_hand_, kWorkZ);
    // The clock runs beside the show and only ends in the tick; the scene change hangs on the
    // runner's last steps.
    clock_hand_->runAction(Sequence::create(ProgressFromTo::create(kClockSeconds, 0, 100),
                                            CallFunc::create([this] { showTickDone(); })));
}

void FinalBandTeeth::showTickDone() { StageCelebration::showTickDone(this, clock_hand_->getPosition(), nullptr); }

void FinalBandTeeth::showFullTeeth() {
    // With both arches braced the two runners start together, but only the lower one leads out, so
    // the closing steps run once.
    if (wire_->getArch(kLower).braced) runArchShow(kLower, true);
    if (wire_->getArch(kUpper).braced) runArchShow(kUpper, !wire_->getArch(kLower).braced);
}

// Builds one long sequence: half a second to each stop, then a tooth is swapped. With 11 points,
// stops 1 to 9 without 5 make 8, one for each tooth of the arch; point 10 is the way out, and the
// moves take 4.5 seconds in all.
void FinalBandTeeth::runArchShow(Arch arch, bool leadsOut) {
    const std::vector<Vec2>& points = WirePhase::pointsOf(arch);
    const Vec2 mouth = face_.getMouth()->getPosition();
    ParticleSystemQuad* runner = ParticleSystemQuad::create("particles/particle_camera.plist");
    runner->setTexture(TextureCache::getInstance()->addImage("particles/particle_camera.png"));
    runner->setStartSpin(0);
    runner->setEndSpin(0);
    runner->setScale(0.7f * s());
    runner->setPosition(mouth + scaled(points.front()));
    addChild(runner, kHeldZ);

    std::vector<FiniteTimeAction*> steps;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        if (i == kSkippedPoint) continue;
        steps.push_back(MoveTo::create(kShowStep, mouth + scaled(points[i])));
        steps.push_back(CallFunc::create([this, arch] { straightenOne(arch); }));
    }
    steps.push_back(MoveTo::create(kShowStep, mouth + scaled(points.back())));
    steps.push_back(Hide::create());
    if (leadsOut) {
        steps.push_back(CallFunc::create([this] { addParticleForTeeth(); }));
        // Leaves the sparkles 1.5 seconds on the teeth before hideMouthChar takes them away.
        steps.push_back(DelayTime::create(kShowSettle));
        steps.push_back(CallFunc::create([this] { prepareNextStage(); }));
    }
    runner->runAction(Sequence::create(steps));
}

// The reference moves the arch's own counter on, so two runners don't disturb each other. A
// counter past the sixteen teeth changes nothing.
void FinalBandTeeth::straightenOne(Arch arch) {
    int& next = straightened_[arch];
    const size_t k = static_cast<size_t>(next);
    if (k >= straight_teeth_.size()) return;
    face_.getArchTeeth().at(k)->setVisible(false);
    straight_teeth_.at(k)->setVisible(true);
    ++next;
}

void FinalBandTeeth::hideStringRubber() {
    for (BraceTeeth* bracket : brackets_) bracket->setVisible(false);
    bands_->hideFittedBands();
    wire_->hideFittedWires();
}

// Brackets, bands and wires go first, leaving the straight teeth bare. An unbraced arch gets no
// sparkle, as its straight teeth are still hidden.
void FinalBandTeeth::addParticleForTeeth() {
    hideStringRubber();
    for (int k = 0; k < kTeeth; ++k) {
        if (!wire_->getArch(k < kFirstUpperTooth ? kLower : kUpper).braced) continue;
        Sprite* tooth = straight_teeth_.at(static_cast<size_t>(k));
        ParticleSystemQuad* sparkle = cleanSparkle();
        const Size size = tooth->getContentSize();
        sparkle->setPosition(size.width, size.height);
        tooth->addChild(sparkle);
    }
}

// Both tooth sets are hidden: an unbraced arch still shows its first set, a straightened one the
// second.
void FinalBandTeeth::hideMouthChar() {
    face_.getMouth()->setVisible(false);
    face_.getTongue()->setVisible(false);
    for (Sprite* side : face_.getSideTeeth()) side->setVisible(false);
    for (Sprite* tooth : face_.getArchTeeth()) tooth->setVisible(false);
    for (Sprite* tooth : straight_teeth_) tooth->setVisible(false);
}

void FinalBandTeeth::prepareNextStage() {
    hideMouthChar();
    SkeletonAnimation* body = face_.getBody();
    body->setAnimation(0, "c1_donegame", false);
    body->addAnimation(0, "c1_donegame_wait", true);
    // Leaves after one pass of each animation: 2 and 3 seconds would give 5. The second one loops,
    // so the body keeps moving until the scene is gone.
    const float length = body->getAnimationDuration("c1_donegame") + body->getAnimationDuration("c1_donegame_wait");
    runAction(Sequence::create(DelayTime::create(length), CallFunc::create([this] { nextStage(); })));
}

void FinalBandTeeth::nextStage() {
    // Keeps a second call from replacing the scene again.
    if (leaving_) return;
    leaving_ = true;
    // The scene moves on at once, whatever the interstitial does.
    MivoManager::getInstance()->showInterstial("ads_next_btn_FinalBandTeeth");
    SceneRouter::replace(SceneId::PaintTeeth, SceneTransition::fade(0.5f));
}

// ---------------------------------------------------------------- video unlock

void FinalBandTeeth::update(float dt) {
    AdsScene::update(dt);
    VideoUnlock::poll([this] { clearVideo(pending_unlock_); });
}

int FinalBandTeeth::getIndexVideo(const std::string& name) const {
    for (size_t i = 0; i < lock_badges_.size(); ++i) {
        const Sprite* badge = lock_badges_.at(i);
        // Hidden badges are skipped: an unlocked item, or a wire style put away by stepToBands, no
        // longer counts as locked.
        if (badge->isVisible() && badge->getName() == name) return static_cast<int>(i);
    }
    return -1;
}

void FinalBandTeeth::clearVideo(const std::string& name) {
    Sprite* badge = nullptr;
    for (Sprite* candidate : lock_badges_) {
        if (candidate->getName() != name) continue;
        badge = candidate;
        break;
    }
    if (!badge) return;
    UserDefault* store = UserDefault::getInstance();
    // Bands exist only after stepToBands, so before it a video stores wire keys alone. addBand
    // reads this key.
    if (!bands_->getRubberBands().empty()) store->setBoolForKey(name + "_rubber", true);
    // With both arches braced one video stores the flag for each.
    for (Arch arch : {kLower, kUpper})
        if (wire_->getArch(arch).braced) store->setBoolForKey(wire_->wireKey(arch, name), true);
    badge->setVisible(false);
}

void FinalBandTeeth::onEnter() {
    AdsScene::onEnter();
    // The callback uses this scene, so onExit ends it before the base class leaves.
    state_provider_.begin(getClassName(), [this](engine::StateRegistry::Fields& f) { addState(f); });
}

void FinalBandTeeth::onExit() {
    state_provider_.end();
    AdsScene::onExit();
}

void FinalBandTeeth::addState(engine::StateRegistry::Fields& f) const {
    f.set("FinalBandTeeth::wires_fitted", wire_->getWiresFitted());
    // Counts copies, not brackets: a drop over two brackets adds two.
    f.set("FinalBandTeeth::bands_fitted", static_cast<int>(bands_->getFittedBands().size()));
    f.set("FinalBandTeeth::bands_in_hand", bands_->getBandsInHand());
    f.set("FinalBandTeeth::finished", finished_);
}
