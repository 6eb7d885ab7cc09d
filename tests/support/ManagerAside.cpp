/*
 * Creates the manager inside the initializer of a static, which runs once, so later calls leave
 * the writable path and the UserDefault instance alone.
 */
#include "tests/support/ManagerAside.h"

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "platform/testsupport/TempDir.h"
#include "services/MivoManager.h"

void makeTheManagerAside() {
    static TempDir aside("manager-aside");
    static const bool made = [] {
        engine::FileUtils::getInstance()->setWritablePath(aside.path());
        MivoManager::getInstance();
        engine::UserDefault::destroyInstance();
        return true;
    }();
    (void)made;
}
