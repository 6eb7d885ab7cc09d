#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "assets/EventAssetsManager.h"
#include "assets/Manifest.h"

namespace engine {

class EventDispatcher;
class HttpResponse;

// Brings the downloadable assets under a storage folder up to the version of
// a remote manifest (format in README.md). Main thread only.
//
// update(): fetch the remote version file (when the local manifest names one)
// and, if it is newer, the remote manifest; then download every asset that is
// new or changed. Each download goes to a temporary file beside its target,
// is checked against the manifest's size and SHA-256, and only then replaces
// the target. Downloaded files are data: nothing is unpacked or run.
// When every asset is in place the remote manifest is stored in the storage
// folder and becomes the local one (also for the next run). Failed assets are
// kept for downloadFailedAssets().
//
// Events go through the event dispatcher (by default the director's) under
// getEventName(); listen with EventListenerAssetsManager. Pending downloads
// keep the manager alive, so a listener may release it at any event.
class AssetsManager : public Ref {
public:
    enum class State {
        UNCHECKED,
        DOWNLOADING_VERSION,
        DOWNLOADING_MANIFEST,
        UPDATING,
        UP_TO_DATE,
        FAIL_TO_UPDATE,  // some assets failed: downloadFailedAssets() retries them
        MANIFEST_ERROR,  // the remote manifest could not be fetched or read
    };

    // Asset ids of the progression events for the two manifest files.
    static constexpr const char* VERSION_ID = "@version";
    static constexpr const char* MANIFEST_ID = "@manifest";

    // manifestUrl: the shipped manifest, found through FileUtils. A manifest
    // stored by an earlier update in the storage folder is preferred unless
    // the shipped one is newer.
    static AssetsManager* create(const std::string& manifestUrl, const std::string& storagePath);

    bool isLocalManifestLoaded() const { return localManifest_.isLoaded(); }
    const Manifest& getLocalManifest() const { return localManifest_; }
    const Manifest& getRemoteManifest() const { return remoteManifest_; }
    const std::string& getStoragePath() const { return storagePath_; }
    const std::string& getEventName() const { return eventName_; }
    State getState() const { return state_; }
    std::vector<std::string> getFailedAssets() const;

    void update();
    void downloadFailedAssets();

    // Where the events go (tests); nullptr restores the director's dispatcher.
    void setEventDispatcher(EventDispatcher* dispatcher) { dispatcher_ = dispatcher; }

private:
    using ResponseHandler = void (AssetsManager::*)(HttpResponse* response);

    AssetsManager(const std::string& manifestUrl, const std::string& storagePath);
    void loadLocalManifest(const std::string& manifestUrl);
    bool readManifest(Manifest& manifest, const std::string& fullPath);

    void fetch(const std::string& url, const std::string& tag, ResponseHandler handler);
    void downloadVersion();
    void downloadManifest();
    void onVersionFile(HttpResponse* response);
    void onRemoteManifest(HttpResponse* response);
    void refuseReservedAssets();
    void reportRefusedAssets();
    void startUpdate();
    void downloadAssets(const std::vector<ManifestAsset>& assets);
    void onAsset(const ManifestAsset& asset, HttpResponse* response);
    std::string install(const ManifestAsset& asset, const std::vector<char>& body);
    void assetFailed(const ManifestAsset& asset, const std::string& reason);
    void finishRound();
    void storeRemoteManifest();
    void becomeUpToDate();

    void emit(EventAssetsManager::EventCode code, const std::string& assetId = "", const std::string& message = "");
    float percent() const;
    float percentByFile() const;
    EventDispatcher* dispatcher() const;

    std::string storagePath_;
    std::string storedManifestPath_;
    std::string eventName_;
    EventDispatcher* dispatcher_ = nullptr;
    State state_ = State::UNCHECKED;
    Manifest localManifest_;
    Manifest remoteManifest_;
    std::string remoteManifestText_;
    std::vector<ManifestAsset> failed_;
    int inFlight_ = 0;
    unsigned long long totalBytes_ = 0;
    unsigned long long doneBytes_ = 0;
    size_t totalFiles_ = 0;
    size_t doneFiles_ = 0;
};

}  // namespace engine
