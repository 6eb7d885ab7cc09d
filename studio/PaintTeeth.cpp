/*
 * Runs the decoration scene from its opening delay to the push of the photo studio. init builds
 * the layers in an order where later parts read the positions of earlier ones. A pick sets the
 * current colour, pattern or sticker; a stroke then finds the teeth under the tool's tip and
 * applies that choice to the tooth picture and to the record at the same index. When the brush or
 * the stamp gets home, the done check may light the next button. Pressing it asks for an
 * interstitial, and the event that answers leads to the push.
 */
#include "studio/PaintTeeth.h"

#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/RotateTo.h"
#include "core/actions/ScaleTo.h"
#include "core/actions/Sequence.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/MainMenu.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/PopupColorBottle.h"
#include "pieces/PopupSticker.h"
#include "pieces/TeethForPaint.h"
#include "pieces/TeethPaint.h"
#include "pieces/TeethSpecial.h"
#include "pieces/ToothPictures.h"
#include "services/AudioManager2.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneCatalogue.h"
#include "services/SceneRouter.h"
#include "stage/StageSceneEntry.h"
#include "studio/SnapshotTeeth.h"
#include "studio/StudioStateProvider.h"
#include "studio/ToothDecoration.h"
#include "ui/Button.h"

using namespace engine;

namespace {

StageLayerZ layerZ() { return SceneCatalogue::layerZOf(SceneId::PaintTeeth); }

const char* const kBackground = "images/bg_treatment_teeth.jpg";
const char* const kTable = "images/table_choose_char.png";
const char* const kNextFrame = "back_button.png";
const char* const kClick = "sounds/click.mp3";
const char* const kColourSound = "sounds/tool_color.mp3";
const char* const kStickerSound = "sounds/tool_sticker.mp3";
const char* const kGrabSound = "sounds/touch_on_tool.mp3";
const char* const kSwatch = "images/paint_teeth/circle.png";

// Above the resting tools and buttons at 500 and a grabbed tool at 550, so an open picker covers
// them.
constexpr int kPickerZ = 1000;
constexpr float kIdlePulseScale = 1.08f;
constexpr float kIdlePulseSeconds = 0.5f;

// The same picture serves the normal, pressed and disabled states, so the button looks alike in
// all three.
Button* fileButton(const std::string& file) { return Button::create(file, file, file); }

}  // namespace

// If create gives null the scene is returned empty, so the caller still has a scene to run.
Scene* PaintTeeth::createScene() {
    Scene* scene = Scene::create();
    if (PaintTeeth* layer = PaintTeeth::create()) scene->addChild(layer);
    return scene;
}

PaintTeeth::PaintTeeth() {
    audio_manager2 = AudioManager2::getInstance();
    StageSceneEntry::enter(SceneId::PaintTeeth, parts_);
}

PaintTeeth::~PaintTeeth() = default;

// The order of the calls matters: the glow copies the next button's position, and the teeth are
// placed around face_'s mouth, so both must exist first. A failing base init returns before any
// part of this scene is built.
bool PaintTeeth::init() {
    if (!AdsScene::init()) return false;
    has_special_teeth = !TeethSpecial::vector_teeth_special.empty();
    // Records of an earlier scene are dropped here; addTeeth has them refilled before it draws.
    TeethPaint::vector_teeth_paint.clear();
    is_leaving = false;

    // An unseen sprite whose job is to carry the start sequence. The pickers are made at 0.5 s and
    // is_picker_ready turns true at 1.0 s, so a press between the two still opens nothing.
    sprite_start_host = Sprite::createWithSpriteFrameName("home_button.png");
    sprite_start_host->setVisible(false);
    addChild(sprite_start_host, 0);
    sprite_start_host->runAction(Sequence::create(DelayTime::create(kPickerDelay), CallFunc::create([this] { createPickers(); }),
                                                  DelayTime::create(kPickerDelay),
                                                  CallFunc::create([this] { is_picker_ready = true; })));

    addBackground();
    parts_.build(this, StageSceneParts::Notices::Both);
    addNextButton();
    addNextGlow();
    addTable();
    face_.build(this, SceneId::PaintTeeth);
    addTeeth();
    addColorButton();
    addStickerButton();
    addTools();

    face_.listenToTouches(this, parts_.getMainMenu());
    initAdsScene();
    MivoManager::getInstance()->setCurrentScreen("PaintTeeth_Scene", "PaintTeethScene");
    scheduleUpdate();
    return true;
}

