#pragma once

#include "base/Log.h"
#include "braces/FinalBandTeeth.h"
#include "braces/GlueBandTeeth.h"
#include "braces/XRayBandTeeth.h"
#include "brushing/BrushTeeth.h"
#include "brushing/ChooseToothpaste.h"
#include "core/scene/Node.h"
#include "services/Lib.h"
#include "studio/PaintTeeth.h"
#include "treatment/TreatmentInMouth.h"
#include "treatment/TreatmentTeeth.h"

// Reaches the stage scene that Lib::id_scene names through a node's parent:
// 2 ChooseToothpaste, 4 BrushTeeth, 5 TreatmentTeeth, 6 TreatmentInMouth,
// 7 XRayBandTeeth, 8 GlueBandTeeth, 9 FinalBandTeeth, 10 PaintTeeth. Any
// other id does nothing; a parent that is not the class the id names drops
// the call with a logged line.
//
//   StageSceneDispatch::call(getParent(), [](auto& scene) { scene.outGame(); });
class StageSceneDispatch {
public:
    // True when the call reached a scene.
    template <typename Call>
    static bool call(engine::Node* parent, Call&& call) {
        switch (Lib::id_scene) {
            case 2: return callAs<ChooseToothpaste>(parent, call);
            case 4: return callAs<BrushTeeth>(parent, call);
            case 5: return callAs<TreatmentTeeth>(parent, call);
            case 6: return callAs<TreatmentInMouth>(parent, call);
            case 7: return callAs<XRayBandTeeth>(parent, call);
            case 8: return callAs<GlueBandTeeth>(parent, call);
            case 9: return callAs<FinalBandTeeth>(parent, call);
            case 10: return callAs<PaintTeeth>(parent, call);
            default: return false;
        }
    }

private:
    template <typename SceneClass, typename Call>
    static bool callAs(engine::Node* parent, Call& call) {
        auto* scene = dynamic_cast<SceneClass*>(parent);
        if (!scene) {
            engine::log("scene id %d: the parent is not that scene, call dropped", Lib::id_scene);
            return false;
        }
        call(*scene);
        return true;
    }
};
