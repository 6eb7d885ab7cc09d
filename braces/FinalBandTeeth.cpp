#include "braces/FinalBandTeeth.h"

#include <cstdint>

#include "base/Color4F.h"
#include "braces/BracesBackdrop.h"
#include "braces/WireTrace.h"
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
constexpr int kFirstUpperTooth = 8;
constexpr size_t kSkippedPoint = 5;
constexpr float kShowStep = 0.5f;
constexpr float kShowSettle = 1.5f;
constexpr float kClockSeconds = 5;
constexpr uint8_t kDimArrowOpacity = 150;  // the band arrow with nothing that way
const char* const kBadgeFrame = "video_unlock_button.png";
const char* const kGuideLight = "images/string_guide_light.png";

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

Vec2 scaled(const Vec2& designPx) { return {designPx.x * s(), designPx.y * s()}; }

const std::vector<Vec2>& pointsOf(FinalBandTeeth::Arch arch) {
    return arch == FinalBandTeeth::kLower ? LIST_STRING_POINT_DOWN : LIST_STRING_POINT_UP;
}

// The upper wire bends the other way.
float angleOf(FinalBandTeeth::Arch arch, size_t i) {
    const float angle = static_cast<float>(LIST_STRING_ANGLE.at(i));
    return arch == FinalBandTeeth::kLower ? angle : -angle;
}

std::string stylePicture(FinalBandTeeth::Arch arch, const std::string& style) {
    return std::string("images/toolstrings/string_") + (arch == FinalBandTeeth::kLower ? "down_" : "up_") + style +
           ".png";
}

Button* frameButton(const char* frame, const Vec2& place, Node* scene, int z, std::function<void()> onTap) {
    Button* button = Button::create(frame, "", "", Widget::TextureResType::PLIST);
    button->setScale(s());
    button->setPosition(place);
    button->addTouchEventListener([onTap](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) onTap();
    });
    scene->addChild(button, z);
    return button;
}

Sprite* guideLight(Node* scene, float scale, const Vec2& place, float rotation) {
    Sprite* area = Sprite::create(kGuideLight);
    area->setVisible(false);
    area->setScale(scale);
    area->setPosition(place);
    area->setRotation(rotation);
    scene->addChild(area, FinalBandTeeth::kWorkZ);
    return area;
}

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
    if (FinalBandTeeth* layer = FinalBandTeeth::create()) scene->addChild(layer);
    return scene;
}

FinalBandTeeth::FinalBandTeeth() {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::FinalBandTeeth, parts_);
    initAdsScene();
}

FinalBandTeeth::~FinalBandTeeth() = default;

// ---------------------------------------------------------------- the build

bool FinalBandTeeth::init() {
    if (!AdsScene::init()) return false;
    arches_[kLower].braced = Lib::number_of_band_teeth == 0 || Lib::number_of_band_teeth == 2;
    arches_[kUpper].braced = Lib::number_of_band_teeth == 1 || Lib::number_of_band_teeth == 2;

    addNextButton();
    BracesBackdrop::addRoom(this);
    table_ = BracesBackdrop::addTable(this, SceneCatalogue::layerZOf(SceneId::FinalBandTeeth).table);
    parts_.setZOrders(SceneCatalogue::layerZOf(SceneId::FinalBandTeeth));
    parts_.build(this, StageSceneParts::Notices::Both);
    face_.build(this, SceneId::FinalBandTeeth);
    addTeeth();
    if (isSingleArch()) {
        const Arch arch = arches_[kLower].braced ? kLower : kUpper;
        addStyleRow(arch, H() * 145 / 1334, true, false);
    } else {
        addStyleRow(kLower, H() * 89 / 1334, true, true);
        addStyleRow(kUpper, H() * 199 / 1334, false, false);
    }
    if (arches_[kLower].braced) createStringDown();
    if (arches_[kUpper].braced) createStringUp();
    addStyleArrows();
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
        Sprite* straight = Sprite::create(StageFace::cleanToothPicture(k));
        straight->setScale(s());
        straight->setVisible(false);
        straight->setPosition(mouth + scaled(LIST_TOOTH_POS_MOUTH.at(i)));
        addChild(straight, LIST_TOOTH_ZORDER.at(i));
        straight_teeth_.pushBack(straight);
    }
    face_.addArch(this, StageFace::bracedArchOf(Lib::number_of_band_teeth));
    for (int k = 0; k < kTeeth; ++k)
        if (arches_[k < kFirstUpperTooth ? kLower : kUpper].braced) addBracket(k);
}

