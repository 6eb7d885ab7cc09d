#pragma once

#include <string>

#include "ui/Widget.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "core/scene/Sprite.h"

namespace engine {

// One picture of a widget (a button state, an image, a radio-button part): a
// sprite child of the widget that shows a file or a sheet frame, or nothing
// when no name is given. A name that cannot be found still counts as loaded
// and shows the empty 0 x 0 picture (the texture cache logs it).
class WidgetPicture {
public:
    // Makes the sprite and adds it to the owner at the given z.
    void attach(Node* owner, int localZOrder);
    // An empty name unloads the picture.
    void load(const std::string& name, Widget::TextureResType type);

    bool isLoaded() const { return loaded_; }
    const std::string& getName() const { return name_; }
    Widget::TextureResType getType() const { return type_; }
    // The picture's own size; zero when nothing is loaded.
    Size getSize() const;
    Sprite* getSprite() const { return sprite_.get(); }

    // Centres the picture in a box of the given size, stretched to fill it
    // when asked; extraScale multiplies the result (the pressed zoom).
    void fit(const Size& box, bool stretch, float extraScale = 1);
    void setShown(bool shown);
    void setFlipped(bool flippedX, bool flippedY);

private:
    RefPtr<Sprite> sprite_;
    std::string name_;
    Widget::TextureResType type_ = Widget::TextureResType::LOCAL;
    bool loaded_ = false;
};

}  // namespace engine
