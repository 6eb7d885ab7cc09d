/*
 * Answers questions about a scene by searching the table for its row and reading one part of it.
 * The other lookups go through rowOf, so an unknown id is logged there and each caller only has to
 * supply its default.
 */
#include "services/SceneCatalogue.h"

#include "base/Log.h"

using engine::Vec2;

const SceneRow* SceneCatalogue::rowOf(SceneId id) {
    for (const SceneRow& row : rows())
        if (row.id == id) return &row;
    engine::log("scene id %d has no row in the scene catalogue: refused", toInt(id));
    return nullptr;
}

StageTrack SceneCatalogue::trackOf(SceneId id, int indexStage) {
    const SceneRow* row = rowOf(id);
    if (!row) return {};
    // Kind 1 is treatment and 2 is braces; any other number, 0 and negatives included, gets
    // brushing.
    if (indexStage == 1) return row->tracks.treatment;
    if (indexStage == 2) return row->tracks.braces;
    return row->tracks.brushing;
}

Vec2 SceneCatalogue::bodyPlaceOf(SceneId id, const std::string& character) {
    const SceneRow* row = rowOf(id);
    if (!row) return {0, 0};
    const BodyPlaces& places = row->body;
    if (character == "JAMES") return places.james;
    if (character == "SANTA") return places.santa;
    // The princess shares the standard x and has only her own y: with standard (100, 200) and
    // princess_y 180 she stands at (100, 180). Unlisted names get the standard place.
    if (character == "PRINCESS") return {places.standard.x, places.princess_y};
    return places.standard;
}

StageLayerZ SceneCatalogue::layerZOf(SceneId id) {
    const SceneRow* row = rowOf(id);
    return row ? row->z : StageLayerZ{};
}

bool SceneCatalogue::hasMenuHooks(SceneId id) {
    const SceneRow* row = rowOf(id);
    return row && row->menu_hooks;
}
