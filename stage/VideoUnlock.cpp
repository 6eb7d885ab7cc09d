/*
 * Marks an item as locked with a child badge and takes the badge off after a payout, storing the
 * unlock in UserDefault. The badge alone decides isLocked.
 */
#include "stage/VideoUnlock.h"

#include "core/scene/Node.h"
#include "core/scene/Sprite.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"

using namespace engine;

Node* VideoUnlock::addBadge(Node* item, float x, float y, float scale) {
    Sprite* badge = Sprite::createWithSpriteFrameName("video_unlock_button.png");
    badge->setName(kBadgeName);
    badge->setPosition(x, y);
    badge->setScale(scale);
    item->addChild(badge);
    return badge;
}

bool VideoUnlock::isLocked(const Node* item) { return item && item->getChildByName(kBadgeName) != nullptr; }

bool VideoUnlock::poll(const std::function<void()>& complete) {
    if (!Lib::set_un_lock) return false;
    // Cleared before the callback, so a payout flagged while complete runs is kept for the next
    // poll.
    Lib::set_un_lock = false;
    if (complete) complete();
    return true;
}

bool VideoUnlock::clearVideo(const std::vector<Node*>& items, const std::string& name, const std::string& keySuffix) {
    // An empty name stands for no pending item and must not match an unnamed node.
    if (name.empty()) return false;
    for (Node* item : items) {
        if (!item || item->getName() != name) continue;
        UserDefault::getInstance()->setBoolForKey(name + keySuffix, true);
        while (Node* badge = item->getChildByName(kBadgeName)) item->removeChild(badge);
        return true;
    }
    return false;
}
