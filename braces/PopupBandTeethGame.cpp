/*
 * Runs the bracket-fitting game: two rows of teeth glide past in opposite directions while the
 * player drags brackets from a paged list onto the glued ones. A touch on a style picture puts
 * dragged_ under the finger, and update() moves the teeth and tests that bracket each frame, so
 * fitting happens during the drag and not on release. fit() records the style in
 * Lib::vector_name_big_band_tooth and counts. When the count reaches braced_count_, a celebration
 * plays and the parent's doneGame() is called.
 */
#include "braces/PopupBandTeethGame.h"

#include <algorithm>

#include "braces/BandGameOwner.h"
#include "braces/BracesBackdrop.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/EaseElasticOut.h"
#include "core/actions/Hide.h"
#include "core/actions/MoveTo.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/CreamBandTeeth.h"
#include "pieces/ObjectClone.h"
#include "pieces/PickerOwner.h"
#include "pieces/VideoTicket.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/WindowBackground.h"
#include "stage/StageCelebration.h"
#include "stage/VideoUnlock.h"
#include "ui/Button.h"

using namespace engine;

namespace {

const char* const kFirstBracket = "images/bandteethgame/bigbandteeth/band_tooth_big.png";
constexpr float kLowerRowY = 604;
constexpr float kUpperRowY = 902;
constexpr float kListY = 135;
constexpr float kBlobHeight = 142.0f / 211;
constexpr int kCelebrationZ = 1000;
constexpr int kSparkleZ = 1500;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

std::string bigBracket(const std::string& style) { return "images/bandteethgame/bigbandteeth/band_tooth_" + style + ".png"; }

// A rectangle of the node's content size times s, centred on a scene point.
Rect centredRect(const Vec2& centre, const Size& content) {
    const float w = content.width * s();
    const float h = content.height * s();
    return Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

// Gives world coordinates, so that the marker on the dragged bracket and the blobs on moving teeth
// can be compared although their parents differ.
Vec2 scenePositionOf(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

PopupBandTeethGame::~PopupBandTeethGame() = default;

bool PopupBandTeethGame::init() {
    if (!Layer::init()) return false;
    pendingName.clear();
    background_ = WindowBackground::addTo(this, "images/band_teeth_game_bg.jpg");
    touchForBackGround();
    table_ = BracesBackdrop::addTable(this, 0);

    dragged_ = Sprite::create(kFirstBracket);
    dragged_->setScale(s());
    dragged_->setVisible(false);
    addChild(dragged_, kListZ + 50);
    drop_marker_ = Sprite::create("images/anchor.png");
    drop_marker_->setVisible(false);
    // dropTest() measures with this marker at the bracket's centre, so the marker's size, not the
    // bracket's, sets how near a drop must be.
    const Size bracket = dragged_->getContentSize();
    drop_marker_->setPosition(bracket.width / 2, bracket.height / 2);
    dragged_->addChild(drop_marker_);

    createListBandTooth();
    const float b = bracket.width;
    column_x_ = {W() / 2 - (b + kListGap) * s(), W() / 2, W() / 2 + (b + kListGap) * s()};
    addPageButtons();
    addTeeth();
    scheduleUpdate();
    return true;
}

// Swallows touches on the background so that they do not reach the scene under the popup. While
// the popup is hidden it lets them through.
void PopupBandTeethGame::touchForBackGround() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        return isVisible() && background_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, background_);
}

void PopupBandTeethGame::addPageButtons() {
    prev_button_ = Button::create("prev_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    prev_button_->setScale(s());
    prev_button_->setPosition(Vec2(W() * 37 / 750, H() * 153 / 1334));
    prev_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) prevBandTooth();
    });
    addChild(prev_button_, kListZ);
    next_button_ = Button::create("next_toothpaste_button.png", "", "", Widget::TextureResType::PLIST);
    next_button_->setScale(s());
    next_button_->setPosition(Vec2(W() * 713 / 750, H() * 153 / 1334));
    next_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) nextBandTooth();
    });
    addChild(next_button_, kListZ);
}

// Draws distinct random slots for the glue, trying again on a repeat: 8 of 12 for one arch, 16 of
// 24 for both. The search can end only because there are at least as many slots as glued teeth.
void PopupBandTeethGame::addTeeth() {
    const bool both = Lib::number_of_band_teeth == 2;
    braced_count_ = both ? 16 : 8;
    slot_count_ = both ? 24 : 12;
    row_length_ = both ? 12 : 6;
    std::vector<int> glued;
    while (static_cast<int>(glued.size()) < braced_count_) {
        int slot = Lib::randomValueBetween(0, slot_count_ - 1);
        while (Lib::checkInArray(glued, slot)) slot = Lib::randomValueBetween(0, slot_count_ - 1);
        glued.push_back(slot);
    }
    // Teeth are added in slot order because moveConveyor() tells the rows apart by index: below
    // row_length_ is the lower row.
    for (int j = 0; j < slot_count_; ++j) addTooth(j, Lib::checkInArray(glued, j));
}

