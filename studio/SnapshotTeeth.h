#pragma once

#include <string>

#include "services/AdsScene.h"

namespace engine {
class Scene;
}  // namespace engine

// The photo studio: for now only the scene id and the hooks its album, board
// and congratulation popup hand their roads to, so that those popups have the
// owner their scene id names.
class SnapshotTeeth : public AdsScene {
public:
    static engine::Scene* createScene();
    static SnapshotTeeth* create();

    bool init() override;
    std::string getClassName() const override { return "SnapshotTeeth"; }

    // Reached from the album, the board and the congratulation popup (id 11).
    void closePopupCollection();
    void goToAchivementChar(const std::string& name);
    void closePopupAchivement();
    void showPopupCollection();

protected:
    SnapshotTeeth();
    ~SnapshotTeeth() override;
};
