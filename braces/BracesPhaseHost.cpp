/*
 * Defines the badge picture name and the one routine that builds page arrows for the phases.
 */
#include "braces/BracesPhaseHost.h"

#include "services/Lib.h"
#include "ui/Button.h"

using namespace engine;

const char* const BracesPhaseHost::kBadgeFrame = "video_unlock_button.png";

Button* BracesPhaseHost::addArrow(const char* frame, const Vec2& place, std::function<void()> onTap) {
    Button* button = Button::create(frame, "", "", Widget::TextureResType::PLIST);
    button->setScale(Lib::scale_of_sprite);
    button->setPosition(place);
    // The button keeps its own copy of onTap, so whatever that captures must outlive the button.
    button->addTouchEventListener([onTap](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) onTap();
    });
    phaseLayer()->addChild(button, kWorkZ);
    return button;
}