void FinalBandTeeth::addBracket(int tooth) {
    const size_t k = static_cast<size_t>(tooth);
    const size_t j = Lib::number_of_band_teeth == 1 ? k - kFirstUpperTooth : k;
    const std::vector<std::string>& names = Lib::vector_name_big_band_tooth;
    // A run that reached this scene without the glue step's brackets gets the first style.
    const std::string& name = j < names.size() ? names[j] : LIST_BAND_TOOTH_STYLE.front();
    const Vec2 place = face_.getArchTeeth().at(k)->getPosition();

    BraceTeeth* bracket = BraceTeeth::createBraceTeeth("images/bandteethgame/smallbandteeth/" + name + ".png");
    bracket->setPosition(place);
    bracket->setScale(static_cast<float>(LIST_BAND_TOOTH_SCALE.at(k)) * s());
    bracket->setRotation(static_cast<float>(LIST_TOOTH_ROTATION.at(k)));
    bracket->scale_brace = bracket->getScale();
    bracket->rotation_brace = bracket->getRotation();
    addChild(bracket, kBracketZ);
    brackets_.pushBack(bracket);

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

std::string FinalBandTeeth::wireKey(Arch arch, const std::string& style) const {
    return style + (arch == kLower ? "_string_down" : "_string_up");
}

void FinalBandTeeth::addStyleRow(Arch arch, float rowY, bool badges, bool eitherKey) {
    ArchWire& wire = arches_[arch];
    wire.has_badges = badges;
    UserDefault* store = UserDefault::getInstance();
    for (size_t i = 0; i < LIST_STRING_STYLE.size(); ++i) {
        const std::string& style = LIST_STRING_STYLE[i];
        Sprite* picture = Sprite::create(stylePicture(arch, style));
        picture->setScale(s());
        picture->setTag(static_cast<int>(i));
        picture->setName(style);
        picture->setPosition(W() / 2 + W() * static_cast<float>(i), rowY);
        addChild(picture, kStyleZ);
        wire.style_pictures.pushBack(picture);
        touchForString(arch);
        if (!badges || i == 0) continue;
        const bool unlocked = eitherKey ? store->getBoolForKey(wireKey(kLower, style), false) &&
                                              store->getBoolForKey(wireKey(kUpper, style), false)
                                        : store->getBoolForKey(wireKey(arch, style), false);
        if (unlocked) continue;
        Sprite* badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
        badge->setScale(s());
        badge->setPosition(picture->getPositionX(), eitherKey ? rowY + 60 * s() : H() * 149 / 1334);
        badge->setName(style);
        addChild(badge, kStyleZ);
        lock_badges_.pushBack(badge);
    }
    wire.row_rest = Vec2(W() / 2, rowY);
    const Vec2 mouth = face_.getMouth()->getPosition();
    wire.target = Sprite::create(stylePicture(arch, "normal"));
    wire.target->setVisible(false);
    wire.target->setScale(s());
    wire.target->setPosition(W() / 2, arch == kLower ? mouth.y - 103 * s() : mouth.y + 65 * s());
    addChild(wire.target, kWorkZ);
    wire.target_spark = ObjectClone::createObjectClone();
    wire.target_spark->setScale(s());
    wire.target_spark->setPosition(wire.target->getPosition());
    addChild(wire.target_spark, kWorkZ);
}

void FinalBandTeeth::addStyleArrows() {
    prev_style_arrow_ = frameButton("prev_toothpaste_button.png", Vec2(W() * 37 / 750, H() * 153 / 1334), this,
                                    kWorkZ, [this] { prevString(); });
    next_style_arrow_ = frameButton("next_toothpaste_button.png", Vec2(W() * 713 / 750, H() * 153 / 1334), this,
                                    kWorkZ, [this] { nextString(); });
}

void FinalBandTeeth::createString(Arch arch) {
    ArchWire& wire = arches_[arch];
    const std::vector<Vec2>& points = pointsOf(arch);
    const Vec2 mouth = face_.getMouth()->getPosition();
    for (size_t i = 0; i < points.size(); ++i) {
        Sprite* dot = Sprite::create("images/string_guide_path.png");
        dot->setScale(s());
        dot->setPosition(mouth + scaled(points[i]));
        dot->setRotation(angleOf(arch, i));
        addChild(dot, kWorkZ);
        wire.path_dots.pushBack(dot);
        Sprite* zone = Sprite::create("images/string_guide_path.png");
        zone->setVisible(false);
        zone->setScale(3 * s());
        zone->setPosition(dot->getPosition());
        zone->setRotation(angleOf(arch, i));
        addChild(zone, kWorkZ);
        wire.path_zones.pushBack(zone);
    }
    const size_t last = points.size() - 1;
    const Vec2 first = wire.path_dots.at(0)->getPosition();
    const Vec2 end = wire.path_dots.at(last)->getPosition();
    const Vec2 goalRight = arch == kLower ? Vec2(237, -60) : Vec2(240, 15);
    const Vec2 goalLeft = arch == kLower ? Vec2(-237, -60) : Vec2(-245, 15);
    wire.start_left = guideLight(this, 2 * s(), first, angleOf(arch, 0));
    touchForStart(arch, wire.start_left, true);
    wire.goal_right = guideLight(this, 1.5f * s(), mouth + scaled(goalRight), angleOf(arch, last));
    wire.start_right = guideLight(this, 2 * s(), end, angleOf(arch, last));
    touchForStart(arch, wire.start_right, false);
    wire.goal_left = guideLight(this, 1.5f * s(), mouth + scaled(goalLeft), angleOf(arch, 0));

    wire.runner = Sprite::create(kGuideLight);
    wire.runner->setScale(s());
    wire.runner->setPosition(first);
    wire.runner->setRotation(angleOf(arch, 0));
    addChild(wire.runner, kWorkZ);
    wire.runner->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, arch] { setPositionForGuide(arch); }))));
}

