/*
 * Shows bitmap-font text through a child Label and takes over that label's size. setFntFile and
 * setString change the label and then call adaptToLabel; setting the widget's size there triggers
 * onSizeChanged, which centres the label.
 */
#include "ui/TextBMFont.h"

#include "base/Create.h"

namespace engine {

namespace {
constexpr int kLabelZ = -1;
}  // namespace

TextBMFont* TextBMFont::create() {
    return finishCreate(new (std::nothrow) TextBMFont(), [&](TextBMFont* text) { return text->init(); });
}

TextBMFont* TextBMFont::create(const std::string& content, const std::string& fntFile) {
    TextBMFont* text = create();
    if (!text) return nullptr;
    text->setFntFile(fntFile);
    text->setString(content);
    return text;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    label_ = Label::create();
    if (!label_) return false;
    addChild(label_, kLabelZ);
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    label_->setBMFontFilePath(fntFile);
    adaptToLabel();
}

void TextBMFont::setString(const std::string& text) {
    label_->setString(text);
    adaptToLabel();
}

// Goes through the base setter because that is what calls onSizeChanged.
void TextBMFont::adaptToLabel() { Widget::setContentSize(label_->getContentSize()); }

void TextBMFont::onSizeChanged() {
    // The label is null until init has created it.
    if (label_) label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

}  // namespace engine
