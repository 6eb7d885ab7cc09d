#pragma once

#include <functional>
#include <string>

#include "ui/Widget.h"
#include "ui/WidgetPicture.h"

namespace engine {

// A selectable button: a background picture (another while pressed and
// another while disabled, each optional) and a front cross shown while
// selected. The content size is the background's. Touch is on from the
// start; a tap (ENDED inside) selects an unselected button and sends
// SELECTED; a tap on a selected one changes nothing. setSelected changes the
// state without an event.
class RadioButton : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(RadioButton*, EventType)>;

    static RadioButton* create();
    static RadioButton* create(const std::string& background, const std::string& cross,
                               TextureResType type = TextureResType::LOCAL);
    bool init() override;
    std::string getClassName() const override { return "RadioButton"; }

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundName() const { return background_.getName(); }

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

protected:
    RadioButton() = default;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onPressStateChanged() override;
    void onSizeChanged() override;

private:
    void adaptToBackground();
    void updatePictures();

    WidgetPicture background_;
    WidgetPicture backgroundSelected_;
    WidgetPicture backgroundDisabled_;
    WidgetPicture cross_;
    WidgetPicture crossDisabled_;
    bool selected_ = false;
    EventCallback eventCallback_;
};

}  // namespace engine
