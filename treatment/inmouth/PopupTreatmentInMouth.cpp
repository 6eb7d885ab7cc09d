/*
 * Lays out a mouth whose targets are seen only through a dragged magnifying glass, and ends the
 * game when the tools are done. A target has a hidden hit copy on the popup and a visible copy in
 * a clipping node, both placed from one slot so that they coincide. init builds the magnifier
 * before the targets that go into it, then the glass and the tools. The tools call back through
 * the host methods; when the count of finished ones reaches kToolCount, the closing effects and
 * the back button appear. Leaving happens once, by click or by timer.
 */
#include "treatment/inmouth/PopupTreatmentInMouth.h"

#include <algorithm>

#include "core/actions/Actions.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "particles/ClippingNode.h"
#include "particles/ParticleSystemQuad.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/PopupShade.h"
#include "stage/StageCelebration.h"
#include "treatment/ToolGuide.h"
#include "treatment/ToolMarks.h"
#include "treatment/inmouth/InMouthTools.h"
#include "treatment/inmouth/TreatmentInMouth.h"
#include "treatment/tools/ToolSteps.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kBackground = "images/bg_treatment_in_mouth.png";
const char* const kCham = "images/cham.png";
const char* const kHint = "particle_remind";
const char* const kGlassSound = "sounds/tool_glass.mp3";
// Must equal the name the tools look up, since their pick-up locks are found by it as well as the
// glass's.
const char* const kMarkerName = "child";
// Equals 50 times the cosine of 30 degrees, which makes the virus path equilateral for a
// kVirusRadius of 50; the two have to change together.
const float kTriangleHalfWidth = 43.301273f;

// Width and height are scaled apart, so the picture fills the window but may be distorted: 750 by
// 1334 on a window of 1500 by 2001 gives scales 2 and 1.5. An empty picture keeps its scale, which
// avoids a division by zero.
void coverWindow(Sprite* sprite) {
    const Size window = Lib::window_object;
    const Size size = sprite->getContentSize();
    if (size.width > 0 && size.height > 0) sprite->setScale(window.width / size.width, window.height / size.height);
}

// Draws until it meets a free slot, so it must not be called when none is left, or the loop would
// never end. Acne also refuses slots 1 and 4, which leaves it seven of the nine; that is sure to
// be enough only while it draws before the other kinds.
int drawSlot(std::vector<int>& used, bool acne) {
    int k = 0;
    do {
        k = Lib::randomValueBetween(0, static_cast<int>(LIST_POS_IN_MOUTH_ITEM.size()) - 1);
    } while (Lib::checkInArray(used, k) || (acne && (k == 1 || k == 4)));
    used.push_back(k);
    return k;
}

ParticleRemind* hiddenHint(const Vec2& position) {
    ParticleRemind* hint = ParticleRemind::createParticleRemind(kHint);
    hint->setPosition(position);
    hint->setVisible(false);
    return hint;
}

// The virus's three corners round its slot's centre, forever.
void runTriangle(Node* virus, const Vec2& centre) {
    // With s = 1 and r = 50 the corners lie at (0, 50), (-43.3, -25) and (43.3, -25) from the
    // centre, and a side is 86.6 long. The very first leg starts at the centre, so it is shorter
    // and slower than the later ones.
    const float s = Lib::scale_of_sprite;
    const float r = PopupTreatmentInMouth::kVirusRadius;
    const float leg = PopupTreatmentInMouth::kVirusLegSeconds;
    const Vec2 top = centre + Vec2(0, r * s);
    const Vec2 left = centre + Vec2(-kTriangleHalfWidth * s, -r / 2 * s);
    const Vec2 right = centre + Vec2(kTriangleHalfWidth * s, -r / 2 * s);
    virus->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(leg, top), MoveTo::create(leg, left), MoveTo::create(leg, right))));
}

}  // namespace

PopupTreatmentInMouth::PopupTreatmentInMouth() = default;

PopupTreatmentInMouth::~PopupTreatmentInMouth() = default;