void FinalBandTeeth::setPositionForGuide(Arch arch) {
    ArchWire& wire = arches_[arch];
    if (wire.path_dots.empty()) return;
    // One index for both runners: with both arches each visits every other dot.
    if (++runner_index_ >= static_cast<int>(wire.path_dots.size())) runner_index_ = 0;
    const size_t i = static_cast<size_t>(runner_index_);
    wire.runner->setPosition(wire.path_dots.at(i)->getPosition());
    wire.runner->setRotation(angleOf(arch, i));
}

// ---------------------------------------------------------------- fitting a wire

Vec2 FinalBandTeeth::scenePoint(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

void FinalBandTeeth::touchForString(Arch arch) {
    Sprite* picture = arches_[arch].style_pictures.back();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, arch, picture](Touch* touch, Event*) { return onStyleBegan(arch, picture, touch); };
    listener->onTouchMoved = [this, arch, picture](Touch* touch, Event*) { onStyleMoved(arch, picture, touch); };
    auto ended = [this, arch, picture](Touch*, Event*) {
        if (!arches_[arch].fitted) {
            picture->setPosition(arches_[arch].row_rest);
            picture->setLocalZOrder(kWorkZ);
        }
        touch_open_ = true;
    };
    listener->onTouchEnded = ended;
    listener->onTouchCancelled = ended;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, picture);
}

bool FinalBandTeeth::onStyleBegan(Arch arch, Sprite* picture, Touch* touch) {
    if (!picture->getBoundingBox().containsPoint(scenePoint(touch)) || !touch_open_ || !picture->isVisible())
        return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    badge_index_ = getIndexVideo(picture->getName());
    if (badge_index_ >= 0) {
        requestUnlock(picture->getName());
        return false;
    }
    if (arches_[arch].fitted) return false;
    arches_[arch].style = picture->getTag();
    picture->setLocalZOrder(kHeldZ);
    touch_open_ = false;
    return true;
}

void FinalBandTeeth::onStyleMoved(Arch arch, Sprite* picture, Touch* touch) {
    ArchWire& wire = arches_[arch];
    if (wire.fitted) return;
    picture->setPosition(picture->getPosition() + touch->getDelta());
    if (!picture->getBoundingBox().intersectsRect(wire.target->getBoundingBox())) return;
    Lib::playSoundOne("sounds/done_tool.mp3");
    wire.fitted = true;
    setDoneString(arch);
}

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

