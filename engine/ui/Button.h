#pragma once

#include <string>

#include "ui/Widget.h"
#include "ui/WidgetPicture.h"
#include "base/Color3B.h"
#include "label/Label.h"

namespace engine {

// A push button with a normal, a pressed and a disabled picture, each from a
// file or a sheet frame and each possibly empty (""): a state without its own
// picture shows the normal one. The content size is the normal picture's
// (unless ignoreContentAdaptWithSize(false), which stretches the pictures to
// the size set). Touch is on from the start.
//
// With the pressed action on, the picture shown while pressed is drawn
// 1 + zoom scale times larger (the button's own scale is left alone, so
// scale actions of the game on the button are not disturbed).
//
// The pictures are children at z -2, below every child the game adds.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    std::string getClassName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normal_.getName(); }
    const std::string& getPressedTextureName() const { return pressed_.getName(); }
    const std::string& getDisabledTextureName() const { return disabled_.getName(); }
    Size getNormalTextureSize() const { return normal_.getSize(); }
    // The picture sprites (for effects on the picture itself).
    Sprite* getRendererNormal() const { return normal_.getSprite(); }
    Sprite* getRendererClicked() const { return pressed_.getSprite(); }
    Sprite* getRendererDisabled() const { return disabled_.getSprite(); }

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Title text, centred over the pictures. The title label is made on the
    // first title call: a TrueType label, or a bitmap-font one when the font
    // name ends in ".fnt".
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleAlignment(TextHAlignment alignment);
    // Replaces the title label with the game's own.
    void setTitleLabel(Label* label);
    // nullptr while the button has no title.
    Label* getTitleRenderer() const { return title_.get(); }

    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    Button() = default;
    void onPressStateChanged() override;
    void onSizeChanged() override;

private:
    void adaptToNormalPicture();
    void updatePictures();
    WidgetPicture& shownPicture();
    Label* titleLabel();
    void applyTitleFont();

    WidgetPicture normal_;
    WidgetPicture pressed_;
    WidgetPicture disabled_;
    RefPtr<Label> title_;
    std::string titleFontName_;
    float titleFontSize_ = 14;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
