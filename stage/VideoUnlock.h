#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

// The second half of an unlock behind a rewarded video: the video's payout
// sets Lib::set_un_lock, and the scene that asked for it completes the item it
// kept as pending in its next per-frame update.
//
//   void update(float dt) override {
//       AdsScene::update(dt);
//       VideoUnlock::poll([this] { VideoUnlock::clearVideo(items_, pending_, "_toothpaste"); });
//   }
class VideoUnlock {
public:
    // The node name of an item's lock badge.
    static constexpr const char* kBadgeName = "video_unlock_badge";

    // Adds the "video_unlock_button.png" badge to the item.
    static engine::Node* addBadge(engine::Node* item, float x, float y, float scale = 1);
    static bool isLocked(const engine::Node* item);

    // When a video has paid out: clears the flag and runs complete. The flag
    // is consumed even when complete finds nothing to unlock.
    static bool poll(const std::function<void()>& complete);
    // The item whose node name is `name`: stores true under name + keySuffix
    // and removes its lock badge. False when no item matches.
    static bool clearVideo(const std::vector<engine::Node*>& items, const std::string& name,
                           const std::string& keySuffix);
};
