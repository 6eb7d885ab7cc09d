/*
 * Lets the player drag four tools over targets seen through a magnifier, from pick-up to the
 * report that a tool is finished. A touch locks the tool's marker; contact is then tested on each
 * move or by a poll on a hidden runner node. A contact closes the target to further ones, then
 * plays a timed sequence whose last callback asks whether the whole list is clean. If it is, the
 * tool finishes once and the host is told. The target lists are shared with the host and must stay
 * index-aligned, and setUp has to run before touches or work areas are handled.
 */
#include "treatment/inmouth/InMouthTools.h"

#include <algorithm>

#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "particles/ClippingNode.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "treatment/inmouth/InMouthTargets.h"
#include "treatment/inmouth/InMouthToolHost.h"
#include "treatment/tools/ToolSteps.h"

using namespace engine;

namespace {

// The host gives a tool a child of this same name, whose tag is the pick-up lock: 1 free, 0 taken.
// If the two names differ, the tool cannot be picked up.
const char* const kMarkerName = "child";
const float kFlicker = 0.01f;
const float kDraught = 0.2f;
// Share of the normal scale left to an acne after its first, second and third contact.
const float kLazeSteps[] = {0.75f, 0.5f, 0};
const int kSmellSteps[] = {200, 150, 100};

// Two pictures given opposite startShown values and the same beat take turns, one shown while the
// other is hidden. A full round is two beats, so 0.2 repeats every 0.4 seconds.
RepeatForever* blink(bool startShown, float beat) {
    FiniteTimeAction* first = startShown ? static_cast<FiniteTimeAction*>(Show::create()) : Hide::create();
    FiniteTimeAction* second = startShown ? static_cast<FiniteTimeAction*>(Hide::create()) : Show::create();
    return RepeatForever::create(Sequence::create(first, DelayTime::create(beat), second, DelayTime::create(beat)));
}

// The actions must stop too, as a blink left running would show the node again.
void stopAndHide(Node* node) {
    node->stopAllActions();
    node->setVisible(false);
}

Node* markerOf(const Node* tool) { return tool ? tool->getChildByName(kMarkerName) : nullptr; }

// Shows the hint of the first target not done, hides those of the done ones
// before it.
template <typename Targets, typename Hints>
void markNextTarget(const Targets& targets, const Hints& hints) {
    // With targets done, done, open, open this hides hints 0 and 1, shows hint 2 and leaves hint 3
    // as it was.
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets.at(i)->is_clean) {
            hints.at(i)->setVisible(false);
            continue;
        }
        hints.at(i)->setVisible(true);
        return;
    }
}

// An empty list counts as clean, since all_of is true on an empty range.
template <typename Targets>
bool allClean(const Targets& targets) {
    return std::all_of(targets.begin(), targets.end(), [](const auto* target) { return target->is_clean; });
}

}  // namespace

// Only a pointer and a reference are kept, so the host and the target lists must outlive this
// object.
InMouthTools::InMouthTools(InMouthToolHost* host, InMouthTargets& targets) : host_(host), targets_(targets) {}

Sprite* InMouthTools::addTool(Kind kind, const std::string& picture, const std::string& name, const Vec2& at, int z) {
    Sprite* sprite = Sprite::create(picture);
    // The name has to be set before the host sees the sprite, because addChildForTool names the
    // guide card and picks its picture by it.
    sprite->setName(name);
    host_->addChildForTool(sprite);
    sprite->setScale(Lib::scale_of_sprite);
    sprite->setPosition(at);
    host_->toolLayer()->addChild(sprite, z);
    Tool& tool = tools_[kind];
    tool.sprite = sprite;
    tool.name = name;
    // The resting place, used by the flight back after a release and by the snap home in finish.
    tool.home = sprite->getPosition();
    return sprite;
}

Sprite* InMouthTools::addChildAt(Sprite* tool, const std::string& picture, const Vec2& at, bool hidden) {
    Sprite* child = Sprite::create(picture);
    child->setPosition(at);
    child->setVisible(!hidden);
    tool->addChild(child);
    return child;
}

