#pragma once

#include <cstdint>
#include <string>

#include "hostapi/StateRegistry.h"

namespace engine {

// Holds one state provider registration for as long as its owner is on
// stage: begin() registers (replacing whatever the name held), end() and the
// destructor take it away again, unless another holder has registered under
// the same name since (a scene fading in over the old instance of its own
// class keeps its provider when the old one leaves).
//
//   void Game::onEnter() { Layer::onEnter(); state_.begin(getClassName(), [this](auto& f) { addState(f); }); }
//   void Game::onExit() { state_.end(); Layer::onExit(); }
class ScopedStateProvider {
public:
    ScopedStateProvider() = default;
    ~ScopedStateProvider();
    ScopedStateProvider(const ScopedStateProvider&) = delete;
    ScopedStateProvider& operator=(const ScopedStateProvider&) = delete;

    void begin(const std::string& name, StateRegistry::Provider provider);
    void end();
    bool isActive() const { return registration_ != 0; }

private:
    std::string name_;
    std::uint64_t registration_ = 0;
};

}  // namespace engine
