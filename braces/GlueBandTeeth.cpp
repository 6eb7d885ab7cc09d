/*
 * Runs a scene in which a dragged tool wipes outlines off a guide texture, after which a bracket
 * game opens and a button leads on. init() builds the parts in order of dependence, and a second
 * later the guide's pixels are counted as the baseline. Once the picker has been opened, a release
 * flies the tool home and compares the pixels left with that baseline. Passing sets glued_ and
 * opens the game, which leaves its chosen names in Lib::vector_name_big_band_tooth and calls
 * doneGame().
 */
#include "braces/GlueBandTeeth.h"

#include "braces/BracesBackdrop.h"
#include "braces/FinalBandTeeth.h"
#include "braces/GlueCoverage.h"
#include "braces/PopupBandTeethGame.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/BracesTables.h"
#include "data/Constants.h"
#include "pieces/OverwriteRenderTexture.h"
#include "pieces/PopupGlueBandTeeth.h"
#include "pieces/VideoTicket.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneCatalogue.h"
#include "services/SceneRouter.h"
#include "stage/StageCelebration.h"
#include "stage/StageSceneEntry.h"
#include "ui/Button.h"

using namespace engine;

namespace {

int menuZ() { return SceneCatalogue::layerZOf(SceneId::GlueBandTeeth).menu; }

const char* const kFirstGlue = "glue1";
constexpr float kToolY = 184;
constexpr float kEraserScale = 2;
constexpr int kTeeth = 16;

float s() { return Lib::scale_of_sprite; }
float W() { return Lib::window_object.width; }
float H() { return Lib::window_object.height; }

std::string gluePicture(const std::string& name) { return "images/gluebandteeth/" + name + ".png"; }

// Teeth 0 to 7 form one arch and 8 to 15 the other. A setting of 0 braces the first, 1 the second
// and other values both, so with 1 tooth 7 gives false and tooth 8 true.
bool isBraced(int tooth) {
    switch (Lib::number_of_band_teeth) {
        case 0: return tooth < 8;
        case 1: return tooth >= 8;
        default: return true;
    }
}

}  // namespace

Scene* GlueBandTeeth::createScene() {
    Scene* scene = Scene::create();
    if (GlueBandTeeth* layer = GlueBandTeeth::create()) scene->addChild(layer);
    return scene;
}

GlueBandTeeth::GlueBandTeeth() {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::GlueBandTeeth, parts_);
}

GlueBandTeeth::~GlueBandTeeth() = default;

bool GlueBandTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    // The bracket game appends to this shared list and doneGame() reads it from the front, so
    // names left from an earlier round would be shown in place of the new ones.
    Lib::vector_name_big_band_tooth.clear();

    glue_picker_ = PopupGlueBandTeeth::create();
    glue_picker_->setVisible(false);
    addChild(glue_picker_, kPopupZ);

    start_placeholder_ = Sprite::createWithSpriteFrameName("home_button.png");
    start_placeholder_->setVisible(false);
    addChild(start_placeholder_, 0);
    BracesBackdrop::addRoom(this);
    BracesBackdrop::addTable(this, SceneCatalogue::layerZOf(SceneId::GlueBandTeeth).table);
    parts_.setZOrders(SceneCatalogue::layerZOf(SceneId::GlueBandTeeth));
    parts_.build(this, StageSceneParts::Notices::Both);
    addInfoButton();
    face_.build(this, SceneId::GlueBandTeeth);
    addArchAndGuide();
    // The hidden sprite only carries this delay. The outlines reach the guide texture at a render,
    // so a baseline counted inside init() could miss them. The tool stays locked until then.
    start_placeholder_->runAction(Sequence::create(DelayTime::create(kToolDelay), CallFunc::create([this] {
                                                       tool_ready_ = true;
                                                       getTotalCountPixel();
                                                   })));
    addTool();
    touchForToolGlue();
    logEvent("game_brace_step2");
    face_.listenToTouches(this, parts_.getMainMenu());
    MivoManager::getInstance()->setCurrentScreen("GlueBandTeeth_scene", "GlueBandTeeth_scene");
    scheduleUpdate();
    return true;
}

void GlueBandTeeth::addInfoButton() {
    info_button_ = Button::create("info_button.png", "", "", Widget::TextureResType::PLIST);
    info_button_->setScale(s());
    const Size size = info_button_->getContentSize();
    info_button_->setPosition(
        Vec2(W() - (size.width / 2 + 20) * s(), H() - (size.height / 2 + 10) * s() - Lib::ads_height));
    info_button_->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED) return;
        // Counts as the first showing of the picker, so the next touch on the tool drags it.
        picker_opened_ = true;
        showGluePicker();
    });
    addChild(info_button_, menuZ());
}