// --- building ---

void PaintTeeth::createPickers() {
    // Both start hidden, with their lists left unbuilt until the first opening.
    popup_color_bottle = PopupColorBottle::create();
    popup_color_bottle->setVisible(false);
    addChild(popup_color_bottle, kPickerZ);
    popup_sticker = PopupSticker::create();
    popup_sticker->setVisible(false);
    addChild(popup_sticker, kPickerZ);
}

// Each axis is stretched by itself: a picture 750 wide in a window 1500 wide gets an x scale of 2,
// whatever its y scale. An empty picture size skips the scaling, which would divide by zero.
void PaintTeeth::addBackground() {
    const Size window = Lib::window_object;
    sprite_background = Sprite::create(kBackground);
    const Size size = sprite_background->getContentSize();
    if (size.width > 0 && size.height > 0) {
        sprite_background->setScaleX(window.width / size.width);
        sprite_background->setScaleY(window.height / size.height);
    }
    sprite_background->setPosition(window.width / 2, window.height / 2);
    addChild(sprite_background, 0);

    // Claims what lands on the background, so nothing under the scene hears it.
    auto* listener = EventListenerTouchOneByOne::create();
    // Scene graph priority lets nodes drawn above the background have the touch first; what they
    // leave is swallowed here. While the scene is hidden the answer is false and the touch goes
    // on.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        return isVisible() && sprite_background->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite_background);
}

// Content sizes are unscaled, so half the width plus the margin is multiplied by s as a whole: a
// width of 100 at s = 1.5 puts the centre (50 + 20) * 1.5 = 105 from the right edge. ads_height
// moves the button further down by its full value.
void PaintTeeth::addNextButton() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    button_next = Button::create(kNextFrame, "", "", Widget::TextureResType::PLIST);
    button_next->setScale(s);
    button_next->setFlippedX(true);
    const Size size = button_next->getContentSize();
    button_next->setPosition(Vec2(window.width - (size.width / 2 + 20) * s,
                                  window.height - (size.height / 2 + 10) * s - Lib::ads_height));
    button_next->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) nextStage();
    });
    addChild(button_next, layerZ().menu);
}

// Needs button_next, whose frame and position it shares. Opacity 0 keeps the frame itself unseen
// even after the sprite is made visible, so it serves as a turning carrier for the sparkles.
void PaintTeeth::addNextGlow() {
    sprite_next_glow = Sprite::createWithSpriteFrameName(kNextFrame);
    sprite_next_glow->setVisible(false);
    sprite_next_glow->setOpacity(0);
    sprite_next_glow->setScale(Lib::scale_of_sprite);
    sprite_next_glow->setPosition(button_next->getPosition());
    addChild(sprite_next_glow, layerZ().menu + 1);
    ParticleSystemQuad* sparkles = ParticleSystemQuad::create("particles/particle_camera.plist");
    sparkles->setTexture(TextureCache::getInstance()->addImage("particles/particle_camera.png"));
    sparkles->setStartSpin(0);
    sparkles->setEndSpin(0);
    sparkles->setScale(0.7f);
    const Size size = sprite_next_glow->getContentSize();
    // Off the sprite's centre, at its top middle, so the rotation carries the sparkles round the
    // button.
    sparkles->setPosition(size.width / 2, size.height);
    sprite_next_glow->addChild(sparkles);
    // Two half turns of one second make a full revolution. RotateTo takes an absolute angle, so a
    // lone turn to 360 would end where it began.
    sprite_next_glow->runAction(
        RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360))));
}

