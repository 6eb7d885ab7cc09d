#pragma once

#include <string>

#include "core/scene/Sprite.h"

// The guide card beside a tool on a note panel: it rests tilted and, when the
// tool is picked up, shows with a wiggle that ends tilted again.
class ToolGuide {
public:
    static constexpr float kTilt = -4;

    static void show(engine::Sprite* card);

    // The card named after the tool, or nullptr.
    template <typename Cards>
    static engine::Sprite* named(const Cards& cards, const std::string& name) {
        for (engine::Sprite* card : cards)
            if (card->getName() == name) return card;
        return nullptr;
    }
};
