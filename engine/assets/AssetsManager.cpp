/*
 * Runs an asset update as a chain of HTTP responses, each handler choosing the next step. The
 * state moves from the version file to the manifest to the assets, and ends up to date, failed or
 * in a manifest error. Asset requests are sent together, and the in-flight counter tells which
 * response is the last and must close the round. The local manifest advances only in a round with
 * nothing failed or refused, so it describes what the storage folder really holds. Listeners run
 * inside these steps, so counters and state are set before the event that reports them.
 */
#include "assets/AssetsManager.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "base/RefPtr.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "network/HttpClient.h"
#include "platform/FileUtils.h"
#include "platform/PathGuard.h"
#include "assets/Sha256.h"

namespace engine {

namespace {

// Nine characters long; the constructor's length test relies on that number, so change both
// together.
constexpr const char* kTemporarySuffix = ".download";

// An empty path stays empty, since adding a slash would turn it into the file system's root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string parentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The file name at the end of a URL (query and fragment left out).
std::string urlFileName(const std::string& url) {
    // The query is cut before the last slash is sought, as it may contain slashes itself:
    // "m/list.json?from=a/b" gives "list.json", not "b".
    return baseName(url.substr(0, url.find_first_of("?#")));
}

// The path without "." and empty components, as the file system reads it.
std::string normalised(const std::string& path) {
    // "./a//b/" becomes "a/b", so different spellings of one path compare equal. A ".." component
    // is kept as it is.
    std::string result;
    size_t start = 0;
    // The last part ends at path.size(), which moves start one past it and ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") result += (result.empty() ? "" : "/") + part;
        start = end + 1;
    }
    return result;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string bodyText(HttpResponse* response) {
    const auto& data = response->getResponseDataConst();
    return std::string(data.begin(), data.end());
}

std::string failureText(HttpResponse* response) {
    return std::string(response->getErrorBuffer()) + " (code " + std::to_string(response->getResponseCode()) + ")";
}

// Gives each manager its own event name, so listeners of one do not hear another. The plain
// counter relies on use from the main thread only.
unsigned long long nextManagerNumber() {
    static unsigned long long number = 0;
    return ++number;
}

}  // namespace

AssetsManager* AssetsManager::create(const std::string& manifestUrl, const std::string& storagePath) {
    auto* manager = new AssetsManager(manifestUrl, storagePath);
    // The caller has to retain the manager to keep it; otherwise only pending requests hold it.
    manager->autorelease();
    return manager;
}

// storedManifestPath_ is built from storagePath_, so storagePath_ must stay declared first in the
// class: members are initialised in declaration order.
AssetsManager::AssetsManager(const std::string& manifestUrl, const std::string& storagePath)
    : storagePath_(withTrailingSlash(storagePath)),
      storedManifestPath_(storagePath_ + baseName(manifestUrl)),
      eventName_("__assets_manager_" + std::to_string(nextManagerNumber())) {
    FileUtils* files = FileUtils::getInstance();
    files->createDirectory(storagePath_);
    // Nothing downloads into the folder yet: any temporary file is a leftover.
    files->removeLeftovers(
        storagePath_, [](const std::string& name) { return name.size() > 9 && endsWith(name, kTemporarySuffix); },
        "left by an interrupted download");
    loadLocalManifest(manifestUrl);
}

void AssetsManager::loadLocalManifest(const std::string& manifestUrl) {
    FileUtils* files = FileUtils::getInstance();
    Manifest shipped, stored;
    std::string shippedPath = files->fullPathForFilename(manifestUrl);
    if (shippedPath.empty() || !readManifest(shipped, shippedPath))
        log("AssetsManager: no readable local manifest \"%s\"", manifestUrl.c_str());
    // Tested first, so that a run with no stored manifest does not log an unreadable one.
    if (files->isFileExist(storedManifestPath_)) readManifest(stored, storedManifestPath_);

    // On equal versions the stored manifest wins. A newer shipped one, as after an app upgrade,
    // replaces it. If neither was loaded, the unloaded shipped manifest is kept and update()
    // reports ERROR_NO_LOCAL_MANIFEST.
    bool useStored = stored.isLoaded() &&
                     (!shipped.isLoaded() || Manifest::compareVersions(stored.getVersion(), shipped.getVersion()) >= 0);
    localManifest_ = useStored ? stored : shipped;
}

bool AssetsManager::readManifest(Manifest& manifest, const std::string& fullPath) {
    std::string error;
    if (manifest.parse(FileUtils::getInstance()->getStringFromFile(fullPath), &error)) return true;
    log("AssetsManager: manifest \"%s\" unreadable: %s", fullPath.c_str(), error.c_str());
    return false;
}

std::vector<std::string> AssetsManager::getFailedAssets() const {
    std::vector<std::string> paths;
    for (const auto& asset : failed_) paths.push_back(asset.path);
    return paths;
}

void AssetsManager::update() {
    // A listener may drop the last outside reference during an event; this one keeps the manager
    // alive until the method returns.
    RefPtr<AssetsManager> keepAlive(this);
    if (!isLocalManifestLoaded()) {
        emit(EventAssetsManager::ERROR_NO_LOCAL_MANIFEST, "", "no local manifest");
        return;
    }
    // Two updates at once would share the counters and the failed list. From every other state,
    // including the failed ones, an update may start again.
    if (state_ == State::DOWNLOADING_VERSION || state_ == State::DOWNLOADING_MANIFEST || state_ == State::UPDATING) {
        log("AssetsManager: update already running");
        return;
    }
    failed_.clear();
    if (localManifest_.getRemoteVersionUrl().empty())
        downloadManifest();
    else
        downloadVersion();
}

void AssetsManager::downloadFailedAssets() {
    RefPtr<AssetsManager> keepAlive(this);
    // A round that failed only through refused assets has an empty list and nothing to retry,
    // since a refusal comes from the manifest and not from the transfer.
    if (state_ != State::FAIL_TO_UPDATE || failed_.empty()) {
        log("AssetsManager: no failed assets to download");
        return;
    }
    std::vector<ManifestAsset> retry;
    // Emptied before the new requests, so an asset that fails again is listed once. The totals are
    // not reset: if 3 of 4 files were done, the retry goes on from 75 percent by file.
    retry.swap(failed_);
    downloadAssets(retry);
}

void AssetsManager::fetch(const std::string& url, const std::string& tag, ResponseHandler handler) {
    auto* request = HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    retain();  // until the response has been handled
    request->setResponseCallback([this, handler](HttpClient*, HttpResponse* response) {
        (this->*handler)(response);
        // Must come last, as it may delete the manager.
        release();
    });
    HttpClient::getInstance()->send(request);
}

void AssetsManager::downloadVersion() {
    state_ = State::DOWNLOADING_VERSION;
    fetch(localManifest_.getRemoteVersionUrl(), "assets version", &AssetsManager::onVersionFile);
}

void AssetsManager::downloadManifest() {
    state_ = State::DOWNLOADING_MANIFEST;
    fetch(localManifest_.getRemoteManifestUrl(), "assets manifest", &AssetsManager::onRemoteManifest);
}

// A missing or unreadable version file is not fatal: the manifest says it all.
void AssetsManager::onVersionFile(HttpResponse* response) {
    Manifest version;
    std::string error;
    if (response->getResponseCode() != 200) {
        log("AssetsManager: version file not fetched: %s", failureText(response).c_str());
    } else if (!version.parse(bodyText(response), &error)) {
        log("AssetsManager: version file unreadable: %s", error.c_str());
    } else {
        emit(EventAssetsManager::UPDATE_PROGRESSION, VERSION_ID);
        // An older remote version also counts as up to date, so an update never goes back to a
        // lower version.
        if (Manifest::compareVersions(version.getVersion(), localManifest_.getVersion()) <= 0) {
            becomeUpToDate();
            return;
        }
    }
    downloadManifest();
}

void AssetsManager::onRemoteManifest(HttpResponse* response) {
    if (response->getResponseCode() != 200) {
        state_ = State::MANIFEST_ERROR;
        emit(EventAssetsManager::ERROR_DOWNLOAD_MANIFEST, MANIFEST_ID, failureText(response));
        return;
    }
    Manifest remote;
    std::string text = bodyText(response), error;
    if (!remote.parse(text, &error)) {
        state_ = State::MANIFEST_ERROR;
        emit(EventAssetsManager::ERROR_PARSE_MANIFEST, MANIFEST_ID, error);
        return;
    }
    // Replaced only after parsing succeeded, so a bad response leaves the earlier remote manifest
    // in place. The raw text is kept too, because that is what gets stored.
    remoteManifest_ = remote;
    remoteManifestText_ = text;
    emit(EventAssetsManager::UPDATE_PROGRESSION, MANIFEST_ID);
    // Compared again, because the version file may be absent, unreadable or out of step with the
    // manifest.
    if (Manifest::compareVersions(remote.getVersion(), localManifest_.getVersion()) <= 0) {
        becomeUpToDate();
        return;
    }
    emit(EventAssetsManager::NEW_VERSION_FOUND, "",
         localManifest_.getVersion() + " -> " + remoteManifest_.getVersion());
    // This must run before the report and the final count, so that reserved names are part of
    // both. The state is still DOWNLOADING_MANIFEST, so a listener calling update() from these
    // events is turned away.
    refuseReservedAssets();
    reportRefusedAssets();
    startUpdate();
}

// The update's own files (the stored manifest, the files the manifests are
// fetched as) and the temporary names are not assets: an asset written there
// would decide what the next update does.
void AssetsManager::refuseReservedAssets() {
    // These are bare names compared with whole normalised paths, so only files directly in the
    // storage folder match: "list.json" is reserved, "img/list.json" is not.
    std::vector<std::string> ownFiles = {baseName(storedManifestPath_)};
    for (const Manifest* manifest : {&localManifest_, &remoteManifest_}) {
        ownFiles.push_back(urlFileName(manifest->getRemoteManifestUrl()));
        ownFiles.push_back(urlFileName(manifest->getRemoteVersionUrl()));
    }
    // Collected first and refused after the loop, so the asset container is not altered while it
    // is being walked.
    std::vector<std::pair<std::string, std::string>> reserved;
    for (const auto& entry : remoteManifest_.getAssets()) {
        const std::string path = normalised(entry.first);
        const bool ownFile = std::find(ownFiles.begin(), ownFiles.end(), path) != ownFiles.end();
        bool temporaryName = false;
        // Every component is tested, not just the last: "a.download/b.png" is refused as well,
        // because its folder could stand where a temporary file has to go.
        for (size_t start = 0; start <= path.size();) {
            // For the last component find() gives npos, the largest value, and min() brings it
            // back to the path's length.
            size_t end = std::min(path.find('/', start), path.size());
            temporaryName |= endsWith(path.substr(start, end - start), kTemporarySuffix);
            start = end + 1;
        }
        if (ownFile) reserved.emplace_back(entry.first, "the update keeps its own state there");
        else if (temporaryName) reserved.emplace_back(entry.first, "the name is kept for temporary files");
    }
    for (const auto& refused : reserved) remoteManifest_.refuse(refused.first, refused.second);
}

void AssetsManager::reportRefusedAssets() {
    for (const auto& refused : remoteManifest_.getRefusedAssets()) {
        log("AssetsManager: %s \"%s\" refused: %s", refused.compressed ? "archive" : "asset", refused.path.c_str(),
            refused.reason.c_str());
        if (refused.compressed)
            emit(EventAssetsManager::ERROR_DECOMPRESS, refused.path, refused.reason);
        else
            emit(EventAssetsManager::ERROR_UPDATING, refused.path, "refused path: " + refused.reason);
    }
}

void AssetsManager::startUpdate() {
    std::vector<ManifestAsset> changed = remoteManifest_.changedSince(localManifest_);
    totalBytes_ = doneBytes_ = 0;
    totalFiles_ = changed.size();
    doneFiles_ = 0;
    for (const auto& asset : changed) totalBytes_ += asset.size;
    // Without requests no response would come to close the round, so it is closed here. The new
    // manifest is still stored, unless something was refused.
    if (changed.empty()) {
        finishRound();
        return;
    }
    downloadAssets(changed);
}

void AssetsManager::downloadAssets(const std::vector<ManifestAsset>& assets) {
    state_ = State::UPDATING;
    // The whole batch is counted before the first request goes out. Counting one by one could let
    // an early response bring the counter to 0 and close the round too soon.
    inFlight_ += static_cast<int>(assets.size());
    for (const auto& asset : assets) {
        auto* request = HttpRequest::create();
        request->setUrl(remoteManifest_.urlFor(asset));
        request->setTag("asset " + asset.path);
        retain();
        // The asset is captured by value, since the caller's list is gone when the response
        // arrives.
        request->setResponseCallback([this, asset](HttpClient*, HttpResponse* response) {
            onAsset(asset, response);
            release();
        });
        HttpClient::getInstance()->send(request);
    }
}

void AssetsManager::onAsset(const ManifestAsset& asset, HttpResponse* response) {
    // Lowered for failures too, so that the last response, good or bad, finds 0 below and closes
    // the round.
    --inFlight_;
    std::string error = response->getResponseCode() == 200 ? install(asset, *response->getResponseData())
                                                           : "download failed: " + failureText(response);
    if (error.empty()) {
        // Counted before the events, so their percentages include this asset. A failed asset adds
        // nothing, and progress then stays below 100 by file.
        doneBytes_ += asset.size;
        ++doneFiles_;
        emit(EventAssetsManager::ASSET_UPDATED, asset.path);
        emit(EventAssetsManager::UPDATE_PROGRESSION, asset.path);
    } else {
        assetFailed(asset, error);
    }
    if (inFlight_ == 0) finishRound();
}

// Empty on success, else why the asset was not installed.
std::string AssetsManager::install(const ManifestAsset& asset, const std::vector<char>& body) {
    FileUtils* files = FileUtils::getInstance();
    std::string target = PathGuard::join(storagePath_, asset.path);
    if (target.empty()) return "refused path";
    // Beside the target, so the final move is a rename within one folder and not a copy between
    // file systems.
    std::string temporary = target + kTemporarySuffix;
    files->createDirectory(parentFolder(target));
    if (!files->writeDataToFile(std::vector<unsigned char>(body.begin(), body.end()), temporary))
        return "cannot write " + temporary;

    // Read back from the disk, so the checks cover what was really written and not just what was
    // received.
    std::vector<unsigned char> written = files->getDataFromFile(temporary);
    std::string problem;
    if (written.size() != asset.size)
        problem = "size mismatch: expected " + std::to_string(asset.size) + " bytes, got " +
                  std::to_string(written.size());
    else if (Sha256::hex(written.data(), written.size()) != asset.sha256)
        problem = "SHA-256 mismatch";
    else if (!files->renameFile(temporary, target))
        problem = "cannot move into " + target;
    // After a mismatch the target has not been touched, and the asset's previous file, if there
    // was one, stays in use.
    if (!problem.empty()) files->removeFile(temporary);
    return problem;
}

void AssetsManager::assetFailed(const ManifestAsset& asset, const std::string& reason) {
    log("AssetsManager: asset \"%s\" not updated: %s", asset.path.c_str(), reason.c_str());
    // The whole entry is kept, not just the path, because a retry needs its size and hash again.
    failed_.push_back(asset);
    emit(EventAssetsManager::ERROR_UPDATING, asset.path, reason);
}

// A round with failed or refused assets is not the remote version: its
// manifest is not stored, so the next launch tries again.
void AssetsManager::finishRound() {
    const size_t refused = remoteManifest_.getRefusedAssets().size();
    // Refusals count as well: 0 failed and 1 refused still ends in FAIL_TO_UPDATE.
    if (!failed_.empty() || refused > 0) {
        state_ = State::FAIL_TO_UPDATE;
        emit(EventAssetsManager::UPDATE_FAILED, "",
             std::to_string(failed_.size()) + " assets failed, " + std::to_string(refused) + " refused");
        return;
    }
    // Done before the event, so a listener asking for the local manifest already gets the new one.
    storeRemoteManifest();
    state_ = State::UP_TO_DATE;
    emit(EventAssetsManager::UPDATE_FINISHED);
}

void AssetsManager::storeRemoteManifest() {
    // A failed write is only logged. This run goes on with the new manifest in memory, while the
    // next one starts from whatever is on the disk.
    if (!FileUtils::getInstance()->writeStringToFile(remoteManifestText_, storedManifestPath_))
        log("AssetsManager: cannot store the manifest at %s", storedManifestPath_.c_str());
    localManifest_ = remoteManifest_;
}

void AssetsManager::becomeUpToDate() {
    state_ = State::UP_TO_DATE;
    emit(EventAssetsManager::ALREADY_UP_TO_DATE);
}

void AssetsManager::emit(EventAssetsManager::EventCode code, const std::string& assetId, const std::string& message) {
    EventDispatcher* target = dispatcher();
    if (!target) return;
    // Progression of a manifest file is that file's own: done.
    bool ofManifestFile =
        code == EventAssetsManager::UPDATE_PROGRESSION && (assetId == VERSION_ID || assetId == MANIFEST_ID);
    // The event lives on the stack, so a listener must not keep a pointer to it after returning.
    EventAssetsManager event(eventName_, this, code, assetId, message, ofManifestFile ? 100.f : percent(),
                             ofManifestFile ? 100.f : percentByFile());
    target->dispatchEvent(&event);
}

float AssetsManager::percent() const {
    // No bytes are expected before an update starts or when all changed files are empty; the file
    // count then stands in and avoids a division by zero.
    if (totalBytes_ == 0) return percentByFile();
    // Computed in double to keep large byte counts accurate: 300 of 1200 bytes gives 25.
    return static_cast<float>(100.0 * static_cast<double>(doneBytes_) / static_cast<double>(totalBytes_));
}

float AssetsManager::percentByFile() const {
    // With no changed files this is 0, so UPDATE_FINISHED then carries 0 percent, not 100.
    // Listeners should go by the event code.
    if (totalFiles_ == 0) return 0;
    return static_cast<float>(100.0 * static_cast<double>(doneFiles_) / static_cast<double>(totalFiles_));
}

EventDispatcher* AssetsManager::dispatcher() const {
    // Chosen anew for each event, so a change through setEventDispatcher() takes effect from the
    // next one, even in the middle of an update.
    if (dispatcher_) return dispatcher_;
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace engine
