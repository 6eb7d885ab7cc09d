/*
 * Fills an update event once, at construction: the name goes to the EventCustom base and the other
 * values are kept for the getters to hand out.
 */
#include "assets/EventAssetsManager.h"

namespace engine {

EventAssetsManager::EventAssetsManager(const std::string& eventName, AssetsManager* manager, EventCode code,
                                       const std::string& assetId, const std::string& message, float percent,
                                       float percentByFile)
    : EventCustom(eventName),
      manager_(manager),
      code_(code),
      assetId_(assetId),
      message_(message),
      percent_(percent),
      percentByFile_(percentByFile) {}

}  // namespace engine
