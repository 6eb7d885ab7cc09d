#include "studio/SnapshotTeeth.h"

#include <new>

#include "base/Create.h"
#include "base/Log.h"
#include "core/scene/Scene.h"
#include "platform/Device.h"
#include "services/Lib.h"

using namespace engine;

Scene* SnapshotTeeth::createScene() {
    Scene* scene = Scene::create();
    if (SnapshotTeeth* layer = SnapshotTeeth::create()) scene->addChild(layer);
    return scene;
}

SnapshotTeeth* SnapshotTeeth::create() {
    return finishCreate(new (std::nothrow) SnapshotTeeth(), [&](SnapshotTeeth* layer) { return layer->init(); });
}

SnapshotTeeth::SnapshotTeeth() {
    Lib::clearCacheFirst();
    Device::setKeepScreenOn(true);
    Lib::id_scene = SceneId::SnapshotTeeth;
}

SnapshotTeeth::~SnapshotTeeth() = default;

bool SnapshotTeeth::init() {
    if (!AdsScene::init()) return false;
    initAdsScene();
    return true;
}

void SnapshotTeeth::closePopupCollection() { log("SnapshotTeeth: the photo studio is not built yet, album close kept"); }

void SnapshotTeeth::goToAchivementChar(const std::string& name) {
    log("SnapshotTeeth: the photo studio is not built yet, %s's album page not opened", name.c_str());
}

void SnapshotTeeth::closePopupAchivement() { log("SnapshotTeeth: the photo studio is not built yet, board close kept"); }

void SnapshotTeeth::showPopupCollection() { log("SnapshotTeeth: the photo studio is not built yet, album not shown"); }
