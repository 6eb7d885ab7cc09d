/*
 * Runs the mouthwash from drag to rinse as a chain of timed callbacks. A touch locks the other
 * tools, and once the bottle meets the tongue dragMouthWash() takes it from the finger and starts
 * the pour. After the pour the bottle goes home while the patient rinses, and
 * setDoneActionMouthWash() frees the tools and reports to the host. done_ keeps the pour from
 * starting twice, and free_ tells whether the finger may move the bottle. addMouthWash() has to
 * come first, as the later steps use its sprites.
 */
#include "brushing/MouthwashTool.h"

#include "brushing/BrushToolHost.h"
#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "particles/ProgressTimer.h"
#include "pieces/Tongue.h"
#include "services/Lib.h"
#include "spine/SkeletonAnimation.h"
#include "stage/StageFace.h"

using namespace engine;

const char* const MouthwashTool::kWord = "mouthwash";

namespace {

// The stream into the mouth lies above the water that comes out later.
constexpr int kWaterZ = 375;
constexpr int kWaterFlowZ = 450;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

// Show and hide forever, 0.3 s each (or the other way round), while a fade
// runs out after `fadeAfter`.
void blink(Sprite* water, bool showFirst, float fadeAfter, CallFunc* then = nullptr) {
    // The cast gives both branches a common type; Show and Hide pointers alone would not convert
    // to each other.
    FiniteTimeAction* first = showFirst ? static_cast<FiniteTimeAction*>(Show::create()) : Hide::create();
    FiniteTimeAction* second = showFirst ? static_cast<FiniteTimeAction*>(Hide::create()) : Show::create();
    // An endless action can't be followed by another in a sequence, so the fade runs beside it.
    // The blinking goes on afterwards, but at zero opacity. With fadeAfter at 2.5, `then` comes
    // after 3.0 s.
    water->runAction(RepeatForever::create(
        Sequence::create(first, DelayTime::create(0.3f), second, DelayTime::create(0.3f))));
    water->runAction(Sequence::create(DelayTime::create(fadeAfter), FadeOut::create(0.5f), then));
}

// Height of the spat water relative to the body's position, in design units that the caller
// scales. Negative is below: JAMES at scale 0.5 gives -58. Names not listed get -148.
float waterDrop(const std::string& character) {
    if (character == "MARY") return -184;
    if (character == "PRINCESS" || character == "SANTA") return 57;
    if (character == "JAMES") return -116;
    return -148;
}

}  // namespace

MouthwashTool::MouthwashTool(BrushToolHost* host) : BrushingTool(host, kWord) {}

void MouthwashTool::addMouthWash() {
    Node* layer = host_->toolLayer();
    sprite_ = Sprite::create("images/tool_mouthwash.png");
    sprite_->setName("MOUTHWASH");
    sprite_->setScale(s());
    sprite_->setPosition(W() / 2 + 261 * s(), 200 * s());
    lid_ = Sprite::create("images/tool_mouthwash_lid.png");
    const Size size = sprite_->getContentSize();
    lid_->setPosition(size.width / 2, size.height - 10);
    // As a child of the bottle the lid moves and tips with it.
    sprite_->addChild(lid_);
    layer->addChild(sprite_, BrushToolHost::kToolZ);
    home_ = sprite_->getPosition();

    const Vec2 mouth = host_->getFace().getMouth()->getPosition();
    water_flow_1_ = Sprite::create("images/water_flow_1.png");
    // Made now but hidden; the blinking in actionMouthWash() is what first shows them.
    water_flow_1_->setVisible(false);
    water_flow_1_->setScale(s());
    water_flow_1_->setPosition(mouth.x + 30 * s(), mouth.y + 13 * s());
    layer->addChild(water_flow_1_, kWaterFlowZ);
    water_flow_2_ = Sprite::create("images/water_flow_2.png");
    water_flow_2_->setVisible(false);
    water_flow_2_->setScale(s());
    water_flow_2_->setPosition(water_flow_1_->getPosition());
    layer->addChild(water_flow_2_, kWaterFlowZ);
}

void MouthwashTool::touchForToolMouthWash() {
    listen(
        [this](Touch* touch) {
            // Needs free tools as well as a hit, then locks them, so a second tool can't start
            // cleaning during the pour.
            if (!touches(touch) || !host_->areToolsFree()) return false;
            host_->lockTools();
            host_->pickUp(sprite_, word_, touch, baseScale(), false);
            return true;
        },
        [this](Touch* touch) {
            if (!free_) return;
            host_->followTouch(touch);
            sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
            dragMouthWash();
        },
        [this](Touch*) {
            host_->hideGuide();
            // The pour has taken over the bottle. Its own steps move it home and unlock the tools,
            // and a second move from here would compete with them.
            if (done_ && !free_) return;
            host_->setPositionForEye();
            // The tools stay locked for the second the bottle needs to get home. After a finished
            // rinse the bottle can be dragged again without effect, and this path brings it back.
            sprite_->runAction(Sequence::create(MoveTo::create(1.0f, home_), CallFunc::create([this] {
                                                    host_->enableTouchOnTool();
                                                    if (done_)
                                                        host_->showAllStarTickDone();
                                                    else
                                                        host_->hideGuide();
                                                    sprite_->setLocalZOrder(BrushToolHost::kToolZ);
                                                })));
        });
}

