/*
 * Answers three questions about a stage scene, each through a switch on its id: which track plays,
 * where the body stands and which z-orders its layers take. The functions keep no state and return
 * by value, so they can be called in any order. A scene without a case gets a default instead of
 * an error, so a newly added scene must be entered in each switch that concerns it.
 */
#include "data/StageSceneTable.h"

using engine::Vec2;

namespace {

const char* const kBrushingTrack = "sounds/bg_music_1.mp3";
const char* const kTreatmentTrack = "sounds/bg_music_2.mp3";
const char* const kBracesTrack = "sounds/bg_music_3.mp3";

// One row of the body placement: a character not named takes the default;
// PRINCESS changes only y.
struct BodyPlaces {
    Vec2 standard;
    Vec2 james;
    Vec2 santa;
    float princess_y;
};

BodyPlaces bodyPlacesOf(SceneId scene) {
    switch (scene) {
        case SceneId::BrushTeeth: return {{0, 300}, {-23, 300}, {-12, 250}, 276};
        case SceneId::XRayBandTeeth: return {{0, 316}, {-23, 316}, {-12, 316}, 316};
        case SceneId::GlueBandTeeth:
        case SceneId::FinalBandTeeth: return {{0, 316}, {-23, 316}, {-12, 316}, 276};
        case SceneId::PaintTeeth:
        case SceneId::SnapshotTeeth: return {{0, 300}, {-23, 250}, {-12, 184}, 184};
        default: return {{0, 0}, {0, 0}, {0, 0}, 0};
    }
}

}  // namespace

StageTrack stageTrackOf(SceneId scene, int indexStage) {
    switch (scene) {
        case SceneId::ChooseToothpaste:
        case SceneId::ChooseBrushTeeth:
        case SceneId::BrushTeeth: return {kBrushingTrack, 0.8f};
        // Same track as the next two scenes, but at full volume.
        case SceneId::XRayBandTeeth: return {kBracesTrack, 1.0f};
        case SceneId::GlueBandTeeth:
        case SceneId::FinalBandTeeth: return {kBracesTrack, 0.8f};
        case SceneId::PaintTeeth:
        case SceneId::SnapshotTeeth:
            if (indexStage == 1) return {kTreatmentTrack, 0.8f};
            if (indexStage == 2) return {kBracesTrack, 0.8f};
            // Kind 0 and any value other than 1 or 2 end up here.
            return {kBrushingTrack, 0.8f};
        default: return {"", 0.8f};
    }
}

Vec2 stageBodyPlaceOf(SceneId scene, const std::string& character) {
    const BodyPlaces places = bodyPlacesOf(scene);
    if (character == "JAMES") return places.james;
    if (character == "SANTA") return places.santa;
    // Keeps the standard x: in BrushTeeth the result is (0, 276), in PaintTeeth (0, 184).
    if (character == "PRINCESS") return {places.standard.x, places.princess_y};
    return places.standard;
}

StageLayerZ stageLayerZOf(SceneId scene) {
    // Starts from the struct's defaults, so a case sets only what differs; SnapshotTeeth has no
    // case and keeps -1 for table, menu, popups and notices.
    StageLayerZ z;
    switch (scene) {
        case SceneId::BrushTeeth:
            z.menu = 450;
            z.popups = z.notices = 1500;
            break;
        case SceneId::XRayBandTeeth:
            z.table = 350;
            z.menu = 400;
            z.popups = z.notices = 1500;
            break;
        case SceneId::GlueBandTeeth:
        case SceneId::PaintTeeth:
            z.table = 350;
            z.menu = 450;
            z.popups = 1000;
            // Above the popups at 1000, so a notice raised while one is open covers it.
            z.notices = 1050;
            break;
        case SceneId::FinalBandTeeth:
            z.table = 350;
            z.menu = 20;
            z.popups = 1000;
            z.notices = 1050;
            break;
        case SceneId::ChooseBrushTeeth: z.popups = z.notices = 1500; break;
        case SceneId::ChooseToothpaste:
            z.menu = 450;
            z.popups = 1000;
            z.notices = 1050;
            break;
        default: break;
    }
    return z;
}
