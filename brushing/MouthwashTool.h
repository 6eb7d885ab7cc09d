#pragma once

#include "brushing/BrushingTool.h"

namespace engine {
class Sprite;
}

// The mouthwash of the brushing scene: dragged onto the tongue it pours
// (water flowing into the mouth while the bottle tips), the patient rinses
// and spits, and it is done. While it is out the other tools clean nothing.
class MouthwashTool : public BrushingTool {
public:
    static const char* const kWord;

    explicit MouthwashTool(BrushToolHost* host);

    void addMouthWash();
    void touchForToolMouthWash();
    void dragMouthWash();
    void actionMouthWash();
    void moveOfToolMouthWash();
    void actionAnimationMouthWash();
    void showWaterAnimation();
    void setDoneActionMouthWash();

private:
    engine::Sprite* lid_ = nullptr;
    engine::Sprite* water_flow_1_ = nullptr;
    engine::Sprite* water_flow_2_ = nullptr;
    engine::Sprite* water_1_ = nullptr;
    engine::Sprite* water_2_ = nullptr;
};