void FinalBandTeeth::touchForStart(Arch arch, Sprite* area, bool fromLeft) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, arch, area](Touch* touch, Event*) { return onStartBegan(arch, area, touch); };
    listener->onTouchMoved = [this, arch, fromLeft](Touch* touch, Event*) { onStartMoved(arch, fromLeft, touch); };
    listener->onTouchEnded = [this](Touch*, Event*) { onStartEnded(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onStartEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, area);
}

bool FinalBandTeeth::onStartBegan(Arch arch, Sprite* area, Touch* touch) {
    ArchWire& wire = arches_[arch];
    const Vec2 at = scenePoint(touch);
    if (!area->getBoundingBox().containsPoint(at) || !touch_open_ || wire.fitted) return false;
    Sprite* inView = wire.style_pictures.at(static_cast<size_t>(style_page_));
    badge_index_ = getIndexVideo(inView->getName());
    if (badge_index_ < 0) {
        wire.tracing = true;
        wire.style = style_page_;
        touch_open_ = false;
        wire.trace_point = at;
        return true;
    }
    // A locked style is not traced: its badge pulses while the finger stays.
    Sprite* badge = lock_badges_.at(static_cast<size_t>(badge_index_));
    badge->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s() * 1.08f), ScaleTo::create(0.5f, s() * 0.9f))));
    badge_still_ = false;
    return true;
}

void FinalBandTeeth::onStartMoved(Arch arch, bool fromLeft, Touch* touch) {
    ArchWire& wire = arches_[arch];
    if (!badge_still_ || wire.fitted || !wire.tracing) return;
    const Vec2 at = scenePoint(touch);
    if (!checkTouchInString(wire.path_zones, at)) {
        wire.tracing = false;
        return;
    }
    switch (WireTrace::judge(fromLeft, wire.trace_point.x, at.x, s())) {
        case WireTrace::Step::Accept: {
            wire.trace_point = at;
            Sprite* goal = fromLeft ? wire.goal_right : wire.goal_left;
            if (!goal->getBoundingBox().containsPoint(at)) return;
            Lib::playSoundOne("sounds/done_tool.mp3");
            wire.fitted = true;
            setDoneString(arch);
            return;
        }
        case WireTrace::Step::End: wire.tracing = false; return;
        case WireTrace::Step::Hold: return;
    }
}

void FinalBandTeeth::onStartEnded() {
    if (!badge_still_ && badge_index_ >= 0 && static_cast<size_t>(badge_index_) < lock_badges_.size()) {
        Sprite* badge = lock_badges_.at(static_cast<size_t>(badge_index_));
        badge->stopAllActions();
        badge->setScale(s());
    }
    badge_still_ = true;
    touch_open_ = true;
}

bool FinalBandTeeth::checkTouchInString(const RefVector<Sprite>& list, const Vec2& point) {
    for (Sprite* node : list)
        if (node->getBoundingBox().containsPoint(point)) return true;
    return false;
}

void FinalBandTeeth::removePathString(RefVector<Sprite>& list) {
    for (Sprite* node : list) {
        node->setVisible(false);
        node->removeFromParentAndCleanup(true);
    }
}

void FinalBandTeeth::setDoneString(Arch arch) {
    ArchWire& wire = arches_[arch];
    wire.style_pictures.at(static_cast<size_t>(wire.style))->setVisible(false);
    wire.fitted_wire = Sprite::create(stylePicture(arch, LIST_STRING_STYLE.at(static_cast<size_t>(wire.style))));
    Vec2 place = wire.target->getPosition();
    if (arch == kUpper && LIST_STRING_STYLE.at(static_cast<size_t>(wire.style)) == "heart") place.y += 15 * s();
    wire.fitted_wire->setPosition(place);
    wire.fitted_wire->setScale(s());
    addChild(wire.fitted_wire, kStyleZ);
    wire.target_spark->showParticleClean();
    if (wire.runner) {
        wire.runner->stopAllActions();
        wire.runner->removeFromParentAndCleanup(true);
        wire.runner = nullptr;
    }
    removePathString(wire.path_dots);
    wire.path_dots.clear();
    stepToBands();
}

void FinalBandTeeth::stepToBands() {
    if (!isSingleArch() && ++wires_fitted_ < 2) return;
    createRubber();
}

