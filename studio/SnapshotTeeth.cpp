/*
 * Runs the photo studio after a run: the constructor settles the rewards, init builds the patient,
 * tools and popups, and the player then paints, adds stickers and accessories, and takes a photo.
 * Two flags, is_paint and is_sticker, pick the active tool and are not set together;
 * is_enable_touch and is_ready hold input back during start-up and changes of state. snapShot
 * hides the tools, renders the running scene into a texture and file, and lays the photo over the
 * studio until it is closed or saved. The way forward starts at an interstitial event and goes
 * through congratulation, album and board to the character choice, while the back button pops to
 * the paint scene.
 */
#include "studio/SnapshotTeeth.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "collection/PopupAchivement.h"
#include "collection/PopupCollection.h"
#include "collection/PopupCongratulation.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/FadeOut.h"
#include "core/actions/Hide.h"
#include "core/actions/MoveTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchAllAtOnce.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "data/AccessoryTable.h"
#include "data/Constants.h"
#include "frontend/PopupFailAds.h"
#include "frontend/PopupNetWork.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/PopupItemForChar.h"
#include "pieces/PopupPencil.h"
#include "pieces/PopupStickerPaint.h"
#include "pieces/TeethForPaint.h"
#include "pieces/TeethPaint.h"
#include "pieces/ToothPictures.h"
#include "render/CpuRenderer.h"
#include "render/RenderTexture.h"
#include "services/AudioManager2.h"
#include "services/GameSettings.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/SceneRouter.h"
#include "stage/StageSceneEntry.h"
#include "studio/StudioStateProvider.h"
#include "ui/Button.h"

using namespace engine;

// One name serves both the writer in snapShot, which puts a slash in front, and the album copy in
// saveSnapShot, which passes it bare. Change it here so the two keep meaning the same file.
const char* const SnapshotTeeth::kPhotoFile = "duzorav.png";
const char* const SnapshotTeeth::kAlbumName = "MivoDuzorav";

namespace {

const char* const kClick = "sounds/click.mp3";
const char* const kBackground = "images/bg_treatment_teeth.jpg";
const char* const kTable = "images/table_choose_char.png";
const char* const kBackFrame = "back_button.png";
const char* const kPlaceholder = "images/cham.png";

// The lap of the camera's sparkles, in design px from the button times its scale.
const Vec2 kSparkleStart(-125, 85);
// The last point equals kSparkleStart, so the endless repeat closes on itself without a jump. Keep
// the two equal when the path is edited. One lap is eleven moves of kSparkleStep.
const Vec2 kSparkleLap[] = {{-14, 96}, {0, 121},   {75, 121},   {95, 91},    {150, 84}, {150, -91},
                            {-61, -91}, {-108, -118}, {-147, -91}, {-147, 47}, {-125, 85}};

Button* fileButton(const std::string& file) { return Button::create(file); }
Button* frameButton(const std::string& frame) { return Button::create(frame, frame, frame, Widget::TextureResType::PLIST); }

// Acts as soon as the finger lands. The step is copied into the listener, so a lambda passed as a
// temporary stays valid for later presses.
template <class Step>
void onPress(Button* button, Step step) {
    button->addTouchEventListener([step](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) step();
    });
}

// Acts on the ENDED event, not on the press. The next button and the buttons around the photo use
// it, while the studio tools use onPress.
template <class Step>
void onRelease(Button* button, Step step) {
    button->addTouchEventListener([step](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) step();
    });
}

// Scales each axis on its own, so the picture fills the window and may lose its proportions: a
// 500x1000 picture in a 750x1334 window gets scales 1.5 and 1.334. A picture without a size keeps
// its scale, which avoids a division by zero, but is still centred.
void stretchOverWindow(Node* node) {
    const Size window = Lib::window_object;
    const Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        node->setScaleX(window.width / size.width);
        node->setScaleY(window.height / size.height);
    }
    node->setPosition(window.width / 2, window.height / 2);
}

// Centre height for a button whose top edge lies 10 scaled units below the ad strip. With a window
// 1334 high, a button 100 high, scale 1 and ads_height 90, the result is 1334 - (60 + 90) = 1184,
// so the top edge is at 1234. ads_height is not multiplied by the scale.
float topRowY(const Node* node) {
    const float s = Lib::scale_of_sprite;
    return Lib::window_object.height - ((node->getContentSize().height / 2 + 10) * s + Lib::ads_height);
}

}  // namespace

// The scene is returned even when the layer could not be made; it is then empty, so a caller
// cannot take a non-null scene as proof that the studio was built.
Scene* SnapshotTeeth::createScene(bool grantRewards) {
    Scene* scene = Scene::create();
    if (SnapshotTeeth* layer = SnapshotTeeth::create(grantRewards)) scene->addChild(layer);
    return scene;
}

// The constructor has already granted the rewards by the time init runs, so a failing init does
// not take them back.
SnapshotTeeth* SnapshotTeeth::create(bool grantRewards) {
    return finishCreate(new (std::nothrow) SnapshotTeeth(grantRewards), [](SnapshotTeeth* layer) { return layer->init(); });
}

// Rewards are settled here, ahead of init, so the album and the board, which are created later,
// come after the store has been written. With grantRewards false nothing is awarded and
// Lib::is_done_achivement keeps its earlier value, which nextStage still reads.
SnapshotTeeth::SnapshotTeeth(bool grantRewards) {
    StageSceneEntry::enter(SceneId::SnapshotTeeth);
    if (grantRewards) {
        // Cleared before judging, so a special stamp of an earlier run does not count for this
        // one.
        Lib::check_stamp_special = false;
        Lib::is_done_achivement = setDoneAchivement();
    }
    Lib::check_done_game = true;
    audio_manager2 = AudioManager2::getInstance();
    audio_manager2->stopBackgroundMusic();
    soundBg();
    // The sticker depends on the stamp result: a challenge that was not met gives no sticker.
    if (grantRewards && Lib::is_done_achivement) setStickerForChar();
}

SnapshotTeeth::~SnapshotTeeth() = default;

bool SnapshotTeeth::setDoneAchivement() { return rewards_.setDoneAchivement(); }

void SnapshotTeeth::setStickerForChar() { rewards_.setStickerForChar(); }

