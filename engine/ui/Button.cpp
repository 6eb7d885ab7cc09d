/*
 * Draws a push button by keeping three pictures attached and showing one of them, chosen from the
 * widget's bright and highlighted state. Setters store their value and then call updatePictures(),
 * which works out visibility, flipping, fit and title position again from the stored state. Size
 * and press changes reported by Widget end in the same call. The title label is made only when a
 * title setter first needs it.
 */
#include "ui/Button.h"

#include "base/Create.h"
#include "core/scene/Sprite.h"

namespace engine {

namespace {
constexpr int kPictureZ = -2;
// Above the pictures at -2, yet still below children added at z 0.
constexpr int kTitleZ = -1;
}  // namespace

Button* Button::create() { return create("", "", "", TextureResType::LOCAL); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return finishCreate(new (std::nothrow) Button(), [&](Button* button) {
        // init() attaches the three pictures, so it runs before any texture is loaded into them.
        if (!button->init()) return false;
        button->loadTextures(normal, pressed, disabled, type);
        return true;
    });
}

bool Button::init() {
    if (!Widget::init()) return false;
    normal_.attach(this, kPictureZ);
    pressed_.attach(this, kPictureZ);
    disabled_.attach(this, kPictureZ);
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_.load(name, type);
    // Only the normal picture sets the button's size. The size is adapted before updatePictures(),
    // which fits all three pictures to it.
    adaptToNormalPicture();
    updatePictures();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_.load(name, type);
    updatePictures();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_.load(name, type);
    updatePictures();
}

void Button::adaptToNormalPicture() {
    if (isIgnoreContentAdaptWithSize()) Widget::setContentSize(normal_.getSize());
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    // The base flag is set first because adaptToNormalPicture() reads it. Passing false leaves the
    // current content size as it is.
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptToNormalPicture();
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    updatePictures();
}

void Button::setZoomScale(float scale) {
    zoomScale_ = scale;
    updatePictures();
}

void Button::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updatePictures();
}

void Button::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updatePictures();
}

// --- title ---

Label* Button::titleLabel() {
    // Going through setTitleLabel() stores the label, adds it as a child and centres it in one
    // step.
    if (!title_) setTitleLabel(Label::createWithTTF("", titleFontName_, titleFontSize_));
    return title_.get();
}

void Button::setTitleLabel(Label* label) {
    // The old label leaves the button before title_ lets go of it. Passing nullptr just clears the
    // title, and the next title setter makes a new label.
    if (title_) title_->removeFromParent();
    title_ = label;
    if (label) addChild(label, kTitleZ);
    updatePictures();
}

void Button::setTitleText(const std::string& text) {
    titleLabel()->setString(text);
    updatePictures();
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : ""; }

void Button::setTitleFontName(const std::string& fontName) {
    titleFontName_ = fontName;
    applyTitleFont();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    applyTitleFont();
}

void Button::applyTitleFont() {
    Label* label = titleLabel();
    const std::string& name = titleFontName_;
    // The length test comes first because size() - 4 would wrap around for names under four
    // characters. "score.fnt" has 9, so the comparison starts at 5. Case matters: "score.FNT"
    // counts as TrueType.
    const bool bitmap = name.size() >= 4 && name.compare(name.size() - 4, 4, ".fnt") == 0;
    if (bitmap) label->setBMFontFilePath(name, Vec2::ZERO, titleFontSize_);
    else label->setTTFFont(name, titleFontSize_);
}

void Button::setTitleColor(const Color3B& color) {
    // Color3B has no alpha, so the label's current one is carried over. titleLabel() also
    // guarantees that title_ is set for the next line.
    const uint8_t alpha = titleLabel()->getTextColor().a;
    title_->setTextColor(Color4B(color, alpha));
}

Color3B Button::getTitleColor() const {
    if (!title_) return Color3B::WHITE;
    const Color4B& color = title_->getTextColor();
    return Color3B(color.r, color.g, color.b);
}

void Button::setTitleAlignment(TextHAlignment alignment) { titleLabel()->setHorizontalAlignment(alignment); }

void Button::onPressStateChanged() { updatePictures(); }

void Button::onSizeChanged() { updatePictures(); }

WidgetPicture& Button::shownPicture() {
    // Not being bright wins over being highlighted: a disabled button without a disabled picture
    // shows the normal one, even while highlighted.
    if (!isBright()) return disabled_.isLoaded() ? disabled_ : normal_;
    if (isHighlighted()) return pressed_.isLoaded() ? pressed_ : normal_;
    return normal_;
}

void Button::updatePictures() {
    WidgetPicture& shown = shownPicture();
    const bool zoomed = pressedActionEnabled_ && isHighlighted() && isBright();
    const bool stretch = !isIgnoreContentAdaptWithSize();
    for (WidgetPicture* picture : {&normal_, &pressed_, &disabled_}) {
        picture->setShown(picture == &shown);
        picture->setFlipped(flippedX_, flippedY_);
        // Only the shown picture is zoomed: with the default zoom scale of 0.1 it gets 1.1, the
        // others 1.
        picture->fit(getContentSize(), stretch, picture == &shown && zoomed ? 1 + zoomScale_ : 1);
    }
    if (title_) title_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

}  // namespace engine