void FinalBandTeeth::prevString() { turnStylePage(-1, prev_style_arrow_); }

void FinalBandTeeth::nextString() { turnStylePage(1, next_style_arrow_); }

void FinalBandTeeth::turnStylePage(int step, Button* pressed) {
    if (!touch_open_ || !arrows_open_) return;
    arrows_open_ = false;
    const int count = static_cast<int>(LIST_STRING_STYLE.size());
    style_page_ = (style_page_ + step + count) % count;
    pressed->runAction(
        Sequence::create(DelayTime::create(kPageLock), CallFunc::create([this] { enabePrevNextToolString(); })));
    setPositionForToolString();
}

void FinalBandTeeth::setPositionForToolString() {
    for (ArchWire& wire : arches_) {
        for (Sprite* picture : wire.style_pictures) {
            const float x = W() / 2 + W() * static_cast<float>(picture->getTag() - style_page_);
            picture->runAction(MoveTo::create(kStyleSlide, Vec2(x, picture->getPositionY())));
            const int badge = wire.has_badges ? getIndexVideo(picture->getName()) : -1;
            if (badge < 0) continue;
            Sprite* lock = lock_badges_.at(static_cast<size_t>(badge));
            lock->runAction(MoveTo::create(kStyleSlide, Vec2(x, lock->getPositionY())));
        }
    }
}

// ---------------------------------------------------------------- rubber bands

void FinalBandTeeth::createRubber() {
    for (Button** arrow : {&prev_style_arrow_, &next_style_arrow_}) {
        if (!*arrow) continue;
        (*arrow)->removeFromParentAndCleanup(true);
        *arrow = nullptr;
    }
    prev_band_arrow_ = frameButton("prev_toothpaste_button.png", Vec2(W() * 37 / 750, H() * 153 / 1334), this, kWorkZ,
                                   [this] { prevRubber(); });
    prev_band_arrow_->setOpacity(kDimArrowOpacity);
    next_band_arrow_ = frameButton("next_toothpaste_button.png", Vec2(W() * 713 / 750, H() * 153 / 1334), this, kWorkZ,
                                   [this] { nextRubber(); });
    for (ArchWire& wire : arches_)
        for (Sprite* picture : wire.style_pictures) picture->setVisible(false);
    for (Sprite* badge : lock_badges_) badge->setVisible(false);
    table_->setScaleX(2 * s());
    for (int i = 0; i < kBands; ++i) addBand(i);
}

void FinalBandTeeth::addBand(int i) {
    const std::string name = "rubber" + std::to_string(i + 1);
    Sprite* band = Sprite::create("images/rubber/" + name + ".png");
    const Size size = band->getContentSize();
    Sprite* child = Sprite::createWithSpriteFrameName("star.png");
    child->setName("child");
    child->setTag(1);
    child->setVisible(false);
    child->setPosition(size.width / 2, size.height / 2);
    band->addChild(child);
    Sprite* done = Sprite::create("images/cham.png");
    done->setName("child_done");
    done->setTag(0);
    done->setVisible(false);
    band->addChild(done);
    band->setScale(s());
    band->setTag(i);
    band->setName(name);

    const float pitch = (size.width + 29) * s();
    const float left = W() / 2 - 240 * s();
    if (i < 5) {
        band->setPosition(left + pitch * static_cast<float>(i), H() * 219 / 1334);
    } else if (i < kFreeBands) {
        band->setPosition(left + pitch * static_cast<float>(i - 5), H() * 103 / 1334);
    } else {
        band->setPosition(W() + left + pitch * static_cast<float>(i - kFreeBands), H() * 219 / 1334);
    }
    if (i < kFreeBands) {
        band_rests_.push_back(band->getPosition());
    } else if (!UserDefault::getInstance()->getBoolForKey(name + "_rubber", false)) {
        Sprite* badge = Sprite::createWithSpriteFrameName(kBadgeFrame);
        badge->setPosition(size.width / 2 + 29, 26);
        badge->setName(name);
        band->addChild(badge, kStyleZ);
        lock_badges_.pushBack(badge);
    }
    addChild(band, kWorkZ);
    rubber_bands_.pushBack(band);
    touchForRubber();
}