// Measured from the window's centre, because the magnifier node sits there. A slot out of range
// gives the zero point, which is that centre.
Vec2 PopupTreatmentInMouth::slotInMagnifier(int slot) {
    if (slot < 0 || slot >= static_cast<int>(LIST_POS_IN_MOUTH_ITEM.size())) return Vec2();
    return LIST_POS_IN_MOUTH_ITEM[slot] * Lib::scale_of_sprite;
}

// The same place in popup coordinates. A hit copy and its view must be given the same slot, or the
// tools would touch something other than what is seen.
Vec2 PopupTreatmentInMouth::slotOnScreen(int slot) {
    const Size window = Lib::window_object;
    return Vec2(window.width / 2, window.height / 2) + slotInMagnifier(slot);
}

bool PopupTreatmentInMouth::init() {
    if (!Layer::init()) return false;
    const Size window = Lib::window_object;
    const float s = Lib::scale_of_sprite;
    background_ = Sprite::create(kBackground);
    coverWindow(background_);
    background_->setPosition(window.width / 2, window.height / 2);
    addChild(background_, 0);
    touchForBackGround();

    note_panel_ = Sprite::createWithSpriteFrameName("note_tool.png");
    note_panel_->setScale(s);
    // Stays hidden until the first pick-up of a tool shows it.
    note_panel_->setVisible(false);
    const Size panel = note_panel_->getContentSize();
    note_panel_->setPosition(window.width - panel.width * s / 2 - 5 * s,
                             window.height - (panel.height * s / 2 + Lib::ads_height));
    note_panel_->setRotation(4);
    addChild(note_panel_, z_note);
    setNoteForTool();

    // Has to come before drawTargets, which adds the views, hints and clones to magnifier_.
    buildMagnifier();
    drawTargets();
    buildGlass();
    // The popup is passed twice, as the host and as the target lists. setUp calls back into
    // addChildForTool, so the popup must be ready for that by now.
    tools_.reset(new InMouthTools(this, *this));
    tools_->setUp();
    return true;
}

bool PopupTreatmentInMouth::isShown() const { return PopupShade::isShown(this); }

void PopupTreatmentInMouth::touchForBackGround() { PopupShade::claimTouches(background_, this); }

void PopupTreatmentInMouth::buildMagnifier() {
    const Size window = Lib::window_object;
    const float s = Lib::scale_of_sprite;
    glass_stencil_ = Sprite::create("images/glass_down.png");
    glass_stencil_->setScale(s);
    glass_stencil_->setBlendFunc(BlendFunc{BlendFactor::DST_ALPHA, BlendFactor::ZERO});
    // The children are drawn only where the stencil is. The node itself stays at the window's
    // centre and the stencil moves inside it, so the close-up keeps its place while the glass
    // travels.
    magnifier_ = ClippingNode::create(glass_stencil_);
    magnifier_->setAlphaThreshold(0);
    magnifier_->setInverted(false);
    magnifier_->setPosition(window.width / 2, window.height / 2);
    addChild(magnifier_, z_clip);

    // Left at the node's origin and stretched like the outer background, so the two line up at the
    // edge of the glass.
    inner_background_ = Sprite::create(kBackground);
    coverWindow(inner_background_);
    magnifier_->addChild(inner_background_);
    mouth_close_up_ = Sprite::create("images/area_mouth.png");
    mouth_close_up_->setScale(s);
    mouth_close_up_->setPosition(0, window.height * 7.8f / 100);
    magnifier_->addChild(mouth_close_up_);
}

// Counts in some order of 2, 3 and 4: nine targets for the nine slots.
void PopupTreatmentInMouth::drawTargets() {
    std::vector<int> counts;
    // Three draws without repeats use up the whole range from 2 to 4.
    for (int i = 0; i < 3; ++i) ToolSteps::drawUnused(counts, 2, 4);
    std::vector<int> slots;
    std::vector<int> pictures;
    // Acne draws first because two slots are barred to it. With counts 4, 2 and 3 it takes four
    // slots, the viruses two and the smells the last three.
    for (int i = 0; i < counts[0]; ++i) addAcne(slots, pictures);
    std::vector<int> skins;
    // Numbered from 1, because the number is also the virus's starting delay in seconds.
    for (int i = 1; i <= counts[1]; ++i) addVirus(i, slots, skins);
    for (int i = 0; i < counts[2]; ++i) addSmell(slots);
}

