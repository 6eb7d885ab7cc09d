#pragma once

#include <string>

#include "core/scene/Sprite.h"

// A tooth of the decoration scene and the photo studio, with a sticker
// overlay: a child sprite at the tooth's centre, hidden until a tool or the
// studio gives it a sticker picture.
class TeethForPaint : public engine::Sprite {
public:
    static TeethForPaint* createTeethForPaint(const std::string& image);
    // Loads the picture again, puts the fields back to their starting values
    // and hides the overlay (made from the picture when there is none yet).
    void initTeethForPaint(const std::string& image);

    std::string getClassName() const override { return "TeethForPaint"; }

    // A decoration tool may act on the tooth now.
    bool is_enable_paint = true;
    // A child of the tooth, so the tooth keeps it alive.
    engine::Sprite* sprite_sticker = nullptr;
    // False only while the tooth shows a pattern carried over from the treatment.
    bool is_teeth_clean = true;

protected:
    TeethForPaint() = default;
    ~TeethForPaint() override;  // out of line, where the texture types are complete
};
