/*
 * Chooses the stamp to show, spins it in and then asks the parent to open the album. The choice
 * rests on Lib's statics, which must be set before the popup is created. An empty picture name
 * stands for the letter stamp, whose stored count selects its wings and decides whether it
 * sparkles. One chain of actions on the stamp, started in build(), drives everything after that.
 */
#include "collection/PopupCongratulation.h"

#include "base/Log.h"
#include "collection/CongratulationOwner.h"
#include "collection/StampLists.h"
#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "services/Lib.h"
#include "services/PopupShade.h"


using namespace engine;

namespace {

const char* const kLetterStamp = "images/stamp_letter.png";
const char* const kParticle = "particles/particle_achievements2.plist";
const char* const kParticleTexture = "particles/particle_achievements2.png";
// The right wing mirrors the left: 1 - 0.851 is 0.149 and 1 - 0.068 is 0.932. Change these values
// in pairs, or the wings sit unevenly.
const Vec2 kLeftWingAnchor(0.851f, 0.2857f);
const Vec2 kRightWingAnchor(0.1489f, 0.2857f);
const float kLeftWingX = 0.068f;
const float kRightWingX = 0.9319f;

std::string donePicture(const std::string& item) { return "images/collectiondone/" + item + ".png"; }

// The special-stamp count of the current character; 0 without one.
int letterStampCount() {
    const int index = Lib::index_of_char;
    if (index < 0 || index >= static_cast<int>(LIST_CHARACTER.size())) return 0;
    return StampLists::storedCount(LIST_CHARACTER[static_cast<size_t>(index)] + "_STAMP");
}

}  // namespace

bool PopupCongratulation::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

PopupCongratulation::~PopupCongratulation() = default;

std::string PopupCongratulation::stampPicture() {
    // An achievement wins over the special-stamp flag, so its picture is shown even when both are
    // set.
    if (Lib::is_achivement) return donePicture(Lib::string_check_name_tool);
    if (Lib::check_stamp_special) return "";
    return donePicture(Lib::string_key_stamp);
}

std::string PopupCongratulation::wingPicture(int count) {
    // Tested from the top down: 99 and more gives the third wing, 50 to 98 the second, 20 to 49
    // the first, 19 none.
    if (count >= 99) return "images/big_wing_3.png";
    if (count >= 50) return "images/big_wing_2.png";
    if (count >= 20) return "images/big_wing_1.png";
    return "";
}

void PopupCongratulation::build() {
    shade_ = PopupShade::addTo(this);
    buildStamp();
    animateStamp();
}

void PopupCongratulation::buildStamp() {
    const std::string picture = stampPicture();
    if (!picture.empty()) {
        sprite_stamp_ = Sprite::create(picture);
    } else {
        sprite_stamp_ = Sprite::create(kLetterStamp);
        // Read for the letter stamp only. A plain stamp keeps 0, which lets its sparkle through in
        // addParticleForStamp().
        count_stamp_ = letterStampCount();
        const std::string wing = wingPicture(count_stamp_);
        if (!wing.empty()) addWings(wing);
    }
    const Size window = Lib::window_object;
    sprite_stamp_->setScale(kStartScale * Lib::scale_of_sprite);
    sprite_stamp_->setPosition(window.width / 2, window.height / 2);
    sprite_stamp_->setRotation(kStartRotation);
    addChild(sprite_stamp_);
}

void PopupCongratulation::addWings(const std::string& picture) {
    // The unscaled size is right here: the wings are children of the stamp and follow its scale
    // and rotation. On a stamp 400 wide the left one sits at x 27.2.
    const Size stamp = sprite_stamp_->getContentSize();
    Sprite* left = Sprite::create(picture);
    left->setAnchorPoint(kLeftWingAnchor);
    left->setPosition(kLeftWingX * stamp.width, stamp.height / 2);
    sprite_stamp_->addChild(left);
    Sprite* right = Sprite::create(picture);
    right->setFlippedX(true);
    right->setAnchorPoint(kRightWingAnchor);
    right->setPosition(kRightWingX * stamp.width, stamp.height / 2);
    sprite_stamp_->addChild(right);
}

void PopupCongratulation::animateStamp() {
    const float s = Lib::scale_of_sprite;
    // Runs beside the sequence below and lasts as long as its rotation, so the growth is over
    // before the bump scales the same sprite. The turn goes from -20 to 340 degrees, ending at the
    // starting tilt. The album follows after 1 + 0.1 + 0.1 + 2 = 3.2 s.
    sprite_stamp_->runAction(ScaleTo::create(kGrowSeconds, s));
    sprite_stamp_->runAction(Sequence::create(
        RotateBy::create(kGrowSeconds, 360), ScaleTo::create(kBumpSeconds, kBumpScale * s),
        ScaleTo::create(kBumpSeconds, s), CallFunc::create([this] { addParticleForStamp(); }),
        DelayTime::create(kAlbumDelay), CallFunc::create([this] { showPopupCollection(); })));
}

void PopupCongratulation::addParticleForStamp() {
    // A count of 19 still sparkles; 20, the first with wings, does not.
    if (count_stamp_ > kLastCountWithSparkle) return;
    ParticleSystemQuad* particle = ParticleSystemQuad::create(kParticle);
    if (!particle) {
        log("PopupCongratulation: no particles from %s", kParticle);
        return;
    }
    particle->setTexture(TextureCache::getInstance()->addImage(kParticleTexture));
    particle->setBlendAdditive(true);
    particle->setScale(Lib::scale_of_sprite);
    particle->setPosition(Lib::window_object.width / 2, Lib::window_object.height / 2);
    addChild(particle);
}

void PopupCongratulation::showPopupCollection() {
    // The cast alone decides whether the album opens; Lib::is_playing_game only selects the log
    // text when it fails.
    if (auto* owner = dynamic_cast<CongratulationOwner*>(getParent())) {
        owner->showPopupCollection();
        return;
    }
    if (Lib::is_playing_game) log("PopupCongratulation: not on a mini-game, the album stays closed");
    else log("PopupCongratulation: not on the photo studio, the album stays closed");
}
