/*
 * Ties a registration to its holder's lifetime; number 0 means idle, which makes a repeated end()
 * harmless.
 */
#include "hostapi/ScopedStateProvider.h"

#include <utility>

namespace engine {

ScopedStateProvider::~ScopedStateProvider() { end(); }

void ScopedStateProvider::begin(const std::string& name, StateRegistry::Provider provider) {
    // Needs the old name_, so it precedes the assignment.
    end();
    name_ = name;
    registration_ = StateRegistry::registerProvider(name_, std::move(provider));
}

void ScopedStateProvider::end() {
    if (!isActive()) return;
    StateRegistry::unregisterProvider(name_, registration_);
    registration_ = 0;
}

}  // namespace engine
