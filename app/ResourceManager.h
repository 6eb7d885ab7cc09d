#pragma once

#include <string>

#include "base/RefPtr.h"
#include "core/scene/Layer.h"

namespace engine {
class AssetsManager;
class EventAssetsManager;
class EventListenerAssetsManager;
}  // namespace engine

// Keeps the downloadable assets under "<writable>/teethgameasset/" up to date
// from a manifest. The update runs on its own beside whatever is on screen;
// nothing waits for it. One per process, made on first use and never freed
// (it is never put on stage). Main thread only.
class ResourceManager : public engine::Layer {
public:
    // Custom events for whoever wants to follow the update; the progress
    // event carries a float* to the overall percentage.
    static const std::string EVENT_PROGRESS;
    static const std::string EVENT_FINISHED;

    static ResourceManager* getInstance();

    // Starts an update from the shipped manifest, dropping any update still
    // held. Skipped (logged) when the manifest cannot be read.
    void updateAssets(const std::string& manifestPath);

    // Failed updates of the whole process since the count last wrapped: four
    // retries, then the fifth failure gives up and starts the count afresh.
    static int getFailedUpdateRetryCount();
    bool isUpdating() const { return assets_manager_.get() != nullptr; }

    std::string getClassName() const override { return "ResourceManager"; }

private:
    static constexpr int kMaxRetries = 4;

    ResourceManager() = default;

    void onUpdateEvent(engine::EventAssetsManager* event);
    void onProgression(engine::EventAssetsManager* event);
    void onUpdateFailed();
    void releaseAssetsManager();

    engine::RefPtr<engine::AssetsManager> assets_manager_;
    engine::RefPtr<engine::EventListenerAssetsManager> update_listener_;
};