// The stage picks the track, 0 to 2 for bg_music_1 to bg_music_3. For another stage string_music
// stays as it was, and nothing is started when it is empty.
void SnapshotTeeth::soundBg() {
    if (!Lib::enable_sound_bg) return;
    static const char* const kTracks[] = {"sounds/bg_music_1.mp3", "sounds/bg_music_2.mp3", "sounds/bg_music_3.mp3"};
    if (Lib::index_stage >= 0 && Lib::index_stage <= 2) string_music = kTracks[Lib::index_stage];
    if (!string_music.empty()) AudioManager2::getInstance()->playBackgroundMusic(string_music, true, 0.8f);
}

// The order of the build steps matters. sprite_timer must exist before runStartUp puts its actions
// on it, face_ must be built before addTeeth asks for the mouth, and the table must be there
// before createToolSticker places its panel on top of it.
bool SnapshotTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    MivoManager::getInstance()->setCurrentScreen("SnapshotTeeth_Scene", "SnapshotTeethScene");
    const float s = Lib::scale_of_sprite;
    strokes_.attach(this, 50 * s);
    // The condition given to stickers_ is evaluated at each call, so it follows the current flags:
    // it holds in sticker mode, with input enabled and stickers_ reporting itself free.
    stickers_.attach(this, [this] { return is_enable_touch && is_sticker && stickers_.isFree(); });
    Lib::is_validate = MivoManager::getInstance()->getIsValidate();
    index_char = Lib::index_of_char;

    // An invisible helper that carries the delayed steps of the start-up and of closing the photo.
    // It is hidden from view but stays a child of the layer, so its actions run with the scene.
    sprite_timer = Sprite::createWithSpriteFrameName("home_button.png");
    sprite_timer->setVisible(false);
    addChild(sprite_timer, 0);
    addBackgroundAndCover();
    runStartUp();
    addNextButton();
    addTables();
    face_.build(this, SceneId::SnapshotTeeth);
    addTeeth();
    addBackButton();
    createToolPaint();
    createToolCamera();
    createToolItemChar();
    createToolSticker();
    createPopupScreenShot();
    createNotices();
    scheduleUpdate();
    listenToTouches();
    return true;
}

// --- building ---

void SnapshotTeeth::addBackgroundAndCover() {
    sprite_background = Sprite::create(kBackground);
    stretchOverWindow(sprite_background);
    addChild(sprite_background, 0);
    // Swallows every touch of the first second.
    button_cover = fileButton(kPlaceholder);
    stretchOverWindow(button_cover);
    addChild(button_cover, kPopupZ);
}

// Start-up is spread over two steps of kStartStep: first the pickers are created, then the studio
// is declared ready and uncovered. Code that runs before the first step ends must expect null
// picker pointers.
void SnapshotTeeth::runStartUp() {
    sprite_timer->runAction(Sequence::create(DelayTime::create(kStartStep), CallFunc::create([this] { createPickers(); }),
                                             DelayTime::create(kStartStep), CallFunc::create([this] {
                                                 // is_ready opens the paint, sticker, accessory and
                                                 // next buttons, which test it themselves as well as
                                                 // lying under the cover.
                                                 is_ready = true;
                                                 // The parent releases the button on removal, so the
                                                 // pointer is cleared right after to leave nothing
                                                 // dangling.
                                                 if (button_cover) button_cover->removeFromParentAndCleanup(true);
                                                 button_cover = nullptr;
                                             })));
}

// The three pickers are only created and hidden here; their scroll views are filled on first
// opening, guarded by firstShown, which keeps this step shorter. The board and the album are
// tested for null, and later users of them test again.
void SnapshotTeeth::createPickers() {
    popup_pencil = PopupPencil::create();
    popup_pencil->setVisible(false);
    addChild(popup_pencil, kPopupZ);
    popup_sticker_paint = PopupStickerPaint::create();
    popup_sticker_paint->setVisible(false);
    addChild(popup_sticker_paint, kPopupZ);
    popup_item_for_char = PopupItemForChar::create();
    popup_item_for_char->setVisible(false);
    addChild(popup_item_for_char, kPopupZ);
    // The board and the album stand behind the background for half a second.
    popup_achivement = PopupAchivement::create();
    if (popup_achivement) {
        addChild(popup_achivement, kEarlyPopupZ);
        popup_achivement->runAction(Sequence::create(DelayTime::create(kStartStep), Hide::create()));
    }
    popup_collection = PopupCollection::create();
    if (popup_collection) {
        addChild(popup_collection, kEarlyPopupZ);
        popup_collection->runAction(Sequence::create(DelayTime::create(kStartStep), Hide::create()));
    }
}

// Reuses the back button's frame, flipped, in the opposite corner. The margin to the right edge is
// 20 scaled units, against 10 for the back button on the left.
void SnapshotTeeth::addNextButton() {
    const float s = Lib::scale_of_sprite;
    button_next = frameButton(kBackFrame);
    button_next->setScale(s);
    button_next->setFlippedX(true);
    button_next->setPosition(
        Vec2(Lib::window_object.width - (button_next->getContentSize().width / 2 + 20) * s, topRowY(button_next)));
    // The button does not leave the studio itself. It asks for an interstitial, and nextStage runs
    // from onAdmobInterstitialEvent, so the way forward depends on that event arriving.
    onRelease(button_next, [this] {
        if (is_ready) MivoManager::getInstance()->showInterstial("ads_next_btn_SnapshotTeeth");
    });
    addChild(button_next, kNextZ);
}

// Two copies of the table share one place at different depths. sprite_table_back, at the depth of
// the hats, stays hidden until snapShot swaps it in for the front one, and its visibility doubles
// as the sign that a photo is open.
void SnapshotTeeth::addTables() {
    const float s = Lib::scale_of_sprite;
    for (Sprite** table : {&sprite_table_back, &sprite_table}) {
        *table = Sprite::create(kTable);
        const Size size = (*table)->getContentSize();
        // The width is stretched to the window while the height follows the common scale, so the
        // table top is at size.height * s on any window width.
        if (size.width > 0) (*table)->setScaleX(Lib::window_object.width / size.width);
        (*table)->setScaleY(s);
        (*table)->setPosition(Lib::window_object.width / 2, size.height * s / 2);
    }
    sprite_table_back->setVisible(false);
    addChild(sprite_table_back, kHatZ);
    addChild(sprite_table, kTableZ);
}

