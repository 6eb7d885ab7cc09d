#pragma once

#include <string>

#include "core/events/EventCustom.h"

namespace engine {

class AssetsManager;

// What an AssetsManager reports to its listeners, through the event
// dispatcher, on the main thread.
class EventAssetsManager : public EventCustom {
public:
    enum EventCode {
        ERROR_NO_LOCAL_MANIFEST,
        ERROR_DOWNLOAD_MANIFEST,
        ERROR_PARSE_MANIFEST,
        NEW_VERSION_FOUND,
        ALREADY_UP_TO_DATE,
        UPDATE_PROGRESSION,
        ASSET_UPDATED,
        ERROR_UPDATING,
        UPDATE_FINISHED,
        UPDATE_FAILED,
        ERROR_DECOMPRESS,
    };

    EventAssetsManager(const std::string& eventName, AssetsManager* manager, EventCode code,
                       const std::string& assetId = "", const std::string& message = "",
                       float percent = 0, float percentByFile = 0);

    EventCode getEventCode() const { return code_; }
    AssetsManager* getAssetsManager() const { return manager_; }
    // An asset path, or AssetsManager::VERSION_ID / MANIFEST_ID for the
    // version file and the remote manifest.
    const std::string& getAssetId() const { return assetId_; }
    const std::string& getMessage() const { return message_; }
    // Progress of the asset update, 0..100: by bytes, and by files.
    float getPercent() const { return percent_; }
    float getPercentByFile() const { return percentByFile_; }

private:
    AssetsManager* manager_;
    EventCode code_;
    std::string assetId_;
    std::string message_;
    float percent_;
    float percentByFile_;
};

}  // namespace engine