void PopupBandTeethGame::addTooth(int slot, bool glued) {
    Sprite* tooth = Sprite::create("images/bandteethgame/tooth_big.png");
    tooth->setScale(s());
    const Size size = tooth->getContentSize();
    const Vec2 onTooth(size.width / 2, size.height * kBlobHeight);
    if (glued) {
        const std::string& shape = LIST_GLUE_CREAM_SHAPE.at(
            static_cast<size_t>(Lib::randomValueBetween(0, static_cast<int>(LIST_GLUE_CREAM_SHAPE.size()) - 1)));
        CreamBandTeeth* blob = CreamBandTeeth::createCreamBandTeeth("images/bandteethgame/" + shape + "_big.png");
        blob->setPosition(onTooth);
        blob->setTag(slot);
        tooth->addChild(blob);
        blobs_.pushBack(blob);
        ObjectClone* clone = ObjectClone::createObjectClone();
        clone->setPosition(onTooth);
        tooth->addChild(clone);
        // Pushed together with its blob, so that fit() can use one index for both lists.
        clones_.pushBack(clone);
    } else {
        Sprite* marker = Sprite::create("images/anchor.png");
        marker->setVisible(false);
        marker->setPosition(onTooth);
        marker->setTag(slot);
        tooth->addChild(marker);
        empty_markers_.pushBack(marker);
    }
    // Both rows start just outside the window and queue away from it. With scale 1, window width
    // 750, tooth width 200 and a gap of 20, the lower row starts at 850, 1070 and so on, the upper
    // at -100, -320 and so on.
    const float pitch = (size.width + kGap) * s();
    if (slot < row_length_) {
        tooth->setPosition(W() + size.width * s() / 2 + slot * pitch, H() * kLowerRowY / 1334);
    } else {
        tooth->setPosition(-(size.width * s() / 2 + (slot - row_length_) * pitch), H() * kUpperRowY / 1334);
    }
    addChild(tooth, kTeethZ);
    conveyor_teeth_.pushBack(tooth);
}

void PopupBandTeethGame::createListBandTooth() {
    style_names_ = LIST_BAND_TOOTH_STYLE;
    // In an achievement challenge the wanted style moves to second place on the first page. It is
    // erased first so that it does not appear twice. The list must still hold a style after that,
    // because the insertion point is begin() + 1.
    if (Lib::kind_of_special == kChallengeKind && Lib::is_achivement) {
        const auto wanted = std::find(style_names_.begin(), style_names_.end(), Lib::string_compare_brace);
        if (wanted != style_names_.end()) style_names_.erase(wanted);
        style_names_.insert(style_names_.begin() + 1, Lib::string_compare_brace);
    }
    for (size_t i = 0; i < style_names_.size(); ++i) {
        const std::string& name = style_names_[i];
        const int column = static_cast<int>(i % 3);
        if (column == 0) ++last_page_;
        const int page = static_cast<int>(i / 3);
        Sprite* picture = Sprite::create(bigBracket(name));
        picture->setScale(s());
        // The tag keeps the page for paging and the name keeps the style for touches. Picture 7 is
        // column 1 of page 2, so in a window 750 wide it starts at 375 + 1500 = 1875.
        picture->setTag(page);
        picture->setName(name);
        const float w = picture->getContentSize().width;
        const float offsets[3] = {-(w + kListGap) * s(), 0, (w + kListGap) * s()};
        picture->setPosition(W() / 2 + offsets[column] + W() * page, H() * kListY / 1334);
        addChild(picture, kListZ);
        // Styles from kFreeStyles on carry a badge unless their saved flag is set. clearVideo()
        // passes the same key suffix, and the two must agree.
        if (i >= kFreeStyles && !UserDefault::getInstance()->getBoolForKey(name + "_band_tooth", false))
            VideoUnlock::addBadge(picture, w, 10);
        style_pictures_.pushBack(picture);
        touchForBandTooth();
    }
}