// The width fills the window while the height follows s. The centre sits at half the drawn height,
// so the lower edge lies on the window's bottom: height 300 at s = 1.2 gives y = 180.
void PaintTeeth::addTable() {
    const float s = Lib::scale_of_sprite;
    sprite_table = Sprite::create(kTable);
    const Size size = sprite_table->getContentSize();
    if (size.width > 0) sprite_table->setScaleX(Lib::window_object.width / size.width);
    sprite_table->setScaleY(s);
    sprite_table->setPosition(Lib::window_object.width / 2, size.height * s / 2);
    addChild(sprite_table, layerZ().table);
}

// Builds the teeth in LIST_TOOTH_NAME order, which fixes the index a tooth shares with its record;
// the tools depend on that match. Places are offsets from the mouth times s, so (10, -20) at s =
// 1.5 becomes (15, -30).
void PaintTeeth::addTeeth() {
    TeethPaint::refillFromTeethSpecial();
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = face_.getMouth()->getPosition();
    for (size_t k = 0; k < LIST_TOOTH_NAME.size(); ++k) {
        // With fewer records than names, the remaining teeth keep the picture they were created
        // with.
        TeethPaint* record = k < TeethPaint::vector_teeth_paint.size() ? TeethPaint::vector_teeth_paint.at(k) : nullptr;
        TeethForPaint* tooth = TeethForPaint::createTeethForPaint(cleanToothPicture(LIST_TOOTH_NAME[k]));
        if (record) {
            record->drawTooth(tooth, tooth->sprite_sticker);
            tooth->is_teeth_clean = record->is_teeth_clean;
        }
        tooth->setScale(s);
        tooth->setPosition(mouth + Vec2(LIST_TOOTH_POS_MOUTH[k].x * s, LIST_TOOTH_POS_MOUTH[k].y * s));
        addChild(tooth, LIST_TOOTH_ZORDER[k]);
        teeth_.pushBack(tooth);
    }
}

// x is a share of the window's width while y follows s: 81 / 750 gives 81 in a window 750 wide and
// 162 in one 1500 wide. The swatch and the icon are children, so their places are in the button's
// unscaled pixels.
void PaintTeeth::addColorButton() {
    const float s = Lib::scale_of_sprite;
    button_color = fileButton("images/paint_teeth/button_left.png");
    button_color->setScale(0.9f * s);
    button_color->setPosition(Vec2(Lib::window_object.width * 81 / 750, 465 * s));
    button_color->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) popupColor();
    });
    addChild(button_color, DecorationTool::kRestZ);
    const Size size = button_color->getContentSize();
    sprite_color_swatch = Sprite::create(kSwatch);
    // Anchored at its top middle, so a pattern picture of another height still hangs from the same
    // point.
    sprite_color_swatch->setAnchorPoint(Vec2(0.5f, 1));
    sprite_color_swatch->setPosition(size.width / 2 - 2, size.height - 10);
    sprite_color_swatch->setColor(Color3B(color_r, color_g, color_b));
    button_color->addChild(sprite_color_swatch);
    sprite_paint_icon = Sprite::create("images/paint_teeth/paint.png");
    sprite_paint_icon->setPosition(size.width / 2, size.height / 2 + 15);
    button_color->addChild(sprite_paint_icon);
}

