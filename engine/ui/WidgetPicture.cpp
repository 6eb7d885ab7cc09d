/*
 * Manages one sprite that a widget shows for a state or an image. attach must come first, since
 * without a sprite load only records the name and type. After a load the owner calls fit and
 * setShown again, because load changes neither scale nor visibility.
 */
#include "ui/WidgetPicture.h"

#include "core/scene/Sprite.h"

namespace engine {

void WidgetPicture::attach(Node* owner, int localZOrder) {
    sprite_ = Sprite::create();
    sprite_->setVisible(false);
    owner->addChild(sprite_.get(), localZOrder);
}

void WidgetPicture::load(const std::string& name, Widget::TextureResType type) {
    name_ = name;
    type_ = type;
    loaded_ = !name.empty();
    if (!sprite_ || !loaded_) return;
    if (type == Widget::TextureResType::PLIST) sprite_->setSpriteFrame(name);
    else sprite_->setTexture(name);
}

Size WidgetPicture::getSize() const { return loaded_ && sprite_ ? sprite_->getContentSize() : Size(); }

void WidgetPicture::fit(const Size& box, bool stretch, float extraScale) {
    if (!sprite_) return;
    sprite_->setPosition(box.width / 2, box.height / 2);
    const Size own = getSize();
    float sx = 1, sy = 1;
    // A zero-sized picture keeps scale 1, which avoids a division by zero. A 100 x 60 picture in a
    // 200 x 30 box gets scales 2 and 0.5.
    if (stretch && own.width > 0 && own.height > 0) {
        sx = box.width / own.width;
        sy = box.height / own.height;
    }
    sprite_->setScale(sx * extraScale, sy * extraScale);
}

void WidgetPicture::setShown(bool shown) {
    // An unloaded picture stays hidden even when asked to show, as its sprite may still hold the
    // previous texture.
    if (sprite_) sprite_->setVisible(shown && loaded_);
}

void WidgetPicture::setFlipped(bool flippedX, bool flippedY) {
    if (!sprite_) return;
    sprite_->setFlippedX(flippedX);
    sprite_->setFlippedY(flippedY);
}

}  // namespace engine
