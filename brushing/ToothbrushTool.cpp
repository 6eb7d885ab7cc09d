/*
 * Turns finger drags into brushing. addBrush builds the sprites the other methods use, so it has
 * to run first; touchForToolBrushTeeth then sends each move of a free brush to dragBrush. That
 * step tests the paste's box against the host's tooth films, counts passes and fades the films it
 * touches. A film's third pass ends in a callback that cleans it and calls checkDoneBrushTeeth,
 * which finishes the tool once no dirty film is left.
 */
#include "brushing/ToothbrushTool.h"

#include <algorithm>
#include <cstdint>

#include "brushing/BrushToolHost.h"
#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/ObjectClone.h"
#include "pieces/TeethDirty.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "stage/StageFace.h"

using namespace engine;

const char* const ToothbrushTool::kWord = "toothbrush";

namespace {

// Read on each call and not cached, so a later change of Lib's values is picked up.
float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

}  // namespace

ToothbrushTool::ToothbrushTool(BrushToolHost* host) : BrushingTool(host, kWord) {}

float ToothbrushTool::baseScale() const { return s() * kBrushScale; }

void ToothbrushTool::addBrush(float y) {
    Node* layer = host_->toolLayer();
    sprite_ = Sprite::create("images/brushteeths/" + Lib::string_for_brush_teeth + ".png");
    sprite_->setName("BRUSHTEETH");
    sprite_->setTag(1);
    sprite_->setScale(s() * kBrushScale);
    sprite_->setPosition(W() / 2 - 89 * s(), y);
    paste_ = Sprite::create("images/toothpaste/creamtoothpaste/cream_" + Lib::string_for_toothpaste + ".png");
    const Size size = sprite_->getContentSize();
    // The offsets are in the brush picture's own unscaled pixels: a 191 by 700 brush puts the
    // paste at (165.5, 552).
    paste_->setPosition(size.width / 2 + 70, size.height / 2 + 202);
    sprite_->addChild(paste_, -1);
    layer->addChild(sprite_, BrushToolHost::kToolZ);
    home_ = sprite_->getPosition();

    Sprite* soundRunner = Sprite::create("images/cham.png");
    soundRunner->setVisible(false);
    layer->addChild(soundRunner, 0);
    sound_.setUp(soundRunner, "sounds/brush.mp3", 1.0f);
    bubble_particle_ = ParticleSystemQuad::create("particles/particle_bubble.plist");
    bubble_particle_->setTexture(TextureCache::getInstance()->addImage("particles/particle_bubble.png"));
    bubble_particle_->setVisible(false);
    bubble_particle_->setScale(s());
    layer->addChild(bubble_particle_, BrushToolHost::kToolZ);
}

Vec2 ToothbrushTool::pastePoint() const {
    // The paste's position is in the brush's space, so it goes through world space into the tool
    // layer's, where the bubbles are placed.
    return host_->toolLayer()->convertToNodeSpace(sprite_->convertToWorldSpace(paste_->getPosition()));
}