// The index k ties a tooth's name, painted original, offset and depth together. The tables must
// therefore keep the same order, and the position and depth tables must be at least as long as
// LIST_TOOTH_NAME.
void SnapshotTeeth::addTeeth() {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = face_.getMouth()->getPosition();
    for (size_t k = 0; k < LIST_TOOTH_NAME.size(); ++k) {
        TeethForPaint* tooth = TeethForPaint::createTeethForPaint(cleanToothPicture(LIST_TOOTH_NAME[k]));
        // There may be fewer painted teeth than names, for instance none when the paint scene left
        // nothing; the remaining teeth keep their clean picture.
        if (k < TeethPaint::vector_teeth_paint.size())
            TeethPaint::vector_teeth_paint.at(k)->drawTooth(tooth, tooth->sprite_sticker);
        tooth->setScale(s);
        // Offsets in the table are relative to the mouth in design units: with s = 2, an offset of
        // (10, -5) puts the tooth 20 right of and 10 below the mouth's position.
        tooth->setPosition(mouth + Vec2(LIST_TOOTH_POS_MOUTH[k].x * s, LIST_TOOTH_POS_MOUTH[k].y * s));
        addChild(tooth, LIST_TOOTH_ZORDER[k]);
    }
}

void SnapshotTeeth::addBackButton() {
    const float s = Lib::scale_of_sprite;
    button_back = frameButton(kBackFrame);
    button_back->setScale(s);
    button_back->setPosition(Vec2((button_back->getContentSize().width / 2 + 10) * s, topRowY(button_back)));
    onPress(button_back, [this] { backToPaint(); });
    addChild(button_back, kToolZ);
}

void SnapshotTeeth::createToolPaint() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    button_paint = frameButton("pencil_paint_button.png");
    button_paint->setScale(s);
    button_paint->setPosition(Vec2(window.width / 2 - 266 * s, 161 * s));
    onPress(button_paint, [this] { startPaint(); });
    addChild(button_paint, kToolZ);

    // Pencil and eraser are placed from the paint button, so that button must have its scale and
    // position first.
    const Vec2 p = button_paint->getPosition();
    const float paintHalf = button_paint->getContentSize().height * button_paint->getScale() / 2;
    button_pencil = fileButton("images/editsticker/pencil_button.png");
    button_eraser = fileButton("images/editsticker/eraser_button.png");
    for (Button* button : {button_pencil, button_eraser}) {
        button->setScale(s);
        const Size size = button->getContentSize();
        // Both stand above the paint button, one on either side of its centre line. At scale 1,
        // with 100x100 pictures and a paint button 120 high, dx is 50 + 10 = 60 and y is 50 + 60 +
        // 10 = 120 above its centre, which leaves 10 between the buttons vertically and 20 between
        // the pair.
        const float dx = size.width * s / 2 + 10 * s;
        const float y = p.y + size.height * s / 2 + paintHalf + 10 * s;
        button->setPosition(Vec2(button == button_pencil ? p.x - dx : p.x + dx, y));
        button->setVisible(false);
        addChild(button, kToolZ);
    }
    onPress(button_pencil, [this] { showPopupPencil(); });
    onPress(button_eraser, [this] { eraserRendertexture(); });
}

void SnapshotTeeth::createToolCamera() {
    const float s = Lib::scale_of_sprite;
    button_camera = fileButton("images/camera_button.png");
    // The camera is drawn at 0.6 of the common scale, and the sparkle path uses the same factor so
    // that it keeps fitting the button.
    const float g = 0.6f * s;
    button_camera->setScale(g);
    button_camera->setPosition(Vec2(Lib::window_object.width / 2, button_camera->getContentSize().height * g / 2 + 25 * s));
    onPress(button_camera, [this] { snapShot(); });
    addChild(button_camera, kToolZ);
    // Until this fires, snapShot returns before taking a picture, although the button is already
    // visible.
    button_camera->runAction(
        Sequence::create(DelayTime::create(kCameraDelay), CallFunc::create([this] { enableSnapShot(); })));
    point_camera = button_camera->getPosition();

    particle_camera = ParticleSystemQuad::create("particles/particle_camera.plist");
    particle_camera->setTexture(TextureCache::getInstance()->addImage("particles/particle_camera.png"));
    particle_camera->setStartSpin(0);
    particle_camera->setEndSpin(0);
    particle_camera->setScale(0.7f * s);
    // Starts where the lap ends. With s = 1 the factor g is 0.6, so the offset (-125, 85) becomes
    // (-75, 51) from the camera's centre.
    particle_camera->setPosition(point_camera + kSparkleStart * g);
    addChild(particle_camera, kToolZ);
    std::vector<FiniteTimeAction*> lap;
    for (const Vec2& offset : kSparkleLap) lap.push_back(MoveTo::create(kSparkleStep, point_camera + offset * g));
    particle_camera->runAction(RepeatForever::create(Sequence::createWithVector(lap)));
}

// Glasses and hat have a sprite each, so one of either kind can be worn together and a new choice
// replaces the old one of its kind. Their place is set by wearItem.
void SnapshotTeeth::createToolItemChar() {
    const float s = Lib::scale_of_sprite;
    button_item_char = frameButton("decor_button.png");
    button_item_char->setScale(s);
    button_item_char->setPosition(Vec2(Lib::window_object.width / 2 + 266 * s, 161 * s));
    onPress(button_item_char, [this] { showPopupItemChar(); });
    addChild(button_item_char, kToolZ);
    sprite_item_glass = Sprite::create(kPlaceholder);
    sprite_item_glass->setScale(s);
    addChild(sprite_item_glass, kGlassesZ);
    sprite_item_hat = Sprite::create(kPlaceholder);
    sprite_item_hat->setScale(s);
    addChild(sprite_item_hat, kHatZ);
}

