/*
 * Runs the asset update and turns the engine's update events into two custom events of its own.
 * updateAssets() drops the held update, makes a new manager, registers a listener and starts; from
 * then on onUpdateEvent() decides what happens. The manager and its listener are held and released
 * as a pair, and a held manager is what isUpdating() reports. Failed downloads are retried under a
 * counter shared by the whole process.
 */
#include "app/ResourceManager.h"

#include "assets/AssetsManager.h"
#include "assets/EventAssetsManager.h"
#include "assets/EventListenerAssetsManager.h"
#include "base/Log.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "platform/FileUtils.h"

using namespace engine;

const std::string ResourceManager::EVENT_PROGRESS = "ResourceManager_progress";
const std::string ResourceManager::EVENT_FINISHED = "ResourceManager_finished";

namespace {

const char* const kStorageFolder = "teethgameasset/";
constexpr int kListenerPriority = 1;

// Counted over every update of the process: a success does not reset it.
int failedUpdateRetryCount = 0;

// The director's dispatcher, asked for each time: the singleton outlives
// director resets.
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

ResourceManager* ResourceManager::getInstance() {
    // The initialiser of a local static runs once, so init() is called on the first use only.
    static ResourceManager* instance = [] {
        auto* manager = new ResourceManager();
        manager->init();
        return manager;
    }();
    return instance;
}

int ResourceManager::getFailedUpdateRetryCount() { return failedUpdateRetryCount; }

void ResourceManager::updateAssets(const std::string& manifestPath) {
    const std::string storagePath = FileUtils::getInstance()->getWritablePath() + kStorageFolder;
    log("storage path = %s manifestPath=%s", storagePath.c_str(), manifestPath.c_str());
    // The old listener has to leave the dispatcher before its pointer is overwritten below, or it
    // would stay registered with nothing here able to remove it.
    releaseAssetsManager();

    assets_manager_ = AssetsManager::create(manifestPath, storagePath);
    if (!assets_manager_->isLocalManifestLoaded()) {
        log("Fail to update assets, step skipped.");
        // Lets go of the manager so that isUpdating() is false after a skipped update. No listener
        // has been registered yet, so there is none to remove.
        assets_manager_.reset();
        return;
    }
    update_listener_ = EventListenerAssetsManager::create(
        assets_manager_.get(), [this](EventAssetsManager* event) { onUpdateEvent(event); });
    // Registered before update() is called, so that events sent during that call are heard too.
    dispatcher()->addEventListenerWithFixedPriority(update_listener_.get(), kListenerPriority);
    assets_manager_->update();
}

void ResourceManager::onUpdateEvent(EventAssetsManager* event) {
    log("event->getEventCode():%d", static_cast<int>(event->getEventCode()));
    switch (event->getEventCode()) {
        case EventAssetsManager::ALREADY_UP_TO_DATE:
        case EventAssetsManager::UPDATE_FINISHED:
            // Released before the event goes out: a handler of EVENT_FINISHED sees isUpdating() as
            // false and can start a new update without this one dropping it afterwards.
            releaseAssetsManager();
            dispatcher()->dispatchCustomEvent(EVENT_FINISHED);
            break;
        case EventAssetsManager::UPDATE_PROGRESSION:
            onProgression(event);
            break;
        case EventAssetsManager::UPDATE_FAILED:
            onUpdateFailed();
            break;
        default:
            break;
    }
}

void ResourceManager::onProgression(EventAssetsManager* event) {
    const std::string& assetId = event->getAssetId();
    // Progress on the version and manifest files is left out, so followers hear about the assets
    // alone.
    if (assetId == AssetsManager::VERSION_ID || assetId == AssetsManager::MANIFEST_ID) return;
    float percent = event->getPercent();
    log("%.2f Percent", percent);
    // The event carries the address of a local variable: a handler must copy the number and not
    // keep the pointer.
    dispatcher()->dispatchCustomEvent(EVENT_PROGRESS, &percent);
}

void ResourceManager::onUpdateFailed() {
    ++failedUpdateRetryCount;
    // Failures 1 to 4 each ask for the failed assets again; the fifth skips this branch and sets
    // the count back to 0.
    if (failedUpdateRetryCount <= kMaxRetries) {
        if (assets_manager_) assets_manager_->downloadFailedAssets();
        return;
    }
    failedUpdateRetryCount = 0;
}

void ResourceManager::releaseAssetsManager() {
    // The removal needs the listener pointer, so it comes before the resets. With nothing held the
    // whole method does nothing, which lets updateAssets() call it on the first run.
    if (update_listener_) dispatcher()->removeEventListener(update_listener_.get());
    update_listener_.reset();
    assets_manager_.reset();
}
