/*
 * Treats the last scratch folder in folders_ as the current store, so path(), write() and use()
 * follow fresh() without further state.
 */
#include "tests/support/StoreAside.h"

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

StoreAside::StoreAside() { folders_.push_back(std::make_unique<TempDir>("store")); }

void StoreAside::use() const { engine::FileUtils::getInstance()->setWritablePath(path()); }

void StoreAside::fresh() {
    folders_.push_back(std::make_unique<TempDir>("store"));
    // Dropped before the path moves, while the old folder still exists.
    engine::UserDefault::destroyInstance();
    use();
}

const std::string& StoreAside::path() const { return folders_.back()->path(); }

std::string StoreAside::write(const std::string& relative, const std::string& content) const {
    return folders_.back()->write(relative, content);
}