void SnapshotTeeth::createToolSticker() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    button_sticker = frameButton("decor_sticker_button.png");
    button_sticker->setScale(s);
    button_sticker->setPosition(Vec2(window.width / 2, 250 * s));
    onPress(button_sticker, [this] { showPopupSticker(); });
    addChild(button_sticker, kToolZ);

    sprite_edit_sticker = Sprite::create("images/editsticker/bg.png");
    sprite_edit_sticker->setScale(s);
    const Size panel = sprite_edit_sticker->getContentSize();
    // Puts the panel's bottom edge 10 scaled units above the table. At scale 1, with a table 300
    // high and a panel 500 high, the centre is 150 + (250 + 150 + 10) = 560, so the panel reaches
    // from 310 to 810. Its right edge touches the window's edge.
    const float tableTop = sprite_table->getPositionY() +
                           (panel.height / 2 + sprite_table->getContentSize().height / 2 + 10) * s;
    sprite_edit_sticker->setPosition(window.width - panel.width * s / 2, tableTop);
    sprite_edit_sticker->setVisible(false);
    addChild(sprite_edit_sticker, kToolZ);

    // Holds the address of the member pointer, so the loop can create the button and store it in
    // the named field as well as in the list.
    struct Edit {
        Button** member;
        const char* picture;
        int steps;  // multiples of the spacing above the panel's centre
        void (SnapshotTeeth::*action)();
    };
    const Edit edits[] = {
        {&button_add_scale, "images/editsticker/add_button.png", 2, &SnapshotTeeth::addScaleSticker},
        {&button_reduce_scale, "images/editsticker/reduce_button.png", 1, &SnapshotTeeth::reduceScaleSticker},
        {&button_rotate_left, "images/editsticker/rotate_left_button.png", 0, &SnapshotTeeth::rotateLeftSticker},
        {&button_rotate_right, "images/editsticker/rotate_right_button.png", -1, &SnapshotTeeth::rotateRightSticker},
        {&button_remove_sticker, "images/editsticker/bin_button.png", -2, &SnapshotTeeth::removeSticker},
    };
    const Vec2 e = sprite_edit_sticker->getPosition();
    // The spacing is worked out on the first pass and reused, so button_add_scale must stay the
    // first entry; an entry ahead of it would be placed with spacing 0, at the panel's centre.
    float a = 0;
    for (const Edit& edit : edits) {
        Button* button = fileButton(edit.picture);
        button->setScale(s);
        if (edit.member == &button_add_scale) {
            // Shares the height left after five buttons of 94 and 70 of margin among the four
            // gaps. With s = 1, a panel of 700 and a button 94 high, g is (700 - 540) / 4 = 40 and
            // the spacing 134, so the centres lie at 268, 134, 0, -134 and -268.
            const float g = (panel.height * s - (70 * s + 5 * 94 * s)) / 4;
            a = g + button->getContentSize().height * button->getScale();
        }
        button->setPosition(Vec2(e.x, e.y + a * static_cast<float>(edit.steps)));
        button->setVisible(false);
        // The table is local to this function, so the listener must keep its own copy of the
        // method pointer rather than a reference to the entry.
        auto action = edit.action;
        onPress(button, [this, action] { (this->*action)(); });
        addChild(button, kToolZ);
        *edit.member = button;
        edit_buttons_.push_back(button);
    }
}

// Builds everything the photo view needs once and keeps it out of sight; snapShot and
// actionCloseSnapShot then only switch it on and off. The three decorations belong to the
// photographed picture, while the pieces at kPhotoZ lie over the studio afterwards.
void SnapshotTeeth::createPopupScreenShot() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    sprite_teeth_left = Sprite::create("images/shakedevice/shake_teeth.png");
    sprite_teeth_left->setScale(0.6624f * s);
    sprite_teeth_left->setFlippedX(true);
    sprite_teeth_left->setRotation(-20);
    // Heights here are shares of the window, so they move with its height: 220 in a window 1334
    // high, 440 in one of 2668. The horizontal offsets follow the common scale instead.
    sprite_teeth_left->setPosition(window.width / 2 - 292 * s, window.height * 220 / 1334);
    sprite_teeth_right = Sprite::create("images/shakedevice/shake_teeth.png");
    sprite_teeth_right->setScale(0.6624f * s);
    sprite_teeth_right->setRotation(7);
    sprite_teeth_right->setPosition(window.width / 2 + 283 * s, window.height * 120 / 1334);
    sprite_logo = Sprite::create("images/logo_game.png");
    sprite_logo->setScale(s);
    sprite_logo->setRotation(-13);
    sprite_logo->setPosition(window.width / 2, window.height * 177 / 1334);
    for (Sprite* decoration : {sprite_teeth_left, sprite_teeth_right, sprite_logo}) {
        decoration->setVisible(false);
        addChild(decoration, kToolZ);
    }

    sprite_opacity_bg = Sprite::create("images/opacity_bg.png");
    stretchOverWindow(sprite_opacity_bg);
    // Parked outside the lower left corner, not just hidden: the touch listener below tests the
    // dimmer's box, so its position decides whether studio touches are blocked. This must follow
    // stretchOverWindow, which centres it.
    sprite_opacity_bg->setPosition(-window.width / 2, -window.height / 2);
    addChild(sprite_opacity_bg, kPhotoZ);
    sprite_white_bg = Sprite::create("images/white_bg.png");
    const Size white = sprite_white_bg->getContentSize();
    if (white.width > 0 && white.height > 0) {
        // Slightly larger than the photo, so a white border shows around it. In a 750x1334 window
        // the white sheet is about 707x1257 and the photo, at 0.888, about 666x1185, which leaves
        // roughly 20 at the sides and 36 above and below.
        sprite_white_bg->setScaleX(0.9426f * window.width / white.width);
        sprite_white_bg->setScaleY(0.9426f * window.height / white.height);
    }
    sprite_white_bg->setPosition(window.width / 2, window.height / 2);
    sprite_white_bg->setVisible(false);
    addChild(sprite_white_bg, kPhotoZ);
    sprite_snapshot = Sprite::create(kPlaceholder);
    // A fixed factor is enough because snapShot gives this sprite a texture of the window's own
    // size.
    sprite_snapshot->setScale(0.888f);
    sprite_snapshot->setPosition(window.width / 2, window.height / 2);
    sprite_snapshot->setVisible(false);
    addChild(sprite_snapshot, kPhotoZ);

    const std::string close = "images/popupteethsticker/close_popup_button.png";
    button_close_snapshot = Button::create(close, close, close);
    button_close_snapshot->setScale(s);
    button_close_snapshot->setPosition(Vec2(window.width * 704 / 750, topRowY(button_close_snapshot)));
    onRelease(button_close_snapshot, [this] { closeSnapshot(); });
    button_share = Button::create("share_button.png", "", "", Widget::TextureResType::PLIST);
    button_share->setScale(s);
    button_share->setPosition(
        Vec2(window.width / 2 - (button_share->getContentSize().width / 2 + 50) * s, window.height * 63 / 1334));
    onRelease(button_share, [this] { shareSnapshot(); });
    button_save = fileButton("images/save_button.png");
    button_save->setScale(s);
    button_save->setPosition(
        Vec2(window.width / 2 + (button_save->getContentSize().width / 2 + 50) * s, button_share->getPositionY()));
    onRelease(button_save, [this] { saveSnapShot(); });
    for (Button* button : {button_close_snapshot, button_share, button_save}) {
        button->setVisible(false);
        addChild(button, kPhotoZ);
    }

    // While the dimmer covers the window it keeps touches from the studio.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // The box is in the coordinates of the dimmer's parent, which is this layer, so the touch
        // is converted to the layer's space before the test.
        return sprite_opacity_bg->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, sprite_opacity_bg);
}