// Needs face_ built, as the guide is placed by the mouth. The guide's lower left corner is stored
// for eraseUnderTip(). Without a guide the blobs are still added, and the later check passes
// because its baseline is 0.
void GlueBandTeeth::addArchAndGuide() {
    const GlueGuide size = glueGuideOf(Lib::number_of_band_teeth);
    const Vec2 mouth = face_.getMouth()->getPosition();
    const int width = static_cast<int>(size.width * s());
    const int height = static_cast<int>(size.height * s());
    guide_ = OverwriteRenderTexture::createNew(width, height, PixelFormat::RGBA8888);
    if (guide_) {
        guide_->setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
        guide_->setPosition(W() / 2, mouth.y + size.centre_dy * s());
        addChild(guide_, kGuideZ);
        guide_left_ = guide_->getPositionX() - width / 2.0f;
        guide_bottom_ = guide_->getPositionY() - height / 2.0f;
    }
    const BracedArch braced = StageFace::bracedArchOf(Lib::number_of_band_teeth);
    face_.addArch(this, braced);
    for (int k = 0; k < kTeeth; ++k)
        if (isBraced(k)) addGlueOnTooth(k, face_.getArchTeeth().at(static_cast<size_t>(k))->getPosition());
}

// Blob and outline share one random shape, scale and rotation so that the ring fits the blob. The
// blob stands in the scene, while the outline is drawn only into the guide.
void GlueBandTeeth::addGlueOnTooth(int tooth, const Vec2& place) {
    const size_t k = static_cast<size_t>(tooth);
    const std::string& shape = LIST_GLUE_CREAM_SHAPE.at(
        static_cast<size_t>(Lib::randomValueBetween(0, static_cast<int>(LIST_GLUE_CREAM_SHAPE.size()) - 1)));
    const float scale = static_cast<float>(LIST_GLUE_CREAM_SCALE.at(k)) * s();
    const float rotation = static_cast<float>(LIST_TOOTH_ROTATION.at(k));

    Sprite* blob = Sprite::create("images/gluecreambandteeth/" + shape + "_cream.png");
    blob->setScale(scale);
    blob->setRotation(rotation);
    blob->setPosition(place);
    addChild(blob, kBlobZ);
    blobs_.pushBack(blob);

    if (!guide_) return;
    const GlueGuide size = glueGuideOf(Lib::number_of_band_teeth);
    const Size texture = guide_->getContentSize();
    const Vec2 p = LIST_TOOTH_POS_BAND.at(k);
    Sprite* outline = Sprite::create("images/gluecreambandteeth/" + shape + "_line.png");
    outline->setScale(scale);
    outline->setRotation(rotation);
    // Turns an offset from the mouth into texture coordinates. The guide's centre already lies
    // centre_dy from the mouth, so that is taken off: at scale 1, height 200, centre_dy 10 and p.y
    // 30 the outline is at 120, which is 30 above the mouth in the scene.
    outline->setPosition(texture.width / 2 + p.x * s(), texture.height / 2 + p.y * s() - size.centre_dy * s());
    guide_->begin();
    outline->visit();
    guide_->end();
    // Kept until the scene goes: the drawing is carried out at the next render.
    outlines_.pushBack(outline);
}

void GlueBandTeeth::addTool() {
    tool_ = Sprite::create(gluePicture(kFirstGlue));
    Lib::string_for_glue = kFirstGlue;
    tool_->setScale(s());
    tool_->setPosition(W() / 2, H() * kToolY / 1334);
    addChild(tool_, kToolZ);
    tool_home_ = tool_->getPosition();
    // As a child of the tool the marker follows its moves. Its place is a percentage of the
    // picture: 10 and 90 on a 200 by 300 picture give (20, 270).
    tip_marker_ = Sprite::create("images/anchor.png");
    tip_marker_->setVisible(false);
    tool_->addChild(tip_marker_);
    Vec2 percent;
    if (glueTipOf(kFirstGlue, percent)) {
        const Size size = tool_->getContentSize();
        tip_marker_->setPosition(size.width * percent.x / 100, size.height * percent.y / 100);
    }
}

