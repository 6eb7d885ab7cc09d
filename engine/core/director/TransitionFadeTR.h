#pragma once

#include "core/director/TransitionScene.h"

namespace engine {

// The outgoing scene, cut in square tiles, fades tile by tile from the
// bottom-left corner to the top-right one, uncovering the incoming scene
// beneath it.
class TransitionFadeTR : public TransitionScene {
public:
    static constexpr int TILE_COLUMNS = 12;

    static TransitionFadeTR* create(float duration, Scene* scene);

    const char* getTransitionName() const override { return "fadeTiles"; }
    std::string getClassName() const override { return "TransitionFadeTR"; }

    int getColumns() const { return TILE_COLUMNS; }
    // Enough square tiles to cover the window's height.
    int getRows() const;
    // How much of the outgoing scene's tile still shows: 1 whole, 0 gone.
    float getTileCoverage(int column, int row) const;

protected:
    TransitionFadeTR() = default;
    bool isInSceneOnTop() const override { return false; }
};

}  // namespace engine