void PaintTeeth::addStickerButton() {
    const float s = Lib::scale_of_sprite;
    button_sticker = fileButton("images/paint_teeth/button_right.png");
    button_sticker->setScale(0.9f * s);
    button_sticker->setPosition(Vec2(Lib::window_object.width * 667 / 750, 465 * s));
    button_sticker->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) popupSticker();
    });
    addChild(button_sticker, DecorationTool::kRestZ);
    const Size size = button_sticker->getContentSize();
    sprite_sticker_swatch = Sprite::create("images/paint_teeth/purple.png");
    sprite_sticker_swatch->setAnchorPoint(Vec2(0.5f, 1));
    sprite_sticker_swatch->setPosition(size.width / 2 + 2, size.height - 10);
    button_sticker->addChild(sprite_sticker_swatch);
    sprite_sticker_preview = Sprite::create(decorationStickerPicture(name_sticker));
    sprite_sticker_preview->setPosition(size.width / 2 + 2, size.height / 2 + 20);
    // Divides out the button's own scale: s / (0.9 * s) is about 1.11 inside the button, which
    // draws the preview at s on the screen.
    sprite_sticker_preview->setScale(s / button_sticker->getScale());
    button_sticker->addChild(sprite_sticker_preview);
}

// Home places are shares of the window. The negative y puts the centres of the brush and the stamp
// below the bottom edge, by 27 pixels in a window 1334 high, while the eraser's centre lies 170
// above it.
void PaintTeeth::addTools() {
    const Size window = Lib::window_object;
    // Turns shares of a picture into local pixels, measuring with a sprite that is not added to
    // the scene. For a picture of 200 by 400, the eraser's 0.5 and 1 give (100, 400), its top
    // middle.
    auto tipAt = [](const char* picture, float fx, float fy) {
        Sprite* probe = Sprite::create(picture);
        const Size size = probe->getContentSize();
        return Vec2(size.width * fx, size.height * fy);
    };
    tool_color_.create(this, "images/tool_color.png", Vec2(window.width * 156 / 750, -window.height * 27 / 1334),
                       tipAt("images/tool_color.png", 0.9674f, 0.9506f));
    touchForToolColor();
    tool_sticker_.create(this, "images/tool_sticker.png", Vec2(window.width * 604 / 750, -window.height * 27 / 1334),
                         tipAt("images/tool_sticker.png", 0, 0.9519f));
    touchForToolSticker();
    tool_eraser_.create(this, "images/eraser.png", Vec2(window.width / 2, window.height * 170 / 1334),
                        tipAt("images/eraser.png", 0.5f, 1));
    touchForToolEraser();
}

// --- tools ---

void PaintTeeth::touchForToolColor() { listenToTool(tool_color_, true, &PaintTeeth::paintWithBrush); }

void PaintTeeth::touchForToolSticker() { listenToTool(tool_sticker_, true, &PaintTeeth::stampSticker); }

void PaintTeeth::touchForToolEraser() { listenToTool(tool_eraser_, false, &PaintTeeth::eraseTooth); }

// Wires one tool to the shared stroke steps; act is what happens to a tooth under the tip. bounded
// limits how high the tool may go, and also decides whether a grab stops the pulse and whether
// there is a home step.
void PaintTeeth::listenToTool(DecorationTool& tool, bool bounded, void (PaintTeeth::*act)(int tooth)) {
    // The steps keep this pointer for later touches, so the tool must live as long as its
    // listener; the callers pass members of the scene.
    DecorationTool* held = &tool;
    DecorationTool::Steps steps;
    steps.began = [this, held, bounded](Touch* touch) { grabTool(*held, bounded, touch); };
    steps.moved = [this, held, bounded, act](Touch* touch) { dragTool(*held, bounded, touch, act); };
    // Runs for an ended and a cancelled touch alike, so the teeth are open for the next stroke
    // however this one finished.
    steps.released = [this](bool) {
        face_.setPositionForEye();
        enablePaintForTeeth();
    };
    // Only the brush and the stamp count towards the done glow and the idle pulse.
    if (bounded) {
        // The done check follows a cancelled stroke too, since teeth reached before the cancel
        // stay decorated.
        steps.home = [this](bool ended) {
            checkDoneGame();
            if (ended) idle_time = 0;
        };
    }
    tool.listen(std::move(steps));
}