void GlueBandTeeth::touchForToolGlue() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onToolBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onToolMoved(touch); };
    listener->onTouchEnded = [this](Touch*, Event*) { onToolEnded(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onToolEnded(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, tool_);
}

bool GlueBandTeeth::onToolBegan(Touch* touch) {
    const Vec2 at = convertToNodeSpace(touch->getLocation());
    if (!tool_->getBoundingBox().containsPoint(at) || !tool_ready_ || step_finished_) return false;
    Lib::playSoundOne("sounds/touch_on_tool.mp3");
    // Stays false until the release has been dealt with, so a second finger cannot grab the tool
    // while it is held or flying home.
    tool_ready_ = false;
    if (!picker_opened_) showGluePicker();
    face_.moveForEyes(at);
    return true;
}

// Before picker_opened_ is set the tool does not follow the finger, since that first touch only
// brings up the picker. Once glued_ is set, moving no longer wipes.
void GlueBandTeeth::onToolMoved(Touch* touch) {
    face_.moveForEyes(convertToNodeSpace(touch->getLocation()));
    if (picker_opened_) tool_->setPosition(tool_->getPosition() + touch->getDelta());
    if (!glued_) eraseUnderTip();
}

// Stamps an eraser into the guide at the tool's tip. The tip goes from tool to world to layer
// space, and taking off the guide's corner gives texture coordinates: (300, 500) with the corner
// at (100, 420) becomes (200, 80).
void GlueBandTeeth::eraseUnderTip() {
    if (!guide_) return;
    eraser_stamps_.clear();
    guide_->begin();
    Sprite* stamp = Sprite::create("images/anchor.png");
    const Vec2 tip = convertToNodeSpace(tool_->convertToWorldSpace(tip_marker_->getPosition()));
    stamp->setPosition(tip - Vec2(guide_left_, guide_bottom_));
    stamp->setScale(kEraserScale * s());
    // The stamp adds no colour and the texture keeps one minus the stamp's alpha: an opaque stamp
    // pixel leaves alpha 0, which counts as wiped, and a clear one changes nothing.
    stamp->setBlendFunc({BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA});
    stamp->visit();
    eraser_stamps_.pushBack(stamp);
    guide_->end();
}

// The release of the touch that opened the picker only unlocks the tool. Later releases send it
// home and check the guide on arrival, with the tool still locked during the flight.
void GlueBandTeeth::onToolEnded() {
    face_.setPositionForEye();
    if (!picker_opened_) {
        picker_opened_ = true;
        tool_ready_ = true;
        return;
    }
    tool_->runAction(Sequence::create(MoveTo::create(kFlightSeconds, tool_home_),
                                      CallFunc::create([this] { setPopupBandTeethGame(); })));
}

void GlueBandTeeth::getTotalCountPixel() { baseline_count_ = GlueCoverage::countOutline(guide_); }

bool GlueBandTeeth::myIsDataClearByCountPixcel(RenderTexture* renderTexture) {
    remaining_count_ = 0;
    remaining_count_ = GlueCoverage::countOutline(renderTexture);
    return GlueCoverage::isGlued(remaining_count_, baseline_count_);
}

// An unfinished guide only hands the tool back. So does a call after glued_ is set, which keeps
// the game from opening twice. On success the tool stays locked until kGameDelay has passed.
void GlueBandTeeth::setPopupBandTeethGame() {
    if (glued_ || !myIsDataClearByCountPixcel(guide_)) {
        tool_ready_ = true;
        return;
    }
    glued_ = true;
    Lib::playSoundOne("sounds/done_tool.mp3");
    StageCelebration::createParticleStar(this, tool_home_);
    runAction(Sequence::create(DelayTime::create(kGameDelay), CallFunc::create([this] {
                                   createPopupBandTeethGame();
                                   enableTouchOnTool();
                               })));
}

void GlueBandTeeth::createPopupBandTeethGame() {
    band_game_ = PopupBandTeethGame::create();
    if (!band_game_) return;
    band_game_->setVisible(true);
    addChild(band_game_, kPopupZ);
}

// The tip is worked out again after the texture change because designs can differ in size and tip.
// If glueTipOf() has no entry, the marker keeps its former place.
void GlueBandTeeth::glue(std::string name) {
    tool_->setTexture(gluePicture(name));
    Lib::string_for_glue = name;
    Vec2 percent;
    if (glueTipOf(name, percent)) {
        const Size size = tool_->getContentSize();
        tip_marker_->setPosition(size.width * percent.x / 100, size.height * percent.y / 100);
    }
    closePopupGlue();
}

void GlueBandTeeth::closePopupGlue() {
    logEvent("GlueBandTeeth_close_popup_glue_click");
    glue_picker_->setVisible(false);
}

void GlueBandTeeth::showGluePicker() { glue_picker_->setVisible(true); }

void GlueBandTeeth::update(float dt) {
    AdsScene::update(dt);
    if (!ItemPickerPopup::serveUnlockFlag({glue_picker_})) return;
    if (!band_game_) return;
    // The style is unlocked only if its ticket is still the latest. The name is dropped either
    // way, so an outdated request is not served by a later flag.
    if (VideoTicket::isLatest(band_game_->pendingTicket)) band_game_->clearVideo(band_game_->pendingName);
    band_game_->pendingName.clear();
}

void GlueBandTeeth::doneGame() {
    logEvent("GlueBandTeeth_done_game_click");
    for (Sprite* blob : blobs_) blob->setVisible(false);
    if (guide_) guide_->setVisible(false);
    if (band_game_) {
        band_game_->setVisible(false);
        band_game_->removeFromParentAndCleanup(true);
        band_game_ = nullptr;
    }
    // Names stand in the order they were fitted and are dealt out from the first braced tooth on:
    // with first 8, tooth 8 takes name 0 and tooth 15 name 7.
    const int first = Lib::number_of_band_teeth == 1 ? 8 : 0;
    const std::vector<std::string>& names = Lib::vector_name_big_band_tooth;
    for (int k = 0; k < kTeeth; ++k) {
        // For tooth 3 with first 8 the cast wraps to a huge number, but isBraced() rules that
        // tooth out before the index is used. The size test leaves teeth bare when names run
        // short.
        const size_t index = static_cast<size_t>(k - first);
        if (!isBraced(k) || index >= names.size()) continue;
        const size_t tooth = static_cast<size_t>(k);
        Sprite* bracket = Sprite::create("images/bandteethgame/smallbandteeth/" + names[index] + ".png");
        bracket->setPosition(face_.getArchTeeth().at(tooth)->getPosition());
        bracket->setScale(static_cast<float>(LIST_BAND_TOOTH_SCALE.at(tooth)) * s());
        bracket->setRotation(static_cast<float>(LIST_TOOTH_ROTATION.at(tooth)));
        addChild(bracket, kBracketZ);
        small_brackets_.pushBack(bracket);
    }
    runAction(Sequence::create(DelayTime::create(kNextDelay), CallFunc::create([this] { createNextStageButton(); })));
    step_finished_ = true;
    logEvent("game_brace_step2_finish");
}

// The button takes the info button's place, one layer above it, and pulses between 1.08 and 1
// times its scale, half a second each way.
void GlueBandTeeth::createNextStageButton() {
    next_.create(
        this, info_button_->getPosition(), menuZ() + 1,
        [] { MivoManager::getInstance()->showInterstial("ads_next_step_GlueBandTeeth"); },
        [this] {
            next_.getButton()->runAction(
                RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, s() * 1.08f), ScaleTo::create(0.5f, s()))));
        });
}

