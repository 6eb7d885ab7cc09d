/*
 * Keeps five pictures attached to one widget and works out which background and which cross are
 * visible. The texture loaders, the selection setter and the press and size hooks end in
 * updatePictures, which derives the choice afresh from the current flags, so there is no separate
 * display state to keep in step. A finished tap goes through onTouchEnded, which selects the
 * button first and then calls the single listener. The factory runs init before it loads textures,
 * so the pictures are already attached by then.
 */
#include "ui/RadioButton.h"

#include "base/Create.h"

namespace engine {

namespace {
constexpr int kBackgroundZ = -2;
constexpr int kCrossZ = -1;
}  // namespace

RadioButton* RadioButton::create() { return create("", "", TextureResType::LOCAL); }

RadioButton* RadioButton::create(const std::string& background, const std::string& cross, TextureResType type) {
    return finishCreate(new (std::nothrow) RadioButton(), [&](RadioButton* button) {
        if (!button->init()) return false;
        button->loadTextures(background, "", cross, "", "", type);
        return true;
    });
}

bool RadioButton::init() {
    if (!Widget::init()) return false;
    for (WidgetPicture* picture : {&background_, &backgroundSelected_, &backgroundDisabled_}) {
        picture->attach(this, kBackgroundZ);
    }
    cross_.attach(this, kCrossZ);
    crossDisabled_.attach(this, kCrossZ);
    setTouchEnabled(true);
    return true;
}

void RadioButton::loadTextures(const std::string& background, const std::string& backgroundSelected,
                               const std::string& cross, const std::string& backgroundDisabled,
                               const std::string& crossDisabled, TextureResType type) {
    loadTextureBackGround(background, type);
    loadTextureBackGroundSelected(backgroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backgroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

void RadioButton::loadTextureBackGround(const std::string& name, TextureResType type) {
    background_.load(name, type);
    // The size is adapted before the pictures are refreshed, so that they are fitted to the new
    // background's size. The other loaders leave the content size alone.
    adaptToBackground();
    updatePictures();
}

void RadioButton::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    backgroundSelected_.load(name, type);
    updatePictures();
}

void RadioButton::loadTextureFrontCross(const std::string& name, TextureResType type) {
    cross_.load(name, type);
    updatePictures();
}

void RadioButton::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    backgroundDisabled_.load(name, type);
    updatePictures();
}

void RadioButton::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    crossDisabled_.load(name, type);
    updatePictures();
}

void RadioButton::adaptToBackground() {
    if (isIgnoreContentAdaptWithSize()) Widget::setContentSize(background_.getSize());
}

void RadioButton::setSelected(bool selected) {
    selected_ = selected;
    updatePictures();
}

void RadioButton::onTouchEnded(Touch* touch, Event* event) {
    // The highlight is read before the base handler runs, so the decision does not depend on what
    // that handler does to the press state.
    const bool tapped = isHighlighted();
    Widget::onTouchEnded(touch, event);
    if (!tapped || selected_) return;
    setSelected(true);
    if (!eventCallback_) return;
    keepAliveForFrame();
    // The listener is called through a copy, so it may replace itself with addEventListener while
    // it runs without destroying the function being executed.
    EventCallback callback = eventCallback_;
    callback(this, EventType::SELECTED);
}

void RadioButton::onPressStateChanged() { updatePictures(); }

void RadioButton::onSizeChanged() { updatePictures(); }

// A state picture counts only if it is loaded; otherwise the choice falls through. A disabled
// button without a disabled background still shows the pressed one while highlighted, and the
// normal one if not. The cross has no pressed variant.
void RadioButton::updatePictures() {
    const bool disabled = !isBright();
    WidgetPicture* back = &background_;
    if (disabled && backgroundDisabled_.isLoaded()) back = &backgroundDisabled_;
    else if (isHighlighted() && backgroundSelected_.isLoaded()) back = &backgroundSelected_;
    WidgetPicture* front = disabled && crossDisabled_.isLoaded() ? &crossDisabled_ : &cross_;
    const bool stretch = !isIgnoreContentAdaptWithSize();
    for (WidgetPicture* picture : {&background_, &backgroundSelected_, &backgroundDisabled_}) {
        picture->setShown(picture == back);
        picture->fit(getContentSize(), stretch);
    }
    for (WidgetPicture* picture : {&cross_, &crossDisabled_}) {
        // Both crosses are hidden while the button is unselected, whichever of them was chosen
        // above.
        picture->setShown(selected_ && picture == front);
        picture->fit(getContentSize(), stretch);
    }
}

}  // namespace engine