void PaintTeeth::grabTool(DecorationTool& tool, bool pulsing, Touch* touch) {
    Lib::playSoundOne(kGrabSound);
    // The listener claims touches on free tools, so this keeps a second finger off. For the brush
    // and the stamp it also holds the idle count in update.
    tool.setFree(false);
    if (pulsing) {
        // A pulse may be under way, at a scale between s and 1.08 * s. It is stopped before the
        // scale is set, or it would go on resizing the tool during the stroke.
        tool.getSprite()->stopAllActions();
        tool.getSprite()->setScale(Lib::scale_of_sprite);
    }
    tool.getSprite()->setLocalZOrder(DecorationTool::kGrabbedZ);
    face_.moveForEyes(convertToNodeSpace(touch->getLocation()));
}

// Moves the tool, holds it under its limit, then tests the tip against the teeth. The tip is read
// last, so a tooth is judged by where the tool is drawn and not by where the finger went.
void PaintTeeth::dragTool(DecorationTool& tool, bool bounded, Touch* touch, void (PaintTeeth::*act)(int tooth)) {
    face_.moveForEyes(convertToNodeSpace(touch->getLocation()));
    Sprite* sprite = tool.getSprite();
    // Adding the finger's movement, not taking its position, keeps a tool grabbed off centre from
    // jumping.
    sprite->setPosition(sprite->getPosition() + touch->getDelta());
    // Keeps the upper edge at or under the limit. With the mouth at y 600 and s = 1 the limit is
    // 885; a tool 400 high has a half height of 200, so its centre stops at 685.
    if (bounded) {
        const float halfHeight = sprite->getContentSize().height * sprite->getScaleY() / 2;
        const float top = face_.getMouth()->getPositionY() + kToolTopAboveMouth * Lib::scale_of_sprite;
        if (sprite->getPositionY() + halfHeight >= top) sprite->setPositionY(top - halfHeight);
    }
    const Rect tip = tool.tipRect();
    for (size_t k = 0; k < teeth_.size(); ++k) {
        TeethForPaint* tooth = teeth_.at(k);
        // A tip may cover several teeth, and each one still open gets the action. Closing the
        // tooth first makes that once per stroke, though moves keep arriving while the tip rests
        // on it.
        if (!tooth->is_enable_paint || !tooth->getBoundingBox().intersectsRect(tip)) continue;
        tooth->is_enable_paint = false;
        (this->*act)(static_cast<int>(k));
    }
}

// Hands over the picture and its record together, so what is seen here and what is drawn from the
// records later agree. The last pick decides between colour and pattern.
void PaintTeeth::paintWithBrush(int tooth) {
    Lib::playSoundOne(kColourSound);
    TeethForPaint* sprite = teeth_.at(static_cast<size_t>(tooth));
    TeethPaint* record = TeethPaint::vector_teeth_paint.at(static_cast<size_t>(tooth));
    if (is_color_mode)
        ToothDecoration::paintColour(sprite, record, color_r, color_g, color_b);
    else
        ToothDecoration::paintPattern(sprite, record, name_pattern);
}

void PaintTeeth::stampSticker(int tooth) {
    Lib::playSoundOne(kStickerSound);
    ToothDecoration::stampSticker(teeth_.at(static_cast<size_t>(tooth)),
                                  TeethPaint::vector_teeth_paint.at(static_cast<size_t>(tooth)), name_sticker);
}

// Shares the brush's sound. The eraser has no home step, so its strokes do not run the done check.
void PaintTeeth::eraseTooth(int tooth) {
    Lib::playSoundOne(kColourSound);
    ToothDecoration::erase(teeth_.at(static_cast<size_t>(tooth)),
                           TeethPaint::vector_teeth_paint.at(static_cast<size_t>(tooth)));
}

void PaintTeeth::enablePaintForTeeth() {
    for (TeethForPaint* tooth : teeth_) tooth->is_enable_paint = true;
}

// Leaves the eraser where it is, as a pick changes what the brush or the stamp applies.
void PaintTeeth::putToolsHome() {
    tool_color_.putHome();
    tool_sticker_.putHome();
}