void PopupTreatmentInMouth::addAcne(std::vector<int>& slots, std::vector<int>& pictures) {
    const float s = Lib::scale_of_sprite;
    // Four pictures for at most four acnes, so the draw cannot run dry and no picture comes twice.
    const int picture = ToolSteps::drawUnused(pictures, 1, 4);
    const std::string path = "images/lazeacne/laze_acne" + std::to_string(picture) + ".png";
    // Hit and view get the same picture and scale, so the box that is tested matches what is seen.
    LazeAcne* hit = LazeAcne::createLazeAcne(path);
    LazeAcne* view = LazeAcne::createLazeAcne(path);
    hit->setScale(s);
    view->setScale(s);
    const int slot = drawSlot(slots, true);
    // Not drawn, but its bounding box still serves the contact test.
    hit->setVisible(false);
    hit->setPosition(slotOnScreen(slot));
    addChild(hit, kHitZ);
    view->setPosition(slotInMagnifier(slot));
    magnifier_->addChild(view, z_target);
    // A call adds one entry to each acne list and each sore list. The tools pair them by index, so
    // none may be skipped for one target.
    list_acne.pushBack(hit);
    list_acne_view.pushBack(view);

    ParticleRemind* hint = hiddenHint(view->getPosition());
    list_acne_hint.pushBack(hint);
    magnifier_->addChild(hint, z_tool);
    ObjectClone* clone = ObjectClone::createObjectClone();
    clone->setScale(s);
    clone->setPosition(view->getPosition());
    magnifier_->addChild(clone, z_clone);
    list_acne_clone.pushBack(clone);

    // The sore under it, turned at random; the turn is kept in count_clean.
    const int turn = Lib::randomValueBetween(0, 359);
    Sore* soreHit = Sore::createSore("images/creamstar/sore.png");
    Sore* soreView = Sore::createSore("images/creamstar/sore.png");
    for (Sore* sore : {soreHit, soreView}) {
        // Both copies start hidden under the acne; the laze's last step opens the hit copy for
        // cream and shows the view.
        sore->setVisible(false);
        // testCreamStar reads this back to lay the cream at the sore's angle.
        sore->count_clean = turn;
        sore->setRotation(static_cast<float>(turn));
        sore->setScale(s);
    }
    soreHit->setPosition(hit->getPosition());
    addChild(soreHit, kHitZ);
    list_sore.pushBack(soreHit);
    soreView->setPosition(view->getPosition());
    magnifier_->addChild(soreView, z_target);
    list_sore_view.pushBack(soreView);
    ParticleRemind* soreHint = hiddenHint(soreView->getPosition());
    magnifier_->addChild(soreHint, z_tool);
    list_sore_hint.pushBack(soreHint);
    ObjectClone* soreClone = ObjectClone::createObjectClone();
    soreClone->setScale(s);
    soreClone->setPosition(soreView->getPosition());
    magnifier_->addChild(soreClone, z_clone);
    list_sore_clone.pushBack(soreClone);
}