void InMouthTools::setUp() {
    // Sideways offsets scale with the sprites, while heights are shares of the window on a base of
    // 1334: with H = 2001 the laze sits at 2001 * 222 / 1334 = 333.
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const float W = window.width;
    const float H = window.height;
    const int z = InMouthToolHost::z_tool;

    Sprite* laze = addTool(Laze, "images/tool_laze.png", "tool_laze", Vec2(W / 2 - 245 * s, H * 222 / 1334), z);
    Size size = laze->getContentSize();
    for (int i = 0; i < 2; ++i) {
        laze_flash_[i] = Sprite::create(i == 0 ? "images/laze_acne_1.png" : "images/laze_acne_2.png");
        laze_flash_[i]->setVisible(false);
        laze_flash_[i]->setPosition(size.width * 1.3114f, size.height * 70.5f / 100);
        laze->addChild(laze_flash_[i], -1);
    }
    // The burning point lies outside the tool's own picture, at 1.67 times its width, so contact
    // happens well to the right of the finger.
    laze_contact_ = addChildAt(laze, "images/laze_contact.png", Vec2(size.width * 1.6721f, size.height * 74.5f / 100), true);
    // The poll lives on a hidden node of its own, so stopping the tool's actions does not end it.
    // It ticks from the start and returns at once while the laze is not held.
    laze_runner_ = Sprite::create("images/cham.png");
    laze_runner_->setVisible(false);
    host_->toolLayer()->addChild(laze_runner_);
    laze_runner_->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(ToolSteps::kPollSeconds), CallFunc::create([this] { checkContactLaze(); }))));
    installTouch(Laze);

    Sprite* cream =
        addTool(CreamStar, "images/tool_cream_star.png", "tool_cream_star", Vec2(W / 2 - 75 * s, H * 203 / 1334), z);
    size = cream->getContentSize();
    cream_contact_ = addChildAt(cream, "images/cham.png", Vec2(size.width / 2, size.height * 96.2f / 100), false);
    // Stretched into a broad contact area; workRect multiplies by this scale, because the content
    // size does not include it.
    cream_contact_->setScale(20, 10);
    installTouch(CreamStar);

    Sprite* light =
        addTool(LightLaze, "images/tool_light_laze.png", "tool_light_laze", Vec2(W / 2 + 122 * s, H * 206 / 1334), z);
    size = light->getContentSize();
    light_beam_ = addChildAt(light, "images/light_laze_virus.png", Vec2(size.width / 2, size.height * 1.18f), true);
    installTouch(LightLaze);

    // Under the glass and the magnifier until its first return home.
    Sprite* suction = addTool(SmallSuction, "images/tool_small_suction.png", "tool_small_suction",
                              Vec2(W / 2 + 284 * s, H * 233 / 1334), 0);
    size = suction->getContentSize();
    // The tip stays hidden and only marks where the suction works; the wind pictures share its x.
    suction_tip_ = addChildAt(suction, "images/anchor.png", Vec2(size.width * 14.28f / 100, size.height * 81.2f / 100), true);
    const Vec2 wind(suction_tip_->getPositionX(), size.height * 68.09f / 100);
    suction_wind_[0] = addChildAt(suction, "images/wind_suction_1.png", wind, true);
    suction_wind_[1] = addChildAt(suction, "images/wind_suction_2.png", wind, true);
    suction_runner_ = Sprite::create("images/cham.png");
    suction_runner_->setVisible(false);
    host_->toolLayer()->addChild(suction_runner_);
    installTouch(SmallSuction);
    suction_runner_->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(ToolSteps::kPollSeconds), CallFunc::create([this] { checkContactSmallSuction(); }))));
}

void InMouthTools::installTouch(Kind kind) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, kind](Touch* touch, Event*) { return onTouchBegan(kind, touch); };
    listener->onTouchMoved = [this, kind](Touch* touch, Event*) { onTouchMoved(kind, touch); };
    listener->onTouchEnded = [this, kind](Touch* touch, Event*) { onTouchEnded(kind, touch); };
    // A cancelled touch ends the drag like a lifted finger; otherwise held would stay true and the
    // marker locked.
    listener->onTouchCancelled = [this, kind](Touch* touch, Event*) { onTouchEnded(kind, touch); };
    Sprite* sprite = tools_[kind].sprite;
    sprite->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite);
}

Sprite* InMouthTools::getWorkNode(Kind kind) const {
    switch (kind) {
        case Laze: return laze_contact_;
        case CreamStar: return cream_contact_;
        case LightLaze: return light_beam_;
        case SmallSuction: return suction_tip_;
    }
    return nullptr;
}

