#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A scrap stuck between the teeth that the tweezers pull out.
class TweezersDirty : public engine::Sprite {
public:
    static TweezersDirty* createTweezersDirty(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initTweezersDirty(const std::string& image);

    std::string getClassName() const override { return "TweezersDirty"; }

    bool is_clean = false;

protected:
    TweezersDirty() = default;
    ~TweezersDirty() override;  // out of line, where the texture types are complete
};