void SnapshotTeeth::createNotices() {
    popup_net_work = PopupNetWork::create();
    popup_net_work->setVisible(false);
    addChild(popup_net_work, kNoticeZ);
    popup_fail_ads = PopupFailAds::create();
    popup_fail_ads->runAction(Hide::create());
    addChild(popup_fail_ads, kNoticeZ);
}

// --- painting ---

void SnapshotTeeth::listenToTouches() {
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) { onTouchesBegan(touches); };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) { onTouchesMoved(touches); };
    listener->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event*) { onTouchesEnded(touches); };
    // A cancelled touch ends the stroke like a lifted finger, so an interruption by the system
    // does not leave a stroke open.
    listener->onTouchesCancelled = [this](const std::vector<Touch*>& touches, Event*) { onTouchesEnded(touches); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

namespace {

// Only the first finger paints.
Touch* firstFinger(const std::vector<Touch*>& touches) {
    // Looks at the front touch alone: a list with ids 0 and 1 gives finger 0, a list that starts
    // with id 1 gives null, and so does an empty list.
    if (touches.empty() || touches.front()->getID() > 0) return nullptr;
    return touches.front();
}

}  // namespace

void SnapshotTeeth::onTouchesBegan(const std::vector<Touch*>& touches) {
    Touch* touch = firstFinger(touches);
    // Strokes live in the layer's coordinates, so the screen location is converted here and in the
    // move handler alike.
    if (touch && is_paint) strokes_.begin(convertToNodeSpace(touch->getLocation()));
}

void SnapshotTeeth::onTouchesMoved(const std::vector<Touch*>& touches) {
    Touch* touch = firstFinger(touches);
    if (touch && is_paint)
        strokes_.move(convertToNodeSpace(touch->getLocation()), convertToNodeSpace(touch->getPreviousLocation()));
}

void SnapshotTeeth::onTouchesEnded(const std::vector<Touch*>& touches) {
    Touch* touch = firstFinger(touches);
    if (touch && is_paint) strokes_.end();
}

// --- per frame ---

void SnapshotTeeth::onEnter() {
    AdsScene::onEnter();
    // Installed while the layer is on stage and taken out in onExit before the base class leaves,
    // the reverse of the order here.
    StudioStateProvider::install(this);
}

void SnapshotTeeth::onExit() {
    StudioStateProvider::uninstall(StudioStateProvider::kStudioName);
    AdsScene::onExit();
}

void SnapshotTeeth::update(float dt) {
    AdsScene::update(dt);
    // Pickers not made yet (the first half second) are skipped.
    ItemPickerPopup::serveUnlockFlag({popup_pencil, popup_sticker_paint, popup_item_for_char});
}

// --- tool states ---

void SnapshotTeeth::logEvent(const std::string& name) const { MivoManager::getInstance()->setLogEvent(name, "", ""); }

// Entering a tool needs enabled input, a finished start-up and stickers_ being free. The same test
// guards the sticker and accessory buttons, so the mode does not change while stickers_ is busy.
void SnapshotTeeth::startPaint() {
    if (!is_enable_touch || !is_ready || !stickers_.isFree()) return;
    logEvent("snapshot_start_paint_click");
    Lib::playSoundOne(kClick);
    hideToolForSticker();
    showToolForPaint();
    is_paint = true;
    is_sticker = false;
    // Leaves no sticker selected for editing once its edit buttons are gone; the other mode
    // changes and snapShot make the same call.
    stickers_.settleSelected();
}

void SnapshotTeeth::showPopupSticker() {
    if (!is_enable_touch || !is_ready || !stickers_.isFree()) return;
    logEvent("snapshot_popup_sticker_open");
    Lib::playSoundOne(kClick);
    if (popup_sticker_paint) {
        popup_sticker_paint->setVisible(true);
        // The scroll view is filled once, on the first opening; later openings just show the popup
        // again.
        if (!popup_sticker_paint->firstShown) {
            popup_sticker_paint->firstShown = true;
            popup_sticker_paint->initScrollView();
        }
    }
    // The mode and its tools switch even when the picker does not exist, since the popup is only
    // the way to choose a sticker.
    hideToolForPaint();
    showToolForSticker();
    is_paint = false;
    is_sticker = true;
    stickers_.settleSelected();
}

// Opens over paint mode and does not change the mode, so painting goes on with the chosen pencil
// after the popup closes.
void SnapshotTeeth::showPopupPencil() {
    if (!is_enable_touch) return;
    logEvent("snapshot_popup_pencil_open");
    Lib::playSoundOne(kClick);
    if (!popup_pencil) return;
    popup_pencil->setVisible(true);
    if (!popup_pencil->firstShown) {
        popup_pencil->firstShown = true;
        popup_pencil->initScrollView();
    }
}

void SnapshotTeeth::closePopupPencil() {
    if (!is_enable_touch) return;
    logEvent("snapshot_close_popup_pencil_click");
    Lib::playSoundOne(kClick);
    if (popup_pencil) popup_pencil->setVisible(false);
}

void SnapshotTeeth::closePopupStickerPaint() {
    if (!is_enable_touch) return;
    Lib::playSoundOne(kClick);
    if (popup_sticker_paint) popup_sticker_paint->setVisible(false);
}

void SnapshotTeeth::eraserRendertexture() {
    if (!is_enable_touch) return;
    logEvent("snapshot_eraser_rendertexture_click");
    Lib::playSoundOne(kClick);
    // Each press is one undo step in strokes_; the button does not switch to a rubbing-out mode.
    strokes_.undo();
}

void SnapshotTeeth::enableSnapShot() { is_enable_snapshot = true; }

void SnapshotTeeth::showToolForPaint() {
    button_pencil->setVisible(true);
    button_eraser->setVisible(true);
}

void SnapshotTeeth::hideToolForPaint() {
    button_pencil->setVisible(false);
    button_eraser->setVisible(false);
}

void SnapshotTeeth::showToolForSticker() {
    sprite_edit_sticker->setVisible(true);
    for (Button* button : edit_buttons_) button->setVisible(true);
}

void SnapshotTeeth::hideToolForSticker() {
    sprite_edit_sticker->setVisible(false);
    for (Button* button : edit_buttons_) button->setVisible(false);
}

// Brings back the main buttons only. The pencil, eraser and sticker editing buttons, which
// hideMainTool also hides, return when their tool is chosen again.
void SnapshotTeeth::showMainTool() {
    for (Node* node : std::initializer_list<Node*>{button_back, button_paint, button_camera, particle_camera,
                                                   button_item_char, button_sticker})
        node->setVisible(true);
}

void SnapshotTeeth::hideMainTool() {
    for (Node* node : std::initializer_list<Node*>{button_back, button_paint, button_camera, particle_camera,
                                                   button_item_char, button_sticker})
        node->setVisible(false);
    hideToolForPaint();
    hideToolForSticker();
}

// --- pencils and stickers ---

void SnapshotTeeth::pencil(int r, int g, int b) {
    // The casts keep the low eight bits, so components must be within 0 to 255: 255 stays 255, but
    // 256 would become 0.
    strokes_.setPencil(Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
    closePopupPencil();
}

// The name is the bare file name without folder or extension, and the picture must exist in the
// pattern folder. The colour is passed along with it.
void SnapshotTeeth::pencilParttern(int r, int g, int b, std::string name) {
    strokes_.setPatternPencil(Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)),
                              "images/pencilcolor/parttern/" + name + ".png");
    closePopupPencil();
}