bool PaintTeeth::ischeckDoneGame() const { return ToothDecoration::isDone(TeethPaint::vector_teeth_paint); }

void PaintTeeth::showParticleForNextStage() { sprite_next_glow->setVisible(true); }

void PaintTeeth::checkDoneGame() {
    if (ischeckDoneGame()) showParticleForNextStage();
}

// --- per frame ---

void PaintTeeth::onEnter() {
    // Pushing the studio takes this scene off and popping brings it back, so the provider is
    // paired with enter and exit and not with init. Uninstalling comes before the base exit, the
    // reverse of the entry order.
    AdsScene::onEnter();
    StudioStateProvider::install(this);
}

void PaintTeeth::onExit() {
    StudioStateProvider::uninstall(StudioStateProvider::kDecorationName);
    AdsScene::onExit();
}

void PaintTeeth::update(float dt) {
    AdsScene::update(dt);
    // Pickers not made yet (the first half second) are skipped.
    ItemPickerPopup::serveUnlockFlag({popup_color_bottle, popup_sticker});
    // Counts while the brush and the stamp both lie free, and keeps its value while one is away.
    // At 2 s it starts over as the pulse begins; a pulse lasts 1 s, so it has ended before the
    // next one is due.
    if (!is_leaving && tool_color_.isFree() && tool_sticker_.isFree()) {
        idle_time += dt;
        if (idle_time >= idle_interval) {
            idle_time = 0;
            pulseIdleTools();
        }
    }
    // A one-time request: the flag is cleared even when sound is off, so the next frame does not
    // handle it again.
    if (Lib::check_enable_sound_bg) {
        if (Lib::enable_sound_bg) soundOnBg();
        Lib::check_enable_sound_bg = false;
    }
}

// The targets are absolute scales, up to 1.08 * s and back to s, so repeated pulses do not add up.
void PaintTeeth::pulseIdleTools() {
    const float s = Lib::scale_of_sprite;
    for (DecorationTool* tool : {&tool_color_, &tool_sticker_}) {
        tool->getSprite()->runAction(Sequence::create(ScaleTo::create(kIdlePulseSeconds, kIdlePulseScale * s),
                                                      ScaleTo::create(kIdlePulseSeconds, s)));
    }
}

// --- pickers ---

void PaintTeeth::popupColor() {
    // Refused until the start sequence has ended and while the brush is held or on its way home,
    // because a pick would send the brush home in the middle of its stroke.
    if (!is_picker_ready || !tool_color_.isFree() || !popup_color_bottle) return;
    MivoManager::getInstance()->setLogEvent("PaintTeeth_popupColor_open", "", "");
    Lib::playSoundOne(kClick);
    popup_color_bottle->setVisible(true);
    // The list is built at the first opening and kept, so later openings just show the popup
    // again.
    if (!popup_color_bottle->firstShown) {
        popup_color_bottle->firstShown = true;
        popup_color_bottle->initScrollView();
    }
}

void PaintTeeth::popupSticker() {
    // The same gate tied to the stamp, so holding the brush does not block this picker.
    if (!is_picker_ready || !tool_sticker_.isFree() || !popup_sticker) return;
    MivoManager::getInstance()->setLogEvent("PaintTeeth_popupSticker_open", "", "");
    Lib::playSoundOne(kClick);
    popup_sticker->setVisible(true);
    if (!popup_sticker->firstShown) {
        popup_sticker->firstShown = true;
        popup_sticker->initScrollView();
    }
}

// bottle and bottleParttern end up here too, so picking a colour or a pattern also logs the close
// event and clicks.
void PaintTeeth::closePopupColorBottle() {
    MivoManager::getInstance()->setLogEvent("PaintTeeth_popup_colorBottle_close", "", "");
    Lib::playSoundOne(kClick);
    if (popup_color_bottle) popup_color_bottle->setVisible(false);
}

