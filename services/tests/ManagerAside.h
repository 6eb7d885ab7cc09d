#pragma once

#include "../../engine/platform/tests/TempDir.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "services/MivoManager.h"

// The manager's first use writes the first-run settings: into a store of its
// own, not into the one a test looks at. Once per test program.
inline void makeTheManagerAside() {
    static TempDir aside;
    static const bool made = [] {
        engine::FileUtils::getInstance()->setWritablePath(aside.path());
        MivoManager::getInstance();
        engine::UserDefault::destroyInstance();
        return true;
    }();
    (void)made;
}