// Placing the sticker does not depend on is_enable_touch; that flag only decides whether the click
// is heard and the picker closes. The edit buttons are shown first so the new sticker can be
// adjusted straight away.
void SnapshotTeeth::sticker(std::string name) {
    string_sticker = name;
    showToolForSticker();
    if (is_enable_touch) {
        Lib::playSoundOne(kClick);
        if (popup_sticker_paint) popup_sticker_paint->setVisible(false);
    }
    stickers_.place(name);
}

// This and the next four handlers share one shape: ignore the press while input is locked, log,
// click, then hand the change to stickers_, which decides what it applies to.
void SnapshotTeeth::addScaleSticker() {
    if (!is_enable_touch) return;
    logEvent("snapshot_increase_scale_btn_click");
    Lib::playSoundOne(kClick);
    stickers_.addScale();
}

void SnapshotTeeth::reduceScaleSticker() {
    if (!is_enable_touch) return;
    logEvent("snapshot_reduce_scale_btn_click");
    Lib::playSoundOne(kClick);
    stickers_.reduceScale();
}

void SnapshotTeeth::rotateLeftSticker() {
    if (!is_enable_touch) return;
    logEvent("snapshot_rotate_left_btn_click");
    Lib::playSoundOne(kClick);
    stickers_.rotateLeft();
}

void SnapshotTeeth::rotateRightSticker() {
    if (!is_enable_touch) return;
    logEvent("snapshot_rotate_right_btn_click");
    Lib::playSoundOne(kClick);
    stickers_.rotateRight();
}

void SnapshotTeeth::removeSticker() {
    if (!is_enable_touch) return;
    logEvent("snapshot_remove_sticker_btn_click");
    Lib::playSoundOne(kClick);
    stickers_.remove();
}

void SnapshotTeeth::showPopupNetWork() {
    if (popup_net_work) popup_net_work->setVisible(true);
}

void SnapshotTeeth::showPopupFailAds() {
    if (popup_fail_ads) popup_fail_ads->setVisible(true);
}

// --- accessories ---

void SnapshotTeeth::showPopupItemChar() {
    if (!is_enable_touch || !is_ready || !stickers_.isFree()) return;
    logEvent("snapshot_popup_item_char_open");
    // Accessories are neither painting nor sticker work, so both modes end here and touches on the
    // patient do nothing until a tool is chosen again.
    is_paint = false;
    is_sticker = false;
    Lib::playSoundOne(kClick);
    hideToolForPaint();
    hideToolForSticker();
    if (popup_item_for_char) {
        popup_item_for_char->setVisible(true);
        if (!popup_item_for_char->firstShown) {
            popup_item_for_char->firstShown = true;
            popup_item_for_char->initScrollView();
        }
    }
    stickers_.settleSelected();
}

void SnapshotTeeth::closePopupItemForChar() {
    if (!is_enable_touch) return;
    logEvent("SnapshotTeeth_close_popup_item_for_char_click");
    Lib::playSoundOne(kClick);
    if (popup_item_for_char) popup_item_for_char->setVisible(false);
}

// Undoes what an earlier choice may have left behind: wearItem can have moved the sprite to
// another depth, and removeItemGlass can have faded it out.
void SnapshotTeeth::setItemGlassForChar(std::string name) {
    sprite_item_glass->setTexture("images/itemforchar/big/" + name + ".png");
    sprite_item_glass->setLocalZOrder(kGlassesZ);
    // A fade still running would go on lowering the opacity of the new glasses, so it is stopped
    // before the opacity is restored.
    sprite_item_glass->stopAllActions();
    sprite_item_glass->setOpacity(255);
    sprite_item_glass->setVisible(true);
}

void SnapshotTeeth::setItemHatForChar(std::string name) {
    sprite_item_hat->setTexture("images/itemforchar/big/" + name + ".png");
    sprite_item_hat->setLocalZOrder(kHatZ);
    // As with the glasses, a fade started by removeItemHat must stop before the hat is made opaque
    // again.
    sprite_item_hat->stopAllActions();
    sprite_item_hat->setOpacity(255);
    sprite_item_hat->setVisible(true);
}

