#pragma once

#include <string>

#include "ui/Widget.h"
#include "ui/WidgetPicture.h"

namespace engine {

// A picture widget. Its content size is the picture's, unless
// ignoreContentAdaptWithSize(false), which stretches the picture to the size
// set. Scale-9 images are drawn stretched as a whole (the cap insets are
// kept but not used). Touch is off from the start.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    std::string getClassName() const override { return "ImageView"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return picture_.getName(); }
    Sprite* getRenderer() const { return picture_.getSprite(); }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);

    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    ImageView() = default;
    void onSizeChanged() override;

private:
    void adaptToPicture();
    void updatePicture();

    WidgetPicture picture_;
    bool scale9_ = false;
    Rect capInsets_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