Rect ToothbrushTool::pasteBox(const Vec2& centre) const {
    const Size size = paste_->getContentSize();
    // The paste has no scale of its own, so the brush's scale sizes it: at 0.58 a 160 by 60
    // picture gives about 93 by 35. The brush's tilt is left out of the box.
    const float w = size.width * sprite_->getScaleX();
    const float h = size.height * sprite_->getScaleY();
    return Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

void ToothbrushTool::applyBrushFlip(bool mirrored) {
    sprite_->setRotation3D(Vec3{0.0f, mirrored ? 180.0f : 0.0f, 0.0f});
}

void ToothbrushTool::touchForToolBrushTeeth() {
    listen(
        [this](Touch* touch) {
            return takeUp(touch, true);
        },
        [this](Touch* touch) {
            host_->followTouch(touch);
            // checkDoneBrushTeeth clears free_ when the brush finishes in the hand, so further
            // moves of the finger leave it at home.
            if (!free_) return;
            sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
            dragBrush();
        },
        [this](Touch*) {
            held_ = false;
            host_->setPositionForEye();
            host_->hideGuide();
            bubble_particle_->setVisible(false);
            applyBrushFlip(false);
            AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
            // passes_ is kept, so the refill lasts only until the next pass: after 3 passes, the
            // fourth sets 255 - 12 = 243.
            if (!done_) paste_->setOpacity(255);
            releaseTool(true);
        });
}

void ToothbrushTool::dragBrush() {
    const bool mirrored = sprite_->getPositionX() > host_->getFace().getMouth()->getPositionX();
    applyBrushFlip(mirrored);
    sprite_->setRotation(mirrored ? -11 : 11);
    // The turn and tilt come before this check, so a locked brush still faces the mouth but cleans
    // nothing.
    if (!host_->areToolsFree()) return;
    if (done_) {
        bubble_particle_->setVisible(false);
        return;
    }
    const Vec2 point = pastePoint();
    bubble_particle_->setPosition(point);
    const Rect paste = pasteBox(point);
    const RefVector<TeethDirty>& films = host_->getToothFilms();
    for (size_t i = 0; i < films.size(); ++i) {
        TeethDirty* film = films.at(i);
        if (film->is_clean || !film->is_enable_clean || !film->getBoundingBox().intersectsRect(paste)) continue;
        // Closed at once, so the next frames of the same contact don't count as more passes.
        film->is_enable_clean = false;
        film->count_clean += 1;
        passes_ += 1;
        // Sixteen films at three passes make 48, which leaves 255 - 144 = 111, inside the range of
        // the cast.
        paste_->setOpacity(static_cast<uint8_t>(255 - 3 * passes_));
        if (film->count_clean >= 3) {
            ObjectClone* clone = host_->getToothClones().at(i);
            // The finish check reads is_clean on the films, so it has to come after
            // cleanTeethDirty. This branch schedules no re-enable.
            film->runAction(Sequence::create(FadeTo::create(0.5f, 0), CallFunc::create([this, film, clone] {
                                                 film->cleanTeethDirty();
                                                 film->showParticleClean();
                                                 clone->showParticleClean();
                                                 checkDoneBrushTeeth();
                                             })));
        } else {
            // The 0.5 s fade and the 1 s wait are separate actions running side by side, so the
            // film has settled before it can be wiped again.
            film->runAction(FadeTo::create(0.5f, film->count_clean == 2 ? 89 : 172));
            film->runAction(
                Sequence::create(DelayTime::create(1.0f), CallFunc::create([film] { film->enableCleanTeethDirty(); })));
        }
    }
    bubble_particle_->setVisible(checkShowParticleBubble(point));
    setSoundBrushTeeth();
}

bool ToothbrushTool::checkShowParticleBubble(const Vec2& point) const {
    const Rect paste = pasteBox(point);
    const RefVector<TeethDirty>& films = host_->getToothFilms();
    // Clean films count too, so bubbles go on over finished teeth until the whole tool is done.
    return std::any_of(films.begin(), films.end(),
                       [&paste](TeethDirty* film) { return film->getBoundingBox().intersectsRect(paste); });
}

bool ToothbrushTool::checkContactBrushTeeth() const { return !done_ && checkShowParticleBubble(pastePoint()); }

void ToothbrushTool::setSoundBrushTeeth() {
    sound_.follow(checkContactBrushTeeth());
}

bool ToothbrushTool::isCheckBrushTeethDone() const {
    const RefVector<TeethDirty>& films = host_->getToothFilms();
    return std::all_of(films.begin(), films.end(), [](TeethDirty* film) { return film->is_clean; });
}

void ToothbrushTool::checkDoneBrushTeeth() {
    // Runs after each film's last fade: calls made while a film is still dirty return here, and
    // done_ keeps the finish from running twice.
    if (!isCheckBrushTeethDone() || done_) return;
    paste_->setOpacity(0);
    done_ = true;
    host_->hideGuide();
    Lib::playSoundOne(kDoneSound);
    host_->showTickNote(1);
    finishTool(Vec2(home_.x + 37 * s(), H() * BrushToolHost::kStarY));
    // Finished in the hand: the actions are stopped before the position is set, so none still
    // running can carry the brush off home again.
    if (held_) {
        free_ = false;
        sprite_->stopAllActions();
        sprite_->setPosition(home_);
        sprite_->setLocalZOrder(BrushToolHost::kToolZ);
        sprite_->setRotation(0);
        applyBrushFlip(false);
        bubble_particle_->setVisible(false);
    }
    host_->checkDoneGame();
}