// Puts on one accessory: picks the sprite by kind, loads the picture, then sets place and depth.
// The height is measured from the mouth for both kinds; the horizontal rule comes from the table
// entry.
void SnapshotTeeth::wearItem(const AccessoryPlace& place) {
    const float s = Lib::scale_of_sprite;
    const Vec2 mouth = face_.getMouth()->getPosition();
    string_item_char = place.name;
    Sprite* worn = place.glasses ? sprite_item_glass : sprite_item_hat;
    if (place.glasses)
        setItemGlassForChar(place.name);
    else
        setItemHatForChar(place.name);
    // The window's centre is the default, and the two rules below change it. With a window 750
    // wide, the mouth at x 370, dx 10 and s 2, FromMouth gives 370 + 20 = 390 and CentrePixels
    // gives 375 + 10 = 385, since there dx is not scaled.
    float x = Lib::window_object.width / 2;
    if (place.x_rule == AccessoryPlace::X::FromMouth) x = mouth.x + place.dx * s;
    if (place.x_rule == AccessoryPlace::X::CentrePixels) x += place.dx;
    worn->setPosition(x, mouth.y + place.dy * s);
    // Zero means the normal depth. This has to come after setItemGlassForChar, which resets the
    // depth to kGlassesZ and would overwrite the special value.
    if (place.glasses_z != 0) worn->setLocalZOrder(place.glasses_z);
    closePopupItemForChar();
}

// The first entry with this name wins. An unknown name is logged and changes nothing, so the
// accessory popup stays open and the patient keeps what was worn.
void SnapshotTeeth::wearItemNamed(const std::string& name) {
    for (const AccessoryPlace& place : LIST_ACCESSORY_PLACE)
        if (place.name == name) return wearItem(place);
    log("SnapshotTeeth: no accessory named %s", name.c_str());
}

// item1 to item21 are handlers without parameters, one for each accessory; each name must match an
// entry in LIST_ACCESSORY_PLACE exactly.
void SnapshotTeeth::item1() { wearItemNamed("item1"); }
void SnapshotTeeth::item2() { wearItemNamed("item2"); }
void SnapshotTeeth::item3() { wearItemNamed("item3"); }
void SnapshotTeeth::item4() { wearItemNamed("item4"); }
void SnapshotTeeth::item5() { wearItemNamed("item5"); }
void SnapshotTeeth::item6() { wearItemNamed("item6"); }
void SnapshotTeeth::item7() { wearItemNamed("item7"); }
void SnapshotTeeth::item8() { wearItemNamed("item8"); }
void SnapshotTeeth::item9() { wearItemNamed("item9"); }
void SnapshotTeeth::item10() { wearItemNamed("item10"); }
void SnapshotTeeth::item11() { wearItemNamed("item11"); }
void SnapshotTeeth::item12() { wearItemNamed("item12"); }
void SnapshotTeeth::item13() { wearItemNamed("item13"); }
void SnapshotTeeth::item14() { wearItemNamed("item14"); }
void SnapshotTeeth::item15() { wearItemNamed("item15"); }
void SnapshotTeeth::item16() { wearItemNamed("item16"); }
void SnapshotTeeth::item17() { wearItemNamed("item17"); }
void SnapshotTeeth::item18() { wearItemNamed("item18"); }
void SnapshotTeeth::item19() { wearItemNamed("item19"); }
void SnapshotTeeth::item20() { wearItemNamed("item20"); }
void SnapshotTeeth::item21() { wearItemNamed("item21"); }

void SnapshotTeeth::removeItemGlass() {
    // The sprite stays in the layer with its opacity at 0 after the fade, ready for
    // setItemGlassForChar to show it again.
    sprite_item_glass->runAction(FadeOut::create(kRemoveFadeSeconds));
    closePopupItemForChar();
}

void SnapshotTeeth::removeItemHat() {
    sprite_item_hat->runAction(FadeOut::create(kRemoveFadeSeconds));
    closePopupItemForChar();
}

// --- the photo ---

void SnapshotTeeth::snapShot() {
    // A visible back table means a photo is already open, so a second press cannot capture the
    // photo view itself.
    if (sprite_table_back->isVisible() || !is_enable_touch || !stickers_.isFree()) return;
    // Settled before the capture, so the photo shows the sticker in its final state and not as
    // selected.
    stickers_.settleSelected();
    logEvent("snapshot_snapshot_btn_click");
    if (!is_enable_snapshot) return;
    Lib::playSoundOne("sounds/snap_shot.mp3");
    // From here to the decorations the studio is dressed for the picture. All of it must happen
    // before the scene is visited, because the capture shows whatever is visible at that moment.
    button_next->setVisible(false);
    hideMainTool();
    sprite_table->setVisible(false);
    sprite_table_back->setVisible(true);
    for (Sprite* decoration : {sprite_teeth_left, sprite_teeth_right, sprite_logo}) decoration->setVisible(true);

    const Size window = Lib::window_object;
    render_texture_snapshot = RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (render_texture_snapshot) {
        render_texture_snapshot->begin();
        // Visits the whole running scene, not just this layer. The photo, its white sheet and its
        // buttons are still hidden and the dimmer is still parked, so none of them ends up in the
        // picture.
        if (Scene* running = Director::getInstance()->getRunningScene()) running->visit();
        render_texture_snapshot->end();
        // Reset before each write, so a failed one is not mistaken for the success of an earlier
        // photo; saveSnapShot relies on this flag.
        photo_written_ = false;
        render_texture_snapshot->saveToFile(std::string("/") + kPhotoFile, RenderTexture::Format::PNG, true,
                                            [this](RenderTexture*, const std::string&, bool written) {
                                                photo_written_ = written;
                                            });
        // The capture and the file (and whether it was written) are complete in this frame.
        CpuRenderer::getInstance()->render();
        // The engine's render texture holds its rows upright, so the photo is
        // shown as it is.
        sprite_snapshot->setTexture(render_texture_snapshot->getTexture());
        sprite_snapshot->setVisible(true);
    }
    for (Button* button : {button_close_snapshot, button_share, button_save}) button->setVisible(true);
    // Moving the dimmer over the window is what starts blocking the studio's touches. It is done
    // after the capture, or the picture would be darkened.
    sprite_opacity_bg->setPosition(window.width / 2, window.height / 2);
    sprite_opacity_bg->setVisible(true);
    sprite_white_bg->setVisible(true);
}

void SnapshotTeeth::closeSnapshot() {
    if (!is_enable_touch) return;
    // Locked until the delayed step has run, so a second press on close, or a press on a tool,
    // does nothing in between.
    is_enable_touch = false;
    logEvent("snapshot_close_snapshot_btn_click");
    Lib::playSoundOne(kClick);
    // The view is restored first and input is released after it, so the tools are visible again
    // before they react.
    sprite_timer->runAction(Sequence::create(DelayTime::create(kCloseSnapshotDelay), CallFunc::create([this] {
                                                 actionCloseSnapShot();
                                                 is_enable_touch = true;
                                             })));
}

