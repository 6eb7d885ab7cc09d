/*
 * Registers a collector function under the manager's name, through which the host's state registry
 * obtains layout values. The values are read when the collector runs, not at installation, so
 * later changes through the setters show up.
 */
#include "services/MivoManagerStateProvider.h"

#include "hostapi/StateRegistry.h"
#include "services/MivoManager.h"

using namespace engine;

const char* const MivoManagerStateProvider::kName = "MivoManager";

namespace {

void collect(StateRegistry::Fields& f) {
    // This creates the manager if it does not exist yet.
    MivoManager* manager = MivoManager::getInstance();
    f.set("MivoManager::getScaleValue", manager->getScaleValue());
    f.set("MivoManager::getGapValue", manager->getGapValue());
    f.set("MivoManager::getBtnHValue", manager->getBtnHValue());
    f.set("MivoManager::getAdsBanerHValue", manager->getAdsBanerHValue());
}

}  // namespace

void MivoManagerStateProvider::install() { StateRegistry::registerProvider(kName, collect); }

void MivoManagerStateProvider::uninstall() { StateRegistry::unregisterProvider(kName); }