void FinalBandTeeth::touchForRubber() {
    Sprite* band = rubber_bands_.back();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, band](Touch* touch, Event*) { return onBandBegan(band, touch); };
    listener->onTouchMoved = [this, band](Touch* touch, Event*) {
        band->setPosition(band->getPosition() + touch->getDelta());
        face_.moveForEyes(scenePoint(touch));
    };
    listener->onTouchEnded = [this, band](Touch*, Event*) { onBandEnded(band, true); };
    listener->onTouchCancelled = [this, band](Touch*, Event*) { onBandEnded(band, false); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, band);
}

bool FinalBandTeeth::onBandBegan(Sprite* band, Touch* touch) {
    const Vec2 at = scenePoint(touch);
    Node* child = band->getChildByName("child");
    if (!band->getBoundingBox().containsPoint(at) || finished_ || !bands_open_ || !touch_open_ || !child ||
        child->getTag() == 0)
        return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    badge_index_ = getIndexVideo(band->getName());
    if (badge_index_ >= 0) {
        requestUnlock(band->getName());
        return false;
    }
    child->setTag(0);
    ++bands_in_hand_;
    face_.moveForEyes(at);
    band->setLocalZOrder(kHeldZ);
    band->setPosition(at.x, at.y + kBandLift * s());
    band->runAction(Sequence::create(ScaleTo::create(0.5f, s() * 1.2f), ScaleTo::create(0.5f, s())));
    return true;
}

void FinalBandTeeth::onBandEnded(Sprite* band, bool dropped) {
    face_.setPositionForEye();
    band->stopAllActions();
    band->setScale(s());
    Node* child = band->getChildByName("child");
    Node* done = band->getChildByName("child_done");
    if (dropped) {
        const Size area = child->getContentSize();
        const float w = area.width * band->getScale();
        const float h = area.height * band->getScale();
        const Rect drop(band->getPositionX() - w / 2, band->getPositionY() - h / 2, w, h);
        for (size_t k = 0; k < brackets_.size(); ++k)
            if (anchors_.at(k)->getBoundingBox().intersectsRect(drop)) fitBandOn(band, k);
    }
    const size_t i = static_cast<size_t>(band->getTag());
    const Vec2 rest = band_rests_.at(i < static_cast<size_t>(kFreeBands) ? i : i - kFreeBands);
    auto settle = [this, band, child, done] {
        child->setTag(1);
        done->setTag(0);
        band->setLocalZOrder(kWorkZ);
        --bands_in_hand_;
    };
    if (dropped && done->getTag() == 1) {
        band->setPosition(rest);
        band->runAction(Sequence::create(FadeIn::create(0.5f), CallFunc::create(settle)));
        return;
    }
    band->runAction(
        Sequence::create(EaseElasticOut::create(MoveTo::create(1, rest), 0.5f), CallFunc::create(settle)));
}

void FinalBandTeeth::fitBandOn(Sprite* band, size_t k) {
    Lib::playSoundOne("sounds/band_teeth.mp3");
    band->getChildByName("child_done")->setTag(1);
    band->setOpacity(0);
    BraceTeeth* bracket = brackets_.at(k);
    bracket->is_clean = true;
    Sprite* fitted = Sprite::create("images/rubber/" + band->getName() + ".png");
    fitted->setPosition(bracket->getPosition());
    fitted->setRotation(bracket->rotation_brace);
    fitted->setScale(bracket->scale_brace * kBandOnBracket);
    addChild(fitted, kFittedBandZ);
    fitted_bands_.pushBack(fitted);
    bracket_sparks_.at(k)->showParticleClean();
    setDoneBandTeeth();
}

void FinalBandTeeth::prevRubber() { turnBandPage(-1); }

void FinalBandTeeth::nextRubber() { turnBandPage(1); }

void FinalBandTeeth::turnBandPage(int step) {
    if (!touch_open_ || bands_in_hand_ >= 1 || !arrows_open_) return;
    const int target = band_page_ + step;
    if (target < 0 || target > 1) return;  // already on that end: nothing to move
    touch_open_ = false;
    arrows_open_ = false;
    band_page_ = target;
    prev_band_arrow_->setOpacity(band_page_ == 1 ? 255 : kDimArrowOpacity);
    next_band_arrow_->setOpacity(band_page_ == 1 ? kDimArrowOpacity : 255);
    for (size_t i = 0; i < rubber_bands_.size(); ++i) {
        Sprite* band = rubber_bands_.at(i);
        FiniteTimeAction* move = MoveBy::create(kBandPageSlide, Vec2(-W() * static_cast<float>(step), 0));
        if (i + 1 < rubber_bands_.size()) {
            band->runAction(move);
            continue;
        }
        band->runAction(Sequence::create(move, CallFunc::create([this] {
                                             touch_open_ = true;
                                             arrows_open_ = true;
                                         })));
    }
}