// The reverse of snapShot, used by both closing and saving. Hiding the back table also clears the
// sign of an open photo, which lets the camera work again.
void SnapshotTeeth::actionCloseSnapShot() {
    const Size window = Lib::window_object;
    for (Node* node : std::initializer_list<Node*>{sprite_snapshot, sprite_table_back, button_close_snapshot, button_share,
                                                   button_save, sprite_teeth_left, sprite_teeth_right, sprite_logo,
                                                   sprite_opacity_bg, sprite_white_bg})
        node->setVisible(false);
    // Needed besides hiding it: the listener tests the box and not the visibility, so a dimmer
    // left in place would go on swallowing touches.
    sprite_opacity_bg->setPosition(-window.width / 2, -window.height / 2);
    button_next->setVisible(true);
    showMainTool();
    sprite_table->setVisible(true);
}

void SnapshotTeeth::saveSnapShot() {
    Lib::playSoundOne(kClick);
    logEvent("snapshot_save_btn_click");
    // Without a written file the copy would have no source, or would take an older picture of the
    // same name.
    if (!photo_written_) {
        log("SnapshotTeeth: the photo was not written, so there is nothing to copy; the photo stays open");
        return;
    }
    if (!MivoManager::getInstance()->saveToAlbum(kPhotoFile, kAlbumName)) {
        log("SnapshotTeeth: the album copy was not made (a share or save just before); the photo stays open");
        return;
    }
    // Reached only after a successful copy, and the photo closes at once, without the delay of
    // closeSnapshot. In both failure cases the player can try again or close it by hand.
    actionCloseSnapShot();
}

void SnapshotTeeth::shareSnapshot() {
    // Shares the short link from the settings, not the photo file, and leaves the photo open.
    MivoManager::getInstance()->shareSocial(GameSettings::get(GameSettings::kAndroidShortLink));
}

// --- roads out ---

void SnapshotTeeth::onAdmobInterstitialEvent(EventCustom*) {
    // Continues what the next button began. The event's content is not looked at, and the delay
    // runs on the layer, so it ends with the layer.
    runAction(Sequence::create(DelayTime::create(kNextDelay), CallFunc::create([this] { nextStage(); })));
}

// A finished achievement leads to the congratulation popup first, and showPopupCollection later
// removes it and opens the album; otherwise the album opens directly.
void SnapshotTeeth::nextStage() {
    if (!is_enable_touch) return;
    // Not released again in this method, so the studio's tools stay inert beneath the popups and a
    // second event does not open another popup.
    is_enable_touch = false;
    Lib::playSoundOne(kClick);
    if (Lib::is_done_achivement) {
        popup_congratulation = PopupCongratulation::create();
        Lib::playSoundOne("sounds/gift.mp3");
        if (popup_congratulation) addChild(popup_congratulation, kPopupZ);
        return;
    }
    showAlbumAt(Lib::index_of_char);
}

// Shows the album and moves both the page and the navigator marker to the given page. The album is
// made visible before the page is checked, so a wrong page still opens it, at the page it was on.
void SnapshotTeeth::showAlbumAt(int page) {
    if (!popup_collection) return;
    popup_collection->setVisible(true);
    popup_collection->setLocalZOrder(kPopupZ);
    // Valid pages run from 0 to the number of navigators minus one: with 12 navigators, -1 and 12
    // are logged and refused. The check also protects the index below.
    if (page < 0 || page >= static_cast<int>(popup_collection->list_navigator.size())) {
        log("SnapshotTeeth: %d is not an album page", page);
        return;
    }
    popup_collection->scrollToPage(page);
    popup_collection->navigator_active->setPosition(
        popup_collection->list_navigator[static_cast<size_t>(page)]->getPosition());
}

void SnapshotTeeth::showPopupCollection() {
    if (popup_congratulation) {
        popup_congratulation->setVisible(false);
        popup_congratulation->removeFromParentAndCleanup(true);
        // Removing the popup gives up the layer's hold on it, so the pointer is cleared and a
        // second call skips this block.
        popup_congratulation = nullptr;
    }
    if (!popup_collection) return;
    popup_collection->setVisible(true);
    popup_collection->setLocalZOrder(kPopupZ);
    // The sticker celebration is made only after a finished achievement, on an album that is
    // already visible.
    if (Lib::is_done_achivement) popup_collection->createCongratulationSticker();
    showAlbumAt(Lib::index_of_char);
}

// Closing the album leads on to the board and not back to the studio. If either popup is missing,
// nothing is switched.
void SnapshotTeeth::closePopupCollection() {
    logEvent("SnapshotTeeth_close_popup_colection_click");
    if (!popup_collection || !popup_achivement) return;
    popup_collection->setVisible(false);
    popup_achivement->setVisible(true);
    popup_achivement->setLocalZOrder(kPopupZ);
    // The board shows several characters per page, so the album page is divided and rounded down:
    // with 4 per page, album page 5 opens board page 1.
    const long page = popup_collection->page_view->getCurrentPageIndex();
    popup_achivement->scrollToPage(static_cast<int>(page / PopupAchivement::kCharactersPerPage));
}

void SnapshotTeeth::closePopupAchivement() {
    logEvent("snapshot_close_popup_achivement_sticker_click");
    Lib::playSoundOne(kClick);
    // Closing the board ends the visit: the scenes stacked above the root go, and the root is
    // replaced by the character choice.
    SceneRouter::popToRootThenReplace(SceneId::ChooseChar, SceneTransition::tileFade(kBoardFadeSeconds));
}

void SnapshotTeeth::goToAchivementChar(const std::string& name) {
    logEvent("snapshot_go_to_achivement_click");
    if (popup_achivement) popup_achivement->setVisible(false);
    // The position in LIST_CHARACTER is used as the album page, so both must keep the same order;
    // an index outside the album is caught in showAlbumAt.
    showAlbumAt(Lib::returnIndexString(LIST_CHARACTER, name));
}

void SnapshotTeeth::backToPaint() {
    if (!is_enable_touch) return;
    logEvent("snapshot_back_to_paint_btn_click");
    // Locked before the pop and not released here, so a second quick press cannot pop another
    // scene.
    is_enable_touch = false;
    Lib::playSoundOne(kClick);
    // Both values are set before the pop, so they are in place by the time the paint scene is on
    // stage again.
    Lib::id_scene = SceneId::PaintTeeth;
    Lib::check_enable_sound_bg = true;
    SceneRouter::pop();
}