// Only the cream star's stretched marker counts its own scale.
Rect InMouthTools::workRect(Kind kind) const {
    // The work node's position is in tool space, so the tool converts it and the box is built
    // round that centre. With s = 0.5, a 10 by 10 marker at scale 20 by 10 gives a box 100 wide
    // and 50 high.
    const Sprite* work = getWorkNode(kind);
    const Vec2 centre = tools_[kind].sprite->convertToWorldSpace(work->getPosition());
    const Size size = work->getContentSize();
    float width = size.width * Lib::scale_of_sprite;
    float height = size.height * Lib::scale_of_sprite;
    if (kind == CreamStar) {
        width *= work->getScaleX();
        height *= work->getScaleY();
    }
    return Rect(centre.x - width / 2, centre.y - height / 2, width, height);
}

bool InMouthTools::onTouchBegan(Kind kind, Touch* touch) {
    Tool& tool = tools_[kind];
    Node* marker = markerOf(tool.sprite);
    const Vec2 location = host_->toolLayer()->convertToNodeSpace(touch->getLocation());
    if (!tool.sprite->getBoundingBox().containsPoint(location)) return false;
    // Tag 0 means the tool is held or still flying home, so neither a second finger nor a new drag
    // can take it then. Returning false leaves the touch to other nodes.
    if (!host_->isShown() || !marker || marker->getTag() == 0) return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    if (Lib::enable_sound && kind == Laze)
        laze_effect_id_ = AudioManager2::getInstance()->playEffect("sounds/tool_laze.mp3", true, 1.0f);
    if (Lib::enable_sound && kind == SmallSuction)
        suction_effect_id_ = AudioManager2::getInstance()->playEffect("sounds/tool_small_suction.mp3", true, 0.5f);
    marker->setTag(0);
    tool.held = true;
    tool.drag = true;
    if (!host_->getNotePanel()->isVisible()) host_->getNotePanel()->setVisible(true);
    host_->showGuideForTool(tool.name);
    // A finished tool can still be picked up, so its star tick is hidden until showAllStarTickDone
    // runs on landing.
    host_->hideStarTick(tool.name);
    tool.sprite->setLocalZOrder(InMouthToolHost::z_tool + kHeldZ);
    startEffects(kind);
    return true;
}

void InMouthTools::startEffects(Kind kind) {
    switch (kind) {
        case Laze:
            laze_flash_[0]->runAction(blink(true, kFlicker));
            laze_flash_[1]->setVisible(true);
            laze_flash_[1]->runAction(blink(false, kFlicker));
            laze_contact_->setVisible(true);
            laze_contact_->runAction(RepeatForever::create(
                Sequence::create(RotateTo::create(kFlicker, 90), RotateTo::create(kFlicker, 0))));
            return;
        case CreamStar:
            for (size_t i = 0; i < targets_.list_sore.size(); ++i) {
                const Sore* sore = targets_.list_sore.at(i);
                ParticleRemind* hint = targets_.list_sore_hint.at(i);
                // A sore under cream is not clean until its sequence ends, so is_done_remind has
                // to tell it apart here. Only the first sore that passes gets its hint.
                if (sore->is_clean || !sore->is_enable_clean || hint->is_done_remind) continue;
                hint->setVisible(true);
                return;
            }
            return;
        case LightLaze:
            light_beam_->setVisible(true);
            host_->showParticleRemind(targets_.list_virus_hint);
            return;
        // Smell and acne hints are not started here; the next tick of the poll shows them through
        // markNextTarget.
        case SmallSuction:
            suction_wind_[0]->setVisible(true);
            suction_wind_[0]->runAction(blink(true, kDraught));
            suction_wind_[1]->setVisible(true);
            suction_wind_[1]->runAction(blink(false, kDraught));
            return;
    }
}

void InMouthTools::stopEffects(Kind kind) {
    if (kind == Laze) {
        for (Sprite* flash : laze_flash_) stopAndHide(flash);
        stopAndHide(laze_contact_);
    }
    if (kind == LightLaze) light_beam_->setVisible(false);
    if (kind == SmallSuction)
        for (Sprite* wind : suction_wind_) stopAndHide(wind);
}