void PaintTeeth::closePopupSticker() {
    Lib::playSoundOne(kClick);
    if (popup_sticker) popup_sticker->setVisible(false);
}

// Later strokes read these fields; teeth already painted keep their colour. The circle is put back
// before tinting, because an earlier pattern pick may have replaced the swatch's texture.
void PaintTeeth::bottle(int r, int g, int b) {
    is_color_mode = true;
    color_r = r;
    color_g = g;
    color_b = b;
    closePopupColorBottle();
    putToolsHome();
    sprite_paint_icon->setVisible(true);
    sprite_color_swatch->setTexture(kSwatch);
    sprite_color_swatch->setColor(Color3B(r, g, b));
}

// The name is kept for strokes and also forms the swatch's path, so it must match a picture in
// that folder. White shows the pattern in its own colours, where the tint of an earlier colour
// pick would multiply into them.
void PaintTeeth::bottleParttern(std::string name) {
    is_color_mode = false;
    name_pattern = name;
    sprite_paint_icon->setVisible(false);
    sprite_color_swatch->setTexture("images/paint_teeth/partern/" + name + ".png");
    sprite_color_swatch->setColor(Color3B::WHITE);
    closePopupColorBottle();
    putToolsHome();
}

// The brush's mode and colour stay as they are. The picker is hidden directly rather than through
// closePopupSticker, which would play the click a second time.
void PaintTeeth::sticker(std::string name) {
    putToolsHome();
    name_sticker = name;
    sprite_sticker_preview->setTexture(decorationStickerPicture(name));
    Lib::playSoundOne(kClick);
    if (popup_sticker) popup_sticker->setVisible(false);
}

// --- next ---

void PaintTeeth::nextStage() {
    // A second tap during the delays or the interstitial is ignored; the button is armed again
    // when the studio is pushed.
    if (!is_next_armed) return;
    is_next_armed = false;
    is_leaving = true;
    MivoManager::getInstance()->setLogEvent("PaintTeeth_next_btn_click", "", "");
    Lib::playSoundOne(kClick);
    runAction(Sequence::create(DelayTime::create(kNextDelay), CallFunc::create([this] { goToNextStage(); })));
}

// The flag is set before the call, so an event raised from inside it already finds the push
// pending.
void PaintTeeth::goToNextStage() {
    is_next_pending = true;
    MivoManager::getInstance()->showInterstial("ads_next_btn_PaintTeeth");
}

// With no push pending the event is left to the base class. Otherwise the studio follows 0.4 s
// later, and the event's content is not looked at, so its outcome makes no difference here.
void PaintTeeth::onAdmobInterstitialEvent(EventCustom* event) {
    if (!is_next_pending) {
        AdsScene::onAdmobInterstitialEvent(event);
        return;
    }
    AdsScene::turnOnSound();
    runAction(Sequence::create(DelayTime::create(kPushDelay), CallFunc::create([this] {
                                   removeSoundBg();
                                   // A second studio of the same run shows the rewards the first granted.
                                   SceneStart start;
                                   // Read before the flag is set below: the first push sends true,
                                   // later ones false. Were the flag set earlier, the first studio
                                   // would be told to grant nothing.
                                   start.grant_rewards = !has_pushed_studio;
                                   SceneRouter::push(SceneId::SnapshotTeeth, SceneTransition::fade(kPushFadeSeconds),
                                                     start);
                                   has_pushed_studio = true;
                                   // The same scene object returns when the studio is popped, and
                                   // its next button must answer again.
                                   is_next_armed = true;
                               })));
}

// --- music and menu ---

void PaintTeeth::soundBg() {
    // Starting respects the sound setting, while removeSoundBg stops the music without asking it.
    if (Lib::enable_sound_bg) parts_.startMusic();
}

void PaintTeeth::removeSoundBg() { parts_.stopMusic(); }

void PaintTeeth::showPopupNetWork() { parts_.showPopupNetWork(); }

void PaintTeeth::showPopupFailAds() { parts_.showPopupFailAds(); }