bool FinalBandTeeth::checkDoneBandTeeth() const {
    for (const BraceTeeth* bracket : brackets_)
        if (!bracket->is_clean) return false;
    return true;
}

void FinalBandTeeth::setDoneBandTeeth() {
    if (checkDoneBandTeeth() && !next_button_->isVisible()) next_button_->setVisible(true);
}

// ---------------------------------------------------------------- the final show

void FinalBandTeeth::doneGame() {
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
    clock_hand_->runAction(Sequence::create(ProgressFromTo::create(kClockSeconds, 0, 100),
                                            CallFunc::create([this] { showTickDone(); })));
}

void FinalBandTeeth::showTickDone() { StageCelebration::showTickDone(this, clock_hand_->getPosition(), nullptr); }

void FinalBandTeeth::showFullTeeth() {
    if (arches_[kLower].braced) runArchShow(kLower, true);
    if (arches_[kUpper].braced) runArchShow(kUpper, !arches_[kLower].braced);
}

void FinalBandTeeth::runArchShow(Arch arch, bool leadsOut) {
    const std::vector<Vec2>& points = pointsOf(arch);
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
        steps.push_back(DelayTime::create(kShowSettle));
        steps.push_back(CallFunc::create([this] { prepareNextStage(); }));
    }
    runner->runAction(Sequence::create(steps));
}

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
    for (Sprite* band : fitted_bands_) band->setVisible(false);
    for (ArchWire& wire : arches_)
        if (wire.braced && wire.fitted_wire) wire.fitted_wire->setVisible(false);
}

void FinalBandTeeth::addParticleForTeeth() {
    hideStringRubber();
    for (int k = 0; k < kTeeth; ++k) {
        if (!arches_[k < kFirstUpperTooth ? kLower : kUpper].braced) continue;
        Sprite* tooth = straight_teeth_.at(static_cast<size_t>(k));
        ParticleSystemQuad* sparkle = cleanSparkle();
        const Size size = tooth->getContentSize();
        sparkle->setPosition(size.width, size.height);
        tooth->addChild(sparkle);
    }
}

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
    const float length = body->getAnimationDuration("c1_donegame") + body->getAnimationDuration("c1_donegame_wait");
    runAction(Sequence::create(DelayTime::create(length), CallFunc::create([this] { nextStage(); })));
}

void FinalBandTeeth::nextStage() {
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
    if (!rubber_bands_.empty()) store->setBoolForKey(name + "_rubber", true);
    for (Arch arch : {kLower, kUpper})
        if (arches_[arch].braced) store->setBoolForKey(wireKey(arch, name), true);
    badge->setVisible(false);
}

void FinalBandTeeth::outGame() { parts_.outGame(); }

void FinalBandTeeth::screenShot() { parts_.screenShot(); }

void FinalBandTeeth::closeSnapshot() { parts_.closeSnapshot(); }

void FinalBandTeeth::soundOnBg() { parts_.soundOnBg(); }

void FinalBandTeeth::soundOffBg() { parts_.soundOffBg(); }

void FinalBandTeeth::onEnter() {
    AdsScene::onEnter();
    state_provider_.begin(getClassName(), [this](engine::StateRegistry::Fields& f) { addState(f); });
}

void FinalBandTeeth::onExit() {
    state_provider_.end();
    AdsScene::onExit();
}

void FinalBandTeeth::addState(engine::StateRegistry::Fields& f) const {
    f.set("FinalBandTeeth::wires_fitted", wires_fitted_);
    f.set("FinalBandTeeth::bands_fitted", static_cast<int>(fitted_bands_.size()));
    f.set("FinalBandTeeth::bands_in_hand", bands_in_hand_);
    f.set("FinalBandTeeth::finished", finished_);
}