void InMouthTools::onTouchMoved(Kind kind, Touch* touch) {
    Tool& tool = tools_[kind];
    // False once finish has sent the tool home under the finger; the rest of that gesture is
    // ignored.
    if (!tool.drag) return;
    tool.sprite->setPosition(tool.sprite->getPosition() + touch->getDelta());
    // These two are tested only when the finger moves, so a light held still does not catch a
    // virus that drifts into its beam.
    if (kind == CreamStar && !tool.done) testCreamStar();
    if (kind == LightLaze && !tool.done) testLightLaze();
}

void InMouthTools::hideHints(Kind kind) {
    switch (kind) {
        case Laze: host_->hideParticleRemind(targets_.list_acne_hint); return;
        case CreamStar: host_->hideParticleRemind(targets_.list_sore_hint); return;
        case LightLaze: host_->hideParticleRemind(targets_.list_virus_hint); return;
        case SmallSuction: host_->hideParticleRemind(targets_.list_smell_hint); return;
    }
}

void InMouthTools::onTouchEnded(Kind kind, Touch*) {
    Tool& tool = tools_[kind];
    host_->hideGuide(tool.name);
    if (kind == Laze) AudioManager2::getInstance()->stopEffect(laze_effect_id_);
    if (kind == SmallSuction) AudioManager2::getInstance()->stopEffect(suction_effect_id_);
    if (kind == LightLaze) light_beam_->setVisible(false);
    tool.held = false;
    if (!tool.done) hideHints(kind);
    Node* marker = markerOf(tool.sprite);
    // On a usual release the tool flies home for a second, and only the landing frees the marker.
    // Cleaning already started runs on the targets' nodes and goes on meanwhile.
    if (tool.drag) {
        stopEffects(kind);
        Sprite* sprite = tool.sprite;
        InMouthToolHost* host = host_;
        sprite->runAction(Sequence::create(MoveTo::create(kReturnSeconds, tool.home), CallFunc::create([host, sprite, marker] {
                                               if (marker) marker->setTag(1);
                                               sprite->setLocalZOrder(InMouthToolHost::z_tool);
                                               host->showAllStarTickDone();
                                           })));
        return;
    }
    // The tool was finished in the hand and is already home, so the marker is freed at once
    // without a flight.
    tool.drag = true;
    if (marker) marker->setTag(1);
    tool.sprite->setLocalZOrder(InMouthToolHost::z_tool);
}

void InMouthTools::checkContactLaze() {
    if (!tools_[Laze].held) return;
    const Rect work = workRect(Laze);
    const float s = Lib::scale_of_sprite;
    for (size_t i = 0; i < targets_.list_acne.size(); ++i) {
        LazeAcne* acne = targets_.list_acne.at(i);
        if (acne->is_clean || !acne->is_enable_clean || !work.intersectsRect(acne->getBoundingBox())) continue;
        // Closed before the step begins, or each tick during the one-second scaling would count as
        // a new contact.
        acne->is_enable_clean = false;
        // From a count of 0, three contacts give steps 0, 1 and 2 and so scales 0.75, 0.5 and 0;
        // the cap keeps the index inside the array.
        const int step = std::min(acne->count_clean++, 2);
        LazeAcne* view = targets_.list_acne_view.at(i);
        view->runAction(ScaleTo::create(kStepSeconds, kLazeSteps[step] * s));
        if (step < 2) {
            // The hit copy shrinks with its view, so its bounding box does too and the next
            // contact has to be closer.
            acne->runAction(Sequence::create(ScaleTo::create(kStepSeconds, kLazeSteps[step] * s),
                                             CallFunc::create([acne] { acne->enableCleanLazeAcne(); })));
            continue;
        }
        ParticleRemind* hint = targets_.list_acne_hint.at(i);
        Sore* sore = targets_.list_sore.at(i);
        Sore* soreView = targets_.list_sore_view.at(i);
        ObjectClone* clone = targets_.list_acne_clone.at(i);
        // The acne is cleaned before checkLazeDone reads the whole list. The sore at the same
        // index is opened for cream on its hit copy, the one tested, and shown on its view, the
        // one seen.
        acne->runAction(Sequence::create(ScaleTo::create(kStepSeconds, 0), CallFunc::create([hint] { hint->hideParticle(); }),
                                         CallFunc::create([acne] { acne->cleanLazeAcne(); }),
                                         CallFunc::create([sore] { sore->startEnableCleanSore(); }),
                                         CallFunc::create([soreView] { soreView->showSore(); }),
                                         CallFunc::create([clone] { clone->showParticleClean(); }),
                                         CallFunc::create([this] { checkLazeDone(); })));
    }
    markNextTarget(targets_.list_acne, targets_.list_acne_hint);
}