void GlueBandTeeth::onAdmobInterstitialEvent(EventCustom*) {
    next_.onInterstitial(this, [this] { nextToFinalBandTeeth(); });
}

void GlueBandTeeth::nextToFinalBandTeeth() {
    logEvent("menu_btn_next_to_paint_teeth_click");
    SceneRouter::replace(SceneId::FinalBandTeeth, SceneTransition::fade(0.5f));
}

void GlueBandTeeth::logEvent(const char* name) const { MivoManager::getInstance()->setLogEvent(name, "", ""); }

void GlueBandTeeth::showPopupNetWork() { parts_.showPopupNetWork(); }

void GlueBandTeeth::showPopupFailAds() { parts_.showPopupFailAds(); }

// The callback captures this, so it is registered only while the scene is on stage, and onExit()
// ends it before the base class leaves.
void GlueBandTeeth::onEnter() {
    AdsScene::onEnter();
    state_provider_.begin(getClassName(), [this](engine::StateRegistry::Fields& f) { addState(f); });
}

void GlueBandTeeth::onExit() {
    state_provider_.end();
    AdsScene::onExit();
}

// baseline_count is 0 until the start delay has passed, and remaining_count until the first check,
// so an early 0 does not mean a wiped guide.
void GlueBandTeeth::addState(engine::StateRegistry::Fields& f) const {
    f.set("GlueBandTeeth::tool_ready", tool_ready_);
    f.set("GlueBandTeeth::glued", glued_);
    f.set("GlueBandTeeth::remaining_count", remaining_count_);
    f.set("GlueBandTeeth::baseline_count", baseline_count_);
    f.set("GlueBandTeeth::step_finished", step_finished_);
}