void PopupTreatmentInMouth::addVirus(int number, std::vector<int>& slots, std::vector<int>& skins) {
    const float s = Lib::scale_of_sprite;
    // Six skins for at most four viruses, so no two look alike.
    const int skin = ToolSteps::drawUnused(skins, 1, 6);
    const int slot = drawSlot(slots, false);
    // Carries the state only and is not added to a node here; the two skeleton copies do the
    // moving and the showing.
    list_virus.pushBack(Virus::createVirus());
    SkeletonAnimation* copies[2];
    for (SkeletonAnimation*& copy : copies) {
        copy = SkeletonAnimation::createWithJsonFile("images/spine/virus_anim.json", "images/spine/virus_anim.atlas", 1);
        copy->update(0);
        copy->setSkin("virus" + std::to_string(skin));
        // The tag carries the slot, because runMove and runMoveInClipping receive only the node
        // and have to find its centre again.
        copy->setTag(slot);
        copy->setAnimation(0, "idle", true);
        copy->setScale(s);
    }
    SkeletonAnimation* hit = copies[0];
    SkeletonAnimation* view = copies[1];
    hit->setVisible(false);
    hit->setPosition(slotOnScreen(slot));
    addChild(hit, kHitZ);
    view->setPosition(slotInMagnifier(slot));
    magnifier_->addChild(view, z_virus);
    list_virus_hit.pushBack(hit);
    list_virus_view.pushBack(view);
    // The viruses set off one second apart, each copy with itself as receiver.
    hit->runAction(Sequence::create(DelayTime::create(static_cast<float>(number)), CallFuncN::create(&runMove)));
    view->runAction(Sequence::create(DelayTime::create(static_cast<float>(number)), CallFuncN::create(&runMoveInClipping)));

    // Hint and clone are children of the view at its origin, so they travel with the virus and
    // take its scale. Acne and smell stand still, so theirs are placed in the magnifier directly.
    ParticleRemind* hint = hiddenHint(Vec2());
    view->addChild(hint);
    list_virus_hint.pushBack(hint);
    ObjectClone* clone = ObjectClone::createObjectClone();
    clone->setPosition(hint->getPosition());
    view->addChild(clone);
    list_virus_clone.pushBack(clone);
}

void PopupTreatmentInMouth::addSmell(std::vector<int>& slots) {
    const float s = Lib::scale_of_sprite;
    const int slot = drawSlot(slots, false);
    // Gives the contact box, which keeps this picture's size whichever of the two views is
    // showing.
    Smell* hit = Smell::createSmell("images/smell/smell1.png");
    hit->setScale(s);
    hit->setVisible(false);
    hit->setPosition(slotOnScreen(slot));
    addChild(hit, kHitZ);
    list_smell.pushBack(hit);

    Smell* first = Smell::createSmell("images/smell/smell1.png");
    first->setVisible(false);
    first->setScale(s);
    first->setPosition(slotInMagnifier(slot));
    magnifier_->addChild(first, z_target);
    list_smell_view_1.pushBack(first);
    Smell* second = Smell::createSmell("images/smell/smell2.png");
    second->setScale(s);
    second->setPosition(first->getPosition());
    magnifier_->addChild(second, z_target);
    list_smell_view_2.pushBack(second);
    const float beat = 0.2f;
    // The two loops are mirror images with the same beat, so the pictures swap every 0.2 seconds.
    // The suction fades both later without stopping them.
    first->runAction(RepeatForever::create(
        Sequence::create(Show::create(), DelayTime::create(beat), Hide::create(), DelayTime::create(beat))));
    second->runAction(RepeatForever::create(
        Sequence::create(Hide::create(), DelayTime::create(beat), Show::create(), DelayTime::create(beat))));

    ParticleRemind* hint = hiddenHint(first->getPosition());
    magnifier_->addChild(hint, z_tool);
    list_smell_hint.pushBack(hint);
    ObjectClone* clone = ObjectClone::createObjectClone();
    clone->setScale(s);
    clone->setPosition(first->getPosition());
    magnifier_->addChild(clone, z_clone);
    list_smell_clone.pushBack(clone);
}

// Used for the hit copy, so the centre is in popup coordinates; runMoveInClipping does the same
// for the view in magnifier coordinates.
void PopupTreatmentInMouth::runMove(Node* virus) { runTriangle(virus, slotOnScreen(virus->getTag())); }

void PopupTreatmentInMouth::runMoveInClipping(Node* virus) { runTriangle(virus, slotInMagnifier(virus->getTag())); }

// --- the glass ---

void PopupTreatmentInMouth::buildGlass() {
    const Size window = Lib::window_object;
    glass_ = Sprite::create("images/glass_up.png");
    Sprite* marker = Sprite::create(kCham);
    marker->setName(kMarkerName);
    marker->setVisible(false);
    // The same lock as on the tools: 1 is free, 0 is held.
    marker->setTag(1);
    glass_->addChild(marker);
    // Starts right over the stencil, which is at the origin of a node placed at this same point.
    glass_->setPosition(window.width / 2, window.height / 2);
    glass_->setScale(Lib::scale_of_sprite);
    addChild(glass_, z_glass);
    touchForGlass();
}

