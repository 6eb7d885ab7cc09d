#pragma once

#include "core/scene/Sprite.h"

// A transparent marker that a scene puts where it cleans an object, to play the
// object's done burst there.
class ObjectClone : public engine::Sprite {
public:
    static ObjectClone* createObjectClone();

    // Adds a one-shot done burst at the centre as a child.
    void showParticleClean();

    std::string getClassName() const override { return "ObjectClone"; }

protected:
    ObjectClone() = default;
    ~ObjectClone() override;  // out of line, where the texture types are complete
};
