#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"
#include "data/SceneRow.h"

// The one table of the game's scenes: a row per SceneId with its factory,
// track, body places, z ladder, run start and menu hooks (data/SceneRow.h).
// The rows name every scene's class, so they are defined at the top of the
// folder order, in app/SceneCatalogueRows.cpp; everything below reads them
// through this class. An id without a row is refused with a logged line and
// read as the defaults below.
class SceneCatalogue {
public:
    // The row of id; nullptr, logged, when it has none.
    static const SceneRow* rowOf(SceneId id);

    // The track for the run's kind; no track without a row.
    static StageTrack trackOf(SceneId id, int indexStage);
    // The body place for a character name of LIST_CHARACTER; (0, 0) without a row.
    static engine::Vec2 bodyPlaceOf(SceneId id, const std::string& character);
    // The z ladder; the face rungs alone without a row.
    static StageLayerZ layerZOf(SceneId id);
    // Whether the in-game menu and the screenshot popup reach the scene.
    static bool hasMenuHooks(SceneId id);

    // Every row, in SceneId order.
    static const std::vector<SceneRow>& rows();
};
