/*
 * Scrapes the tongue clean in four counted strokes while the finger drags the tool over it. Each
 * move goes to dragTongueScraper(), which compares the tip's box with the tongue, fades the dirt
 * and keeps particles and sound in step. The dirty tongue holds the stroke count and two flags:
 * is_enable_clean spaces the strokes out, and is_clean ends them. The last fade calls
 * doneForTongueScraper(), which reports to the host. addTongueScraper() must run before touches
 * are handled.
 */
#include "brushing/TongueScraperTool.h"

#include <cstdint>

#include "brushing/BrushToolHost.h"
#include "core/actions/Actions.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/Tongue.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "stage/StageFace.h"

using namespace engine;

const char* const TongueScraperTool::kWord = "tonguescraper";

namespace {

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

}  // namespace

TongueScraperTool::TongueScraperTool(BrushToolHost* host) : BrushingTool(host, kWord) {}

void TongueScraperTool::addTongueScraper() {
    Node* layer = host_->toolLayer();
    sprite_ = Sprite::create("images/tool_tongue_scraper.png");
    sprite_->setName("TONGUESCRAPER");
    sprite_->setTag(1);
    sprite_->setScale(s());
    sprite_->setPosition(W() / 2 + 87 * s(), 220 * s());
    // An invisible picture stretched to cover the working edge. tipBox() reads its position, size
    // and scale, so changing them changes where the tool cleans.
    tip_ = Sprite::create("images/cham.png");
    const Size size = sprite_->getContentSize();
    tip_->setPosition(size.width / 2 - 3, size.height - 17.5f);
    tip_->setVisible(false);
    tip_->setScaleX(74);
    tip_->setScaleY(35);
    sprite_->addChild(tip_);
    layer->addChild(sprite_, BrushToolHost::kToolZ);
    home_ = sprite_->getPosition();

    // The sound has a hidden node of its own, so stopping the scraper's actions doesn't reach
    // anything that runs on it.
    Sprite* soundRunner = Sprite::create("images/cham.png");
    soundRunner->setVisible(false);
    layer->addChild(soundRunner, 0);
    sound_.setUp(soundRunner, "sounds/tongue_scraper.mp3", 2.0f);
    tongue_particle_ = ParticleSystemQuad::create("particles/particle_tongue.plist");
    tongue_particle_->setTexture(TextureCache::getInstance()->addImage("particles/particle_tongue.png"));
    tongue_particle_->setVisible(false);
    tongue_particle_->setScale(s());
    // These setters come after create(), so they replace the values loaded from the plist.
    tongue_particle_->setLife(1.0f);
    tongue_particle_->setEmissionRate(6000);
    tongue_particle_->setTotalParticles(500);
    tongue_particle_->setGravity(Vec2(0, -200));
    layer->addChild(tongue_particle_, BrushToolHost::kToolZ);
}

// Brings the tip into the layer's space, where the tongue's box is compared with it. Both scales
// count: a picture of 1 by 1 at a tool scale of 0.5 would give 37 by 17.5. Rotation is left out.
Rect TongueScraperTool::tipBox() const {
    const Vec2 centre = host_->toolLayer()->convertToNodeSpace(sprite_->convertToWorldSpace(tip_->getPosition()));
    const Size size = tip_->getContentSize();
    const float w = size.width * s() * tip_->getScaleX();
    const float h = size.height * s() * tip_->getScaleY();
    return Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

void TongueScraperTool::touchForToolTongueScraper() {
    listen(
        [this](Touch* touch) {
            if (!takeUp(touch, false)) return false;
            // Places the particles at the tip before the first move, so they don't show up where
            // the last drag ended.
            tongue_particle_->setPosition(tipBox().origin + Vec2(tipBox().size.width / 2, tipBox().size.height / 2));
            return true;
        },
        [this](Touch* touch) {
            host_->followTouch(touch);
            if (!free_) return;
            sprite_->setPosition(sprite_->getPosition() + touch->getDelta());
            dragTongueScraper();
        },
        [this](Touch*) {
            held_ = false;
            host_->setPositionForEye();
            host_->hideGuide();
            // No more moves arrive after the finger lifts, so particles and sound have to be ended
            // here.
            tongue_particle_->setVisible(false);
            AudioManager2::getInstance()->stopEffect(sound_.getEffectId());
            releaseTool(false);
        });
}

// Ignores is_enable_clean, so the sound carries on through the pause between two counted strokes.
bool TongueScraperTool::checkContactTongueScraper() const {
    if (done_ || host_->getDirtyTongue()->is_clean) return false;
    return tipBox().intersectsRect(host_->getFace().getTongue()->getBoundingBox());
}

void TongueScraperTool::dragTongueScraper() {
    // While another tool has locked the tools, such as the mouthwash, the scraper still moves but
    // cleans nothing.
    if (!host_->areToolsFree()) return;
    Tongue* dirty = host_->getDirtyTongue();
    const Rect tip = tipBox();
    tongue_particle_->setPosition(tip.origin + Vec2(tip.size.width / 2, tip.size.height / 2));
    // is_clean is set half a second before done_, so both are tested to cover the last fade.
    if (done_ || dirty->is_clean) {
        tongue_particle_->setVisible(false);
        return;
    }
    if (dirty->is_enable_clean) {
        if (tip.intersectsRect(host_->getFace().getTongue()->getBoundingBox())) {
            // Closes the tongue for the next stroke until the 1 s delay below opens it again.
            // Without it each move event would count as a stroke.
            dirty->is_enable_clean = false;
            const int n = dirty->count_clean;
            dirty->count_clean = n + 1;
            static const uint8_t kOpacities[] = {192, 129, 66};
            // Strokes 1 to 3 fade the dirt to 192, 129 and 66. The fourth finds n at 3, goes to 0
            // and sets is_clean; the test also keeps n within the table. A fade takes 0.5 s, so it
            // ends before the next stroke can count.
            if (n < 3) {
                dirty->runAction(FadeTo::create(0.5f, kOpacities[n]));
            } else {
                dirty->is_clean = true;
                dirty->runAction(
                    Sequence::create(FadeTo::create(0.5f, 0), CallFunc::create([this] { doneForTongueScraper(); })));
            }
            tongue_particle_->setVisible(true);
            dirty->runAction(
                Sequence::create(DelayTime::create(1.0f), CallFunc::create([dirty] { dirty->enableCleanTongue(); })));
        } else {
            tongue_particle_->setVisible(false);
        }
    }
    // On the fourth stroke is_clean is already set here, so the contact test is false and the
    // sound is told so. Later moves return before this line.
    setSoundTongueScraper();
}

void TongueScraperTool::setSoundTongueScraper() {
    sound_.follow(checkContactTongueScraper());
}

// Runs when the last fade ends, by which time the finger may have let go.
void TongueScraperTool::doneForTongueScraper() {
    Lib::playSoundOne(kDoneSound);
    host_->showTickNote(2);
    host_->hideGuide();
    host_->createParticleDone(host_->getDirtyTongue()->getPosition());
    done_ = true;
    // Still held: the tool is put home and free_ is cleared, so the rest of the drag can't move
    // it. If it was already released, its way back is left alone.
    if (held_) {
        free_ = false;
        sprite_->stopAllActions();
        sprite_->setPosition(home_);
        sprite_->setLocalZOrder(BrushToolHost::kToolZ);
        tongue_particle_->setVisible(false);
    }
    finishTool(Vec2(home_.x + sprite_->getContentSize().width * s() / 2, H() * BrushToolHost::kStarY));
    // Comes after done_ is set, so the host's check can count this tool as finished.
    host_->checkDoneGame();
}
