#include "stage/VideoUnlock.h"

#include "core/scene/Node.h"
#include "platform/UserDefault.h"
#include "services/Lib.h"

using namespace engine;

bool VideoUnlock::poll(const std::function<void()>& complete) {
    if (!Lib::set_un_lock) return false;
    Lib::set_un_lock = false;
    if (complete) complete();
    return true;
}

bool VideoUnlock::clearVideo(const std::vector<Node*>& items, const std::string& name, const std::string& keySuffix) {
    if (name.empty()) return false;
    for (Node* item : items) {
        if (!item || item->getName() != name) continue;
        UserDefault::getInstance()->setBoolForKey(name + keySuffix, true);
        item->removeAllChildren();
        return true;
    }
    return false;
}