void PopupTreatmentInMouth::touchForGlass() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onGlassBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onGlassMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onGlassEnded(touch, event); };
    // A cancelled touch is treated as a release, so the looping sound and the lock are not left
    // on.
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onGlassEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, glass_);
}

bool PopupTreatmentInMouth::onGlassBegan(Touch* touch, Event*) {
    Node* marker = glass_->getChildByName(kMarkerName);
    if (!glass_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    // Tag 0 turns a second finger away while the first is dragging. Returning false leaves the
    // touch to other nodes.
    if (!isShown() || !marker || marker->getTag() == 0) return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    if (Lib::enable_sound) glass_effect_id_ = AudioManager2::getInstance()->playEffect(kGlassSound, true, 1.0f);
    marker->setTag(0);
    return true;
}

// The glass stays between 400 (design) and the banner; sideways it may go off
// the screen. The see-through area follows it.
void PopupTreatmentInMouth::onGlassMoved(Touch* touch, Event*) {
    const Size window = Lib::window_object;
    const float s = Lib::scale_of_sprite;
    glass_->setPosition(glass_->getPosition() + touch->getDelta());
    // The limit is for the glass's centre: with a window 1334 high, a glass of 400, s = 1 and a
    // banner of 100 it is 1334 - 200 - 100 - 10 = 1024.
    const float highest = window.height - glass_->getContentSize().height * s / 2 - Lib::ads_height - 10 * s;
    if (glass_->getPositionY() > highest) glass_->setPositionY(highest);
    // Applied last, so the lower limit wins if the window is too short to meet both.
    if (glass_->getPositionY() < kGlassLowest * s) glass_->setPositionY(kGlassLowest * s);
    // The stencil is placed from the window's centre, hence the subtraction. Without this step the
    // see-through area would stay behind as the glass moves.
    glass_stencil_->setPosition(glass_->getPositionX() - window.width / 2, glass_->getPositionY() - window.height / 2);
}

void PopupTreatmentInMouth::onGlassEnded(Touch*, Event*) {
    AudioManager2::getInstance()->stopEffect(glass_effect_id_);
    // The glass stays where it is dropped, so it can be taken again at once, while a tool has to
    // fly home first.
    if (Node* marker = glass_->getChildByName(kMarkerName)) marker->setTag(1);
}

// --- note panel and guide cards ---

void PopupTreatmentInMouth::setNoteForTool() {
    const Size panel = note_panel_->getContentSize();
    const float w = panel.width;
    const float h = panel.height;
    // The names must equal those given to addTool: they are the keys by which the dots are ticked,
    // and part of the icon file names. The dots form two columns 63 apart and two rows 72 apart,
    // with each icon 30 to the left of its dot.
    const struct {
        const char* name;
        Vec2 dot;
        float icon_x;
    } entries[] = {
        {"tool_laze", Vec2(w / 2 - 15, h / 2 + 7), w / 2 - 45},
        {"tool_cream_star", Vec2(w / 2 + 48, h / 2 + 7), w / 2 + 18},
        {"tool_light_laze", Vec2(w / 2 - 15, h / 2 - 65), w / 2 - 45},
        {"tool_small_suction", Vec2(w / 2 + 48, h / 2 - 65), w / 2 + 18},
    };
    for (const auto& entry : entries) {
        Sprite* dot = Sprite::createWithSpriteFrameName("tick_dot.png");
        dot->setName(entry.name);
        dot->setPosition(entry.dot);
        note_panel_->addChild(dot);
        list_note_entry_.pushBack(dot);
        Sprite* icon = Sprite::create(std::string("images/notestickstreatmentinmouth/") + entry.name + ".png");
        icon->setScale(0.65f);
        icon->setRotation(-10);
        icon->setPosition(entry.icon_x, entry.dot.y);
        note_panel_->addChild(icon);
    }
}

// The tool must already have its name, which becomes the key of its guide card and part of the
// picture's file name.
void PopupTreatmentInMouth::addChildForTool(Sprite* tool) {
    const float s = Lib::scale_of_sprite;
    Sprite* marker = Sprite::create(kCham);
    marker->setName(kMarkerName);
    marker->setVisible(false);
    // Starts free, since onTouchBegan refuses a tool whose marker has tag 0 or is missing.
    marker->setTag(1);
    tool->addChild(marker);

    Sprite* card = Sprite::createWithSpriteFrameName("note_guide.png");
    card->setVisible(false);
    card->setRotation(ToolGuide::kTilt);
    card->setName(tool->getName());
    card->setScale(s);
    const Size size = card->getContentSize();
    // Read after the tilt and the scale are set, so it is the height of the turned card and keeps
    // it clear of the banner.
    const float boxHeight = card->getBoundingBox().size.height;
    card->setPosition((size.width / 2 + 25) * s, Lib::window_object.height - (boxHeight / 2 + Lib::ads_height));
    // The card belongs to the popup and not to the tool, so it stays in its corner during the
    // drag.
    addChild(card, z_note);
    Sprite* picture = Sprite::create("images/noteguidetreatmentinmouth/" + tool->getName() + ".png");
    picture->setName(kMarkerName);
    picture->setPosition(size.width / 2, size.height / 2 - 20);
    card->addChild(picture);
    list_guide_.pushBack(card);
}

// --- marks ---

void PopupTreatmentInMouth::createStarTick(const std::string& name) {
    // Uses the target stored by completeTool; called on its own, it would send the tick to the
    // place of the tool finished before.
    ToolMarks::createStarTick(this, z_clone, list_star_tick_, name, Lib::window_object.height / 2, star_tick_target_);
    createParticleStar(star_particle_pos_);
}

void PopupTreatmentInMouth::createParticleStar(const Vec2& position) {
    StageCelebration::createParticleStar(this, position);
}

void PopupTreatmentInMouth::showTickNote(const std::string& name) {
    ToolMarks::showTickNote(note_panel_, list_note_entry_, name);
}

void PopupTreatmentInMouth::hideStarTick(const std::string& name) { ToolMarks::hideStarTick(list_star_tick_, name); }

void PopupTreatmentInMouth::showAllStarTickDone() { ToolMarks::showAllStarTickDone(list_star_tick_); }

void PopupTreatmentInMouth::showGuideForTool(const std::string& name) {
    // A name without a card is passed over, here and in hideGuide.
    if (Sprite* card = ToolGuide::named(list_guide_, name)) ToolGuide::show(card);
}

void PopupTreatmentInMouth::hideGuide(const std::string& name) {
    if (Sprite* card = ToolGuide::named(list_guide_, name)) card->setVisible(false);
}

void PopupTreatmentInMouth::showParticleRemind(const RefVector<ParticleRemind>& hints) { ParticleRemind::showFirstPending(hints); }

void PopupTreatmentInMouth::hideParticleRemind(const RefVector<ParticleRemind>& hints) { ParticleRemind::hideAll(hints); }

// --- the end ---

void PopupTreatmentInMouth::completeTool(const std::string& name, const Vec2& starTarget, const Vec2& particlePos) {
    // A tool that has been counted is dropped here, since counting it twice would bring the ending
    // too early.
    if (std::find(tools_counted_.begin(), tools_counted_.end(), name) != tools_counted_.end()) return;
    tools_counted_.push_back(name);
    // Both positions are stored first, because createStarTick reads them from the members and gets
    // only the name.
    star_tick_target_ = starTarget;
    star_particle_pos_ = particlePos;
    createStarTick(name);
    showTickNote(name);
    checkDoneGame();
}

void PopupTreatmentInMouth::checkDoneGame() {
    ++tools_done_;
    // Tested for equality, so the ending is built on the one call that reaches the total and not
    // again.
    if (tools_done_ != kToolCount) return;
    createParticleDoneGame();
    createButtonBack();
}

void PopupTreatmentInMouth::createParticleDoneGame() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    const Vec2 centre(window.width / 2, window.height / 2);
    Lib::playSoundOne("sounds/great.mp3");

    Sprite* light = Sprite::create("images/effect_light.png");
    light->setScale(0.3f * s);
    light->setPosition(centre);
    addChild(light, kEffectZ);
    // The light pulses for good once it has grown; the callback takes the light.
    light->runAction(Sequence::create(ScaleTo::create(0.5f, s), CallFuncN::create([](Node* node) {
                                          const float scale = Lib::scale_of_sprite;
                                          node->runAction(RepeatForever::create(Sequence::create(
                                              ScaleTo::create(1.0f, 1.3f * scale), ScaleTo::create(1.0f, 1.1f * scale))));
                                      })));

    Sprite* great = Sprite::create("images/great.png");
    great->setScale(0.5f * s);
    great->setPosition(centre);
    addChild(great, kEffectZ);
    // Overshoots to 1.2 and settles at normal size, so the extra burst follows one second after
    // the picture appears.
    great->runAction(Sequence::create(ScaleTo::create(0.5f, 1.2f * s), ScaleTo::create(0.5f, s),
                                      CallFunc::create([this] { createParticleGreat(); })));

    ParticleSystemQuad* glow = ToolSteps::createParticle("particle_light");
    glow->setScale(s);
    glow->setPosition(centre);
    addChild(glow, kTopZ);

    ParticleSystemQuad* stars = ToolSteps::createParticle("particle_star");
    stars->setScale(s);
    // At the rate of 60 a second set below, 0.9 seconds let out about 54 stars before the emitter
    // stops.
    stars->setDuration(0.9f);
    stars->setSpeed(300);
    stars->setEndSizeVar(50);
    stars->setEndSpinVar(200);
    stars->setEmissionRate(60);
    stars->setBlendAdditive(true);
    stars->setPosition(centre);
    addChild(stars, kTopZ);
}