// The first overlap with the tongue's box starts the pour. free_ is cleared so that the finger no
// longer moves the bottle, and done_ is set now, before the rinse has played, so later moves
// return at once.
void MouthwashTool::dragMouthWash() {
    if (done_) return;
    if (!sprite_->getBoundingBox().intersectsRect(host_->getFace().getTongue()->getBoundingBox())) return;
    sprite_->stopAllActions();
    sprite_->setScale(s());
    Lib::playSoundOne("sounds/water_go_in_mouth.mp3");
    free_ = false;
    done_ = true;
    actionMouthWash();
    host_->setPositionForEye();
    sprite_->setLocalZOrder(BrushToolHost::kToolZ);
    host_->showTickNote(3);
}

void MouthwashTool::actionMouthWash() {
    const Vec2 mouth = host_->getFace().getMouth()->getPosition();
    sprite_->setPosition(mouth.x + 193 * s(), mouth.y + 23 * s());
    sprite_->setRotation(-58);
    lid_->setVisible(false);
    ProgressTimer* water = host_->getWaterInMouth();
    water->setVisible(true);
    // Fills the mouth in 2.5 s, the same time after which the streams begin to fade.
    water->runAction(ProgressTo::create(2.5f, 100));
    blink(water_flow_1_, true, 2.5f);
    // The second stream starts hidden, so the two pictures alternate every 0.3 s. It alone carries
    // the callback, which therefore runs once, about 3 s into the pour.
    blink(water_flow_2_, false, 2.5f, CallFunc::create([this] {
              moveOfToolMouthWash();
              actionAnimationMouthWash();
          }));
}

void MouthwashTool::moveOfToolMouthWash() {
    Lib::playSoundOne("sounds/water_go_out_mouth.mp3");
    lid_->setVisible(true);
    // The star's target is set before the move, ready for showStarTick() on landing. Its x is the
    // middle of the drawn bottle's width added to home: home 400, width 100 and scale 0.5 give
    // 425.
    host_->setStarTarget(Vec2(home_.x + sprite_->getContentSize().width * s() / 2, H() * BrushToolHost::kStarY), home_);
    // Turning takes 1.0 s and moving 1.5 s side by side, so the bottle is upright before it lands.
    sprite_->runAction(RotateTo::create(1.0f, 0));
    sprite_->runAction(Sequence::create(MoveTo::create(1.5f, home_), CallFunc::create([this] {
                                            Lib::playSoundOne(kDoneSound);
                                            host_->hideGuide();
                                            host_->showStarTick(sprite_->getName());
                                        })));
}

void MouthwashTool::actionAnimationMouthWash() {
    host_->getWaterInMouth()->setVisible(false);
    host_->hideMouthChar();
    SkeletonAnimation* body = host_->getFace().getBody();
    const float length = body->getAnimationDuration("c1_washing");
    // Washing is set to loop, but the idle animation queued with a delay of one length replaces it
    // after a single pass. The sequence below waits the same length, so the finish falls on that
    // change.
    body->setAnimation(0, "c1_washing", true);
    body->addAnimation(0, "c1_idle", true, length);
    body->runAction(Sequence::create(DelayTime::create(length), CallFunc::create([this] { setDoneActionMouthWash(); })));
    // The spat water appears 1.5 s into the rinse. The delay runs on a separate node, apart from
    // the body's own actions.
    host_->getDelayNode()->runAction(
        Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { showWaterAnimation(); })));
}

void MouthwashTool::showWaterAnimation() {
    const StageFace& face = host_->getFace();
    const Vec2 body = face.getBody()->getPosition();
    // Uses at(), so the character index must lie within the list.
    const float d = waterDrop(LIST_CHARACTER.at(static_cast<size_t>(face.getCharacterIndex())));
    water_1_ = Sprite::create("images/water1.png");
    water_1_->setScale(s());
    water_1_->setPosition(body.x, body.y + d * s());
    host_->toolLayer()->addChild(water_1_, kWaterZ);
    blink(water_1_, true, 1.0f);
    water_2_ = Sprite::create("images/water2.png");
    water_2_->setScale(s());
    water_2_->setPosition(water_1_->getPosition());
    host_->toolLayer()->addChild(water_2_, kWaterZ);
    // Opposite phase to water_1_, so one picture shows while the other is hidden. Both have faded
    // 1.5 s after they appear.
    blink(water_2_, false, 1.0f);
}

// Last step of the chain. free_ comes back so the bottle can be picked up again, and the tools are
// unlocked before the host checks whether the game is done.
void MouthwashTool::setDoneActionMouthWash() {
    free_ = true;
    host_->enableTouchOnTool();
    host_->showMouthChar();
    host_->createParticleDone(host_->getDirtyTongue()->getPosition());
    host_->checkDoneGame();
}