void InMouthTools::testCreamStar() {
    const Rect work = workRect(CreamStar);
    const float s = Lib::scale_of_sprite;
    for (size_t i = 0; i < targets_.list_sore.size(); ++i) {
        Sore* sore = targets_.list_sore.at(i);
        if (!sore->isReadyForCream() || !work.intersectsRect(sore->getBoundingBox())) continue;
        Lib::playSoundOne("sounds/tool_glue.mp3");
        ParticleRemind* hint = targets_.list_sore_hint.at(i);
        hint->setVisible(false);
        // The sore stays unclean for about three more seconds, so this flag keeps startEffects
        // from hinting at it again, and is_need_cream is cleared now rather than at the end of the
        // sequence.
        hint->is_done_remind = true;
        sore->is_need_cream = false;

        Sore* view = targets_.list_sore_view.at(i);
        Sprite* cream = Sprite::create("images/creamstar/cream_sore.png");
        cream->setPosition(view->getPosition());
        // A sore's count_clean holds its random turn in degrees, so the cream lies at the same
        // angle.
        cream->setRotation(static_cast<float>(sore->count_clean));
        cream->setScale(0);
        host_->getMagnifier()->addChild(cream, InMouthToolHost::z_target);
        cream->runAction(Sequence::create(ScaleTo::create(0.2f, s), DelayTime::create(2.0f), FadeOut::create(1.0f)));
        ObjectClone* clone = targets_.list_sore_clone.at(i);
        // Timed against the cream, which grows, stays and fades in 0.2 + 2.0 + 1.0 = 3.2 seconds;
        // this waits 0.3 + 2.9 = 3.2. The sore vanishes under full-grown cream and is cleaned only
        // when the cream has gone.
        view->runAction(Sequence::create(DelayTime::create(0.3f), Hide::create(), DelayTime::create(2.9f),
                                         CallFunc::create([sore] { sore->cleanSore(); }),
                                         CallFunc::create([clone] { clone->showParticleClean(); }),
                                         CallFunc::create([this] { checkCreamStarDone(); })));
    }
}

void InMouthTools::testLightLaze() {
    const Rect work = workRect(LightLaze);
    for (size_t i = 0; i < targets_.list_virus.size(); ++i) {
        Virus* virus = targets_.list_virus.at(i);
        SkeletonAnimation* hit = targets_.list_virus_hit.at(i);
        if (virus->is_clean || !virus->is_enable_clean || !work.intersectsRect(hit->getBoundingBox())) continue;
        Lib::playSoundOne("sounds/tool_light_laze.mp3");
        virus->is_enable_clean = false;
        ParticleRemind* hint = targets_.list_virus_hint.at(i);
        hint->setVisible(false);
        hint->is_done_remind = true;
        SkeletonAnimation* view = targets_.list_virus_view.at(i);
        // Ends the triangle, or the starting delay if the virus has not set off yet, on both
        // copies, so it dies where it was hit.
        hit->stopAllActions();
        view->stopAllActions();
        view->setAnimation(0, "die", false);
        // The animation's own length sets the wait, so a longer one needs no change here.
        const float dying = view->getAnimationDuration("die");
        ObjectClone* clone = targets_.list_virus_clone.at(i);
        view->runAction(Sequence::create(DelayTime::create(dying), FadeOut::create(0.5f),
                                         CallFunc::create([virus] { virus->checkDoneVirus(); }),
                                         CallFunc::create([clone] { clone->showParticleClean(); }),
                                         CallFunc::create([this] { checkLightLazeDone(); })));
    }
}

