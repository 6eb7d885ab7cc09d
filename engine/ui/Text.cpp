/*
 * Keeps a widget and its child Label the same size. The setters here change the label and then
 * call adaptToLabel, which copies the label's size to the widget or, with size adaptation off,
 * lets onSizeChanged push the widget's size into the label. Both routes end by centring the label.
 */
#include "ui/Text.h"

#include "base/Create.h"

namespace engine {

namespace {
constexpr int kLabelZ = -1;
}  // namespace

Text* Text::create() {
    return finishCreate(new (std::nothrow) Text(), [&](Text* text) { return text->init(); });
}

Text* Text::create(const std::string& content, const std::string& fontName, float fontSize) {
    Text* text = create();
    if (!text) return nullptr;
    // Stored directly because setFontSize hands both name and size to the label in one call.
    text->fontName_ = fontName;
    text->setFontSize(fontSize);
    text->setString(content);
    return text;
}

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::createWithTTF("", "", fontSize_);
    if (!label_) return false;
    addChild(label_, kLabelZ);
    adaptToLabel();
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    adaptToLabel();
}

void Text::setFontName(const std::string& name) {
    fontName_ = name;
    label_->setTTFFont(fontName_, fontSize_);
    adaptToLabel();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    label_->setTTFFont(fontName_, fontSize_);
    adaptToLabel();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    adaptToLabel();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptToLabel();
}

void Text::adaptToLabel() {
    if (!label_) return;
    // Widget::setContentSize calls onSizeChanged itself, so this branch recentres the label too.
    if (isIgnoreContentAdaptWithSize()) Widget::setContentSize(label_->getContentSize());
    else onSizeChanged();
}

void Text::onSizeChanged() {
    if (!label_) return;
    // With adaptation off the widget's size is the box the text wraps in.
    if (!isIgnoreContentAdaptWithSize() && label_->getDimensions() != getContentSize())
        label_->setDimensions(getContentSize().width, getContentSize().height);
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

}  // namespace engine