void PopupTreatmentInMouth::createParticleGreat() {
    const Size window = Lib::window_object;
    ParticleSystemQuad* clean = ToolSteps::createParticle("particle_clean");
    clean->setScale(Lib::scale_of_sprite);
    clean->setTotalParticles(100);
    clean->setEndSize(30);
    clean->setSpeed(200);
    clean->setStartSpin(1.5f);
    clean->setStartColor(Color4F(1, 1, 0, 1));
    clean->setPosition(window.width / 2, window.height / 2);
    addChild(clean, kEffectZ);
}

void PopupTreatmentInMouth::createButtonBack() {
    const float s = Lib::scale_of_sprite;
    back_button_ = Button::create("back_button.png", "back_button.png", "back_button.png", Widget::TextureResType::PLIST);
    back_button_->setScale(s);
    const Size size = back_button_->getNormalTextureSize();
    // The texture size is unscaled, so half of it and the margins are multiplied by s to sit in
    // the upper left corner under the banner.
    back_button_->setPosition(
        Vec2((size.width / 2 + 20) * s, Lib::window_object.height - (size.height / 2 + 10) * s - Lib::ads_height));
    back_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        // Only a touch that ends on the button counts; pressing it down does nothing yet.
        if (type == Widget::TouchEventType::ENDED) backToMainScene();
    });
    addChild(back_button_, kTopZ);
    back_button_->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.2f * s), ScaleTo::create(0.5f, s))));
    // The timer runs on the popup itself and not on the button, which is what lets leave cancel it
    // with stopAllActions.
    runAction(Sequence::create(DelayTime::create(kAutoLeaveSeconds), CallFunc::create([this] { autoBackToMainScene(); })));
}

void PopupTreatmentInMouth::backToMainScene() { leave(true); }

void PopupTreatmentInMouth::autoBackToMainScene() { leave(false); }

void PopupTreatmentInMouth::leave(bool clicked) {
    // The click and the timer can both arrive, and the button can be pressed twice; the first call
    // closes the way for the rest.
    if (!can_leave_) return;
    can_leave_ = false;
    // The glass may still be held at this moment, with its sound looping.
    if (Lib::enable_sound) AudioManager2::getInstance()->stopEffect(glass_effect_id_);
    if (clicked) {
        Lib::playSoundOne("sounds/click.mp3");
        // Cancels the automatic leave that is still waiting. When the timer itself brought us here
        // it has already run out.
        stopAllActions();
    }
    // The scene hides and removes the popup; a popup elsewhere drops the call.
    if (auto* scene = dynamic_cast<TreatmentInMouth*>(getParent())) scene->doneGame();
}