void InMouthTools::checkContactSmallSuction() {
    if (!tools_[SmallSuction].held) return;
    const Rect work = workRect(SmallSuction);
    for (size_t i = 0; i < targets_.list_smell.size(); ++i) {
        Smell* smell = targets_.list_smell.at(i);
        if (smell->is_clean || !smell->is_enable_clean || !work.intersectsRect(smell->getBoundingBox())) continue;
        smell->is_enable_clean = false;
        const int step = smell->count_clean++;
        Smell* views[] = {targets_.list_smell_view_1.at(i), targets_.list_smell_view_2.at(i)};
        // Counts 0, 1, 2 and 3 give opacity 200, 150, 100 and 0; the test also keeps the table
        // index in range.
        const uint8_t opacity = step < 3 ? static_cast<uint8_t>(kSmellSteps[step]) : 0;
        // Both pictures must fade because they blink in turn; the blink switches visibility and
        // the fade changes opacity, so the two can run together.
        for (Smell* view : views) view->runAction(FadeTo::create(kStepSeconds, opacity));
        if (step < 3) {
            // The hit copy is invisible, so its delay is only a clock that matches the views'
            // fade.
            smell->runAction(Sequence::create(DelayTime::create(kStepSeconds),
                                              CallFunc::create([smell] { smell->enableCleanSmell(); })));
            continue;
        }
        ParticleRemind* hint = targets_.list_smell_hint.at(i);
        ObjectClone* clone = targets_.list_smell_clone.at(i);
        smell->runAction(Sequence::create(DelayTime::create(kStepSeconds), CallFunc::create([hint] { hint->hideParticle(); }),
                                          CallFunc::create([smell] { smell->cleanSmell(); }),
                                          CallFunc::create([clone] { clone->showParticleClean(); }),
                                          CallFunc::create([this] { checkSmallSuctionDone(); })));
    }
    markNextTarget(targets_.list_smell, targets_.list_smell_hint);
}

bool InMouthTools::isCheckLazeDone() const { return allClean(targets_.list_acne); }
bool InMouthTools::isCheckCreamStarDone() const { return allClean(targets_.list_sore); }
bool InMouthTools::isCheckLightLazeDone() const { return allClean(targets_.list_virus); }
bool InMouthTools::isCheckSmallSuctionDone() const { return allClean(targets_.list_smell); }

// Called at the end of an acne's sequence, so the tool finishes when the last animation is over
// and not at the last contact.
void InMouthTools::checkLazeDone() {
    if (isCheckLazeDone()) finish(Laze);
}
void InMouthTools::checkCreamStarDone() {
    if (isCheckCreamStarDone()) finish(CreamStar);
}
void InMouthTools::checkLightLazeDone() {
    if (isCheckLightLazeDone()) finish(LightLaze);
}
void InMouthTools::checkSmallSuctionDone() {
    if (isCheckSmallSuctionDone()) finish(SmallSuction);
}

void InMouthTools::finish(Kind kind) {
    Tool& tool = tools_[kind];
    // Keeps the sound, the star tick and the report to the host from happening twice.
    if (tool.done) return;
    const float s = Lib::scale_of_sprite;
    if (kind == Laze) AudioManager2::getInstance()->stopEffect(laze_effect_id_);
    if (kind == SmallSuction) AudioManager2::getInstance()->stopEffect(suction_effect_id_);
    Lib::playSoundOne("sounds/done_tool.mp3");
    tool.done = true;
    host_->hideGuide(tool.name);
    // Ends the hint marking along with the contact test; a later pick-up still shows the flashes
    // but burns nothing.
    if (kind == Laze) laze_runner_->stopAllActions();
    if (kind == SmallSuction) suction_runner_->stopAllActions();
    // The last sequence may end while the finger is still down. The tool then snaps home, and drag
    // goes false so that further moves and the release leave it there; onTouchEnded frees the
    // marker.
    if (tool.held) {
        tool.drag = false;
        tool.sprite->stopAllActions();
        tool.sprite->setPosition(tool.home);
        tool.sprite->setLocalZOrder(InMouthToolHost::z_tool);
        stopEffects(kind);
    }
    const Size size = tool.sprite->getContentSize();
    // The laze's star goes to a fixed height near the bottom, the others' to the lower right
    // corner of the tool at rest: a 100 by 200 tool at home (300, 200) with s = 0.5 gives (325,
    // 150).
    const Vec2 star = kind == Laze ? Vec2(tool.home.x + 50 * s, Lib::window_object.height * 66 / 1334)
                                   : Vec2(tool.home.x + size.width * s / 2, tool.home.y - size.height * s / 2);
    // Home is passed rather than the current position, because a released tool may still be in
    // flight.
    host_->completeTool(tool.name, star, tool.home);
}
