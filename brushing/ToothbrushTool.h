#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"
#include "brushing/BrushingTool.h"
#include "stage/ContactSound.h"

namespace engine {
class Node;
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

// The toothbrush of the brushing scene with the chosen brush and paste: the
// paste on its head wipes the film off every tooth in three passes, a second
// apart, blowing bubbles and playing the brushing sound while it touches the
// teeth. It faces the mouth's middle as it goes.
class ToothbrushTool : public BrushingTool {
public:
    static const char* const kWord;
    static constexpr float kBrushScale = 315.0f / 543.0f;

    explicit ToothbrushTool(BrushToolHost* host);

    float baseScale() const override;

    // At `y`, the height of the tongue scraper beside it.
    void addBrush(float y);
    void touchForToolBrushTeeth();
    bool checkContactBrushTeeth() const;
    void setSoundBrushTeeth();
    bool checkShowParticleBubble(const engine::Vec2& point) const;
    void checkDoneBrushTeeth();
    bool isCheckBrushTeethDone() const;

    engine::Sprite* getPaste() const { return paste_; }

private:
    void dragBrush();
    engine::Rect pasteBox(const engine::Vec2& centre) const;
    engine::Vec2 pastePoint() const;
    void applyBrushFlip(bool mirrored);

    ContactSound sound_;
    engine::Sprite* paste_ = nullptr;
    int passes_ = 0;
    engine::ParticleSystemQuad* bubble_particle_ = nullptr;
};
