#pragma once

#include <string>

#include "ui/Widget.h"
#include "base/Color4B.h"
#include "label/Label.h"

namespace engine {

// A TrueType text widget (a label drawn with FreeType from its font or the stand-in face; see
// Label). Its content size is the text's, unless ignoreContentAdaptWithSize
// (false) or a text area size, which fix it and wrap the text in it. Touch is
// off from the start.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    std::string getClassName() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    int getStringLength() const { return label_->getStringLength(); }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return label_->getDimensions(); }
    Label* getVirtualRenderer() const { return label_; }

    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    Text() = default;
    void onSizeChanged() override;

private:
    void adaptToLabel();

    Label* label_ = nullptr;
    std::string fontName_;
    float fontSize_ = 10;
};

}  // namespace engine
