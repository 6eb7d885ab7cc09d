/*
 * Takes a picture of the parent scene, shows it on a white card and puts a copy in the photo
 * album. build() sets up the shade, the card and the two buttons; the picture itself comes with
 * actionSnapshot(), which can run again and then replaces the earlier preview. The captured image
 * becomes a texture that feeds both the preview and a second save through a render target.
 * photo_path_ is both the file's path and the texture's cache key, so the two have to change
 * together.
 */
#include "frontend/PopupScreenShot.h"

#include <memory>

#include "base/Log.h"
#include "core/scene/Sprite.h"
#include "frontend/StageSceneDispatch.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "render/CpuRenderer.h"
#include "render/RenderTexture.h"
#include "render/SceneCapture.h"
#include "services/DesignSize.h"
#include "services/GameSettings.h"
#include "services/Lib.h"
#include "services/MivoManager.h"
#include "services/PopupShade.h"
#include "ui/Button.h"

using namespace engine;

const char* const PopupScreenShot::kPhotoFile = "duzorav.jpg";
const char* const PopupScreenShot::kAlbumName = "MivoDuzorav";

namespace {

const char* const kWhiteCard = "images/white_bg.png";
const char* const kCloseButton = "images/popupteethsticker/close_popup_button.png";
const char* const kShareFrame = "share_button.png";
const float kCardShare = 0.9426f;
const float kPreviewScale = 0.888f;
const int kButtonZ = 10;
const int kPreviewZ = 1;

}  // namespace

bool PopupScreenShot::init() {
    if (!Layer::init()) return false;
    build();
    return true;
}

PopupScreenShot::~PopupScreenShot() = default;

void PopupScreenShot::build() {
    manager_ = MivoManager::getInstance();
    dimmer_ = PopupShade::addTo(this);
    addWhiteCard();
    addCloseButton();
    addShareButton();
}

// No tap handler is passed along, so a tap beside the card is left without an action and closing
// is up to the close button.
void PopupScreenShot::touchForBackGround() { PopupShade::claimTouches(dimmer_, this); }

void PopupScreenShot::addWhiteCard() {
    const Size window = Lib::window_object;
    white_card_ = Sprite::create(kWhiteCard);
    const Size picture = white_card_->getContentSize();
    // Width and height are scaled apart, so the card fills the same share of the window on both
    // axes even if the picture is stretched: a 500 wide picture in a 1000 wide window gets 1.8852.
    // An empty picture would mean a division by zero and keeps its scale.
    if (picture.width > 0 && picture.height > 0)
        white_card_->setScale(kCardShare * window.width / picture.width, kCardShare * window.height / picture.height);
    white_card_->setPosition(window.width / 2, window.height / 2);
    addChild(white_card_, 0);
}

void PopupScreenShot::addCloseButton() {
    const float s = Lib::scale_of_sprite;
    const Size window = Lib::window_object;
    close_button_ = Button::create(kCloseButton, kCloseButton, kCloseButton);
    close_button_->setScale(s);
    const float height = close_button_->getNormalTextureSize().height;
    // Measured down from the top edge: with a height of 80, a scale of 1 and an ads_height of 50
    // the centre is 100 below the top, so the button's upper edge clears the reserved strip by 10.
    close_button_->setPosition(Vec2(DesignSize::x(704),
                                    window.height - ((height * 0.5f + 10) * s + Lib::ads_height)));
    close_button_->addClickEventListener([this](Ref*) { closeSnapshot(); });
    addChild(close_button_, kButtonZ);
}

void PopupScreenShot::addShareButton() {
    const Size window = Lib::window_object;
    // PLIST makes the name a sprite-sheet frame and not the path of a picture file.
    share_button_ = Button::create(kShareFrame, "", "", Widget::TextureResType::PLIST);
    share_button_->setScale(Lib::scale_of_sprite);
    share_button_->setPosition(Vec2(window.width * 0.5f, DesignSize::y(63)));
    share_button_->addClickEventListener([this](Ref*) { shareSnapshot(); });
    addChild(share_button_, kButtonZ);
}

void PopupScreenShot::actionSnapshot() {
    log("actionSnapshot");
    // The writable path ends in '/': the photo sits right in it.
    photo_path_ = FileUtils::getInstance()->getWritablePath() + kPhotoFile;
    // A texture cached from an earlier capture would win over this one.
    TextureCache::getInstance()->removeTextureForKey(photo_path_);
    if (getChildByTag(preview_tag_)) removeChildByTag(preview_tag_, true);
    // The sprite it pointed to has just been removed, and a failed capture would leave the pointer
    // without a successor.
    preview_ = nullptr;

    Image* image = SceneCapture::captureNode(getParent(), 1);
    bool written = false;
    if (!image) {
        log("PopupScreenShot: nothing to capture");
    } else {
        Texture2D* texture = TextureCache::getInstance()->addImage(image, photo_path_);
        showPreview(texture);
        written = image->saveToFile(photo_path_, true);
        image->release();
        // The call stands left of the || on purpose to be kept: the other way round, a successful
        // first save would skip the render target. The image can be released before it because
        // this step works from the texture.
        written = saveThroughRenderTarget(texture) || written;
    }
    // Each write replaces the file whole, so either one leaves a photo.
    if (!written) {
        log("PopupScreenShot: the photo %s was not written; no album copy", photo_path_.c_str());
        return;
    }
    manager_->saveToAlbum(kPhotoFile, kAlbumName);
}

void PopupScreenShot::showPreview(Texture2D* texture) {
    if (!texture) return;
    const Size window = Lib::window_object;
    preview_ = Sprite::createWithTexture(texture);
    preview_->setScale(kPreviewScale);
    preview_->setPosition(window.width / 2, window.height / 2);
    addChild(preview_, kPreviewZ, preview_tag_);
}

bool PopupScreenShot::saveThroughRenderTarget(Texture2D* texture) {
    if (!texture) return false;
    const Size window = Lib::window_object;
    Sprite* copy = Sprite::createWithTexture(texture);
    copy->setPosition(window.width / 2, window.height / 2);
    RenderTexture* target =
        RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!target) return false;
    target->begin();
    copy->visit();
    target->end();
    // The flag is shared with the callback and not a plain local, because the callback belongs to
    // a queued command and must not depend on this function still being on the stack.
    auto written = std::make_shared<bool>(false);
    target->saveToFile(std::string("/") + kPhotoFile, RenderTexture::Format::JPEG, true,
                       [written](RenderTexture*, const std::string&, bool ok) { *written = ok; });
    // The save is a queued render command: run it now, so the file is whole
    // (and its outcome known) before the album asks for it.
    CpuRenderer::getInstance()->render();
    if (*written) log("screen captured--------------Saved");
    return *written;
}

void PopupScreenShot::closeSnapshot() {
    manager_->setLogEvent("PopupScreenShot_close_btn_click", "", "");
    setVisible(false);
    // The popup is hidden first, then the parent stage gets its own closeSnapshot() hook to carry
    // on from there.
    StageSceneDispatch::call(getParent(), [](StageSceneHooks& scene) { scene.closeSnapshot(); });
}

// What is handed over is the short link from the settings, not the path of the photo.
void PopupScreenShot::shareSnapshot() { manager_->shareSocial(GameSettings::get(GameSettings::kAndroidShortLink)); }