// Works on the last picture in the list, so it has to be called right after that picture is
// pushed.
void PopupBandTeethGame::touchForBandTooth() {
    Sprite* picture = style_pictures_.back();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, picture](Touch* touch, Event*) { return onStyleBegan(picture, touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (!bounced_) dragged_->setPosition(dragged_->getPosition() + touch->getDelta());
    };
    listener->onTouchEnded = [this](Touch*, Event*) { onStyleEnded(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onStyleEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, picture);
}

bool PopupBandTeethGame::onStyleBegan(Sprite* picture, Touch* touch) {
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    if (!picture->getBoundingBox().containsPoint(at) || !isVisible() || !accepting_) return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    // A locked style starts no drag. If the video call succeeds, the name and ticket are left for
    // GlueBandTeeth::update() to act on; otherwise the parent shows a network or failure popup,
    // provided it is a PickerOwner.
    if (VideoUnlock::isLocked(picture)) {
        MivoManager* manager = MivoManager::getInstance();
        PickerOwner* owner = dynamic_cast<PickerOwner*>(getParent());
        if (!manager->isConnectedInternet()) {
            if (owner) owner->showPopupNetWork();
        } else if (manager->showAdsToUnlockItem()) {
            pendingName = picture->getName();
            pendingTicket = VideoTicket::take();
        } else if (owner) {
            owner->showPopupFailAds();
        }
        return false;
    }
    // The picture's own place is kept as the target of a bounce. Clearing accepting_ below blocks
    // another style or a page turn until this touch ends.
    drag_start_ = picture->getPosition();
    chosen_style_ = picture->getName();
    dragging_ = true;
    accepting_ = false;
    dragged_->setTexture(bigBracket(chosen_style_));
    dragged_->setVisible(true);
    dragged_->setPosition(at);
    return true;
}

// After a bounce the bracket stays visible, because its running action still has to carry it back
// and hide it. The flags are reset here, so a new drag starts with a fresh test.
void PopupBandTeethGame::onStyleEnded() {
    if (!bounced_) dragged_->setVisible(false);
    placed_ = false;
    bounced_ = false;
    dragging_ = false;
    accepting_ = true;
}

// The step is fixed per update: one window width takes kSpeed * 60 of them. A tooth wholly outside
// is shifted by the length of its row, which keeps the spacing even. With scale 1, tooth width
// 200, a gap of 20 and 6 teeth the row is 1320 long, so a lower tooth at -100 goes to 1220.
float PopupBandTeethGame::stepTooth(float x, bool lowerRow, float contentWidth, int rowLength) {
    const float step = Lib::window_object.width / (kSpeed * 60);
    const float half = contentWidth * s() / 2;
    const float rowSpan = rowLength * (contentWidth + kGap) * s();
    if (lowerRow) {
        x -= step;
        if (x <= -half) x += rowSpan;
    } else {
        x += step;
        if (x >= W() + half) x -= rowSpan;
    }
    return x;
}

// The teeth keep moving after the last fit. The drop test stops for the rest of a touch once the
// bracket has been placed or has bounced.
void PopupBandTeethGame::update(float) {
    moveConveyor();
    if (all_fitted_) return;
    if (dragging_ && !placed_ && !bounced_) dropTest();
}

void PopupBandTeethGame::moveConveyor() {
    for (size_t i = 0; i < conveyor_teeth_.size(); ++i) {
        Sprite* tooth = conveyor_teeth_.at(i);
        const bool lower = static_cast<int>(i) < row_length_;
        tooth->setPositionX(stepTooth(tooth->getPositionX(), lower, tooth->getContentSize().width, row_length_));
    }
}

// Glued teeth are tested first, then bare ones, which send the bracket back to where its picture
// stood. A tooth already fitted is in neither test, so passing over it has no effect.
void PopupBandTeethGame::dropTest() {
    const Rect drop = centredRect(scenePositionOf(drop_marker_), drop_marker_->getContentSize());
    for (size_t i = 0; i < blobs_.size(); ++i) {
        CreamBandTeeth* blob = blobs_.at(i);
        if (blob->is_clean) continue;
        if (drop.intersectsRect(centredRect(scenePositionOf(blob), blob->getContentSize()))) fit(i);
    }
    for (Sprite* marker : empty_markers_) {
        if (!drop.intersectsRect(centredRect(scenePositionOf(marker), marker->getContentSize()))) continue;
        bounced_ = true;
        dragged_->runAction(Sequence::create(
            EaseElasticOut::create(MoveTo::create(kBounceSeconds, drag_start_), kBounceSeconds), Hide::create()));
        return;
    }
}

// The blob itself turns into the bracket by a change of texture, so it goes on travelling with its
// tooth. is_clean keeps it from being fitted again, and the style is listed in fitting order,
// which doneGame() relies on.
void PopupBandTeethGame::fit(size_t index) {
    CreamBandTeeth* blob = blobs_.at(index);
    Lib::playSoundOne("sounds/band_teeth.mp3");
    blob->is_clean = true;
    Lib::vector_name_big_band_tooth.push_back(chosen_style_);
    blob->setTexture(bigBracket(chosen_style_));
    blob->setScale(kFittedScale);
    clones_.at(index)->showParticleClean();
    placed_ = true;
    dragged_->setVisible(false);
    if (++fitted_count_ != braced_count_) return;
    all_fitted_ = true;
    createParticleDoneGame();
    runAction(Sequence::create(DelayTime::create(kHandBackDelay), CallFunc::create([this] { backToMainScene(); })));
}

void PopupBandTeethGame::prevBandTooth() { turnPage(-1, prev_button_, "PopupBandTeethGame_prev_btn_click"); }

void PopupBandTeethGame::nextBandTooth() { turnPage(1, next_button_, "PopupBandTeethGame_next_btn_click"); }

// Ignored during a drag and for kPageLock after the last turn, which gives the pictures time to
// slide. Pages wrap round: with last_page_ 3, a step forward from 3 gives 0 and a step back from 0
// gives 3.
void PopupBandTeethGame::turnPage(int step, Button* pressed, const char* event) {
    if (!accepting_ || !page_buttons_enabled_) return;
    MivoManager::getInstance()->setLogEvent(event, "", "");
    page_buttons_enabled_ = false;
    pressed->runAction(Sequence::create(DelayTime::create(kPageLock),
                                        CallFunc::create([this] { enabePrevNextToolBandTooth(); })));
    current_page_ += step;
    if (current_page_ < 0) current_page_ = last_page_;
    if (current_page_ > last_page_) current_page_ = 0;
    setPositionForBandTooth();
}

// Targets come from the page tag, not from where a picture is now, so repeated turns add up no
// error. With a window width of 750, a middle picture of page 2 goes to 1125 while page 1 shows
// and to 375 on page 2.
void PopupBandTeethGame::setPositionForBandTooth() {
    for (size_t i = 0; i < style_pictures_.size(); ++i) {
        Sprite* picture = style_pictures_.at(i);
        const float x = column_x_[i % 3] + W() * static_cast<float>(picture->getTag() - current_page_);
        picture->runAction(MoveTo::create(kPageSlide, Vec2(x, picture->getPositionY())));
    }
}

void PopupBandTeethGame::clearVideo(const std::string& name) {
    std::vector<Node*> pictures(style_pictures_.begin(), style_pictures_.end());
    VideoUnlock::clearVideo(pictures, name, "_band_tooth");
}

// The light and the word grow at the same time, and each starts its follow-up effect only when its
// scaling is done. The two particle systems lie above both sprites.
void PopupBandTeethGame::createParticleDoneGame() {
    Lib::playSoundOne("sounds/great.mp3");
    const Vec2 centre(W() / 2, H() / 2);
    Sprite* light = Sprite::create("images/effect_light.png");
    light->setScale(s() * 0.3f);
    light->setPosition(centre);
    addChild(light, kCelebrationZ);
    light->runAction(Sequence::create(ScaleTo::create(0.5f, s()),
                                      CallFunc::create([this, light] { repeatActionForEffect(light); })));
    Sprite* great = Sprite::create("images/great.png");
    great->setScale(s() * 0.5f);
    great->setPosition(centre);
    addChild(great, kCelebrationZ);
    great->runAction(Sequence::create(ScaleTo::create(0.5f, s() * 1.2f), ScaleTo::create(0.5f, s()),
                                      CallFunc::create([this] { createParticleGreat(); })));

    ParticleSystemQuad* glow = ParticleSystemQuad::create("particles/particle_light.plist");
    glow->setTexture(TextureCache::getInstance()->addImage("particles/particle_light.png"));
    glow->setScale(s());
    glow->setPosition(centre);
    addChild(glow, kSparkleZ);
    ParticleSystemQuad* star = ParticleSystemQuad::create("particles/particle_star.plist");
    star->setTexture(TextureCache::getInstance()->addImage("particles/particle_star.png"));
    star->setScale(s());
    star->setDuration(0.9f);
    star->setEndSizeVar(50);
    star->setEndSpinVar(200);
    star->setEmissionRate(60);
    star->setSpeed(300);
    star->setBlendAdditive(true);
    star->setPosition(centre);
    addChild(star, kSparkleZ);
}

void PopupBandTeethGame::createParticleGreat() { StageCelebration::createParticleGreat(this); }

void PopupBandTeethGame::repeatActionForEffect(Node* node) { StageCelebration::repeatActionForEffect(node); }

void PopupBandTeethGame::backToMainScene() {
    Lib::playSoundOne("sounds/click.mp3");
    // This stays the last statement, since GlueBandTeeth::doneGame() removes the popup from the
    // scene. A parent that is no BandGameOwner is not told, and the popup stays.
    if (BandGameOwner* owner = dynamic_cast<BandGameOwner*>(getParent())) owner->doneGame();
}
