#pragma once

#include <string>

#include "ui/Widget.h"
#include "label/Label.h"

namespace engine {

// A bitmap-font text widget; its content size is the text's. Touch is off
// from the start.
class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    std::string getClassName() const override { return "TextBMFont"; }

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return label_->getBMFontFilePath(); }
    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    int getStringLength() const { return label_->getStringLength(); }
    Label* getVirtualRenderer() const { return label_; }

protected:
    TextBMFont() = default;
    void onSizeChanged() override;

private:
    void adaptToLabel();

    Label* label_ = nullptr;
};

}  // namespace engine
