#pragma once

#include <string>

#include "base/RefVector.h"

#include "particles/ParticleSystemQuad.h"

// The pulsing hint over an object still to be treated. Visible from creation
// until a scene hides it; a scene retires it (is_done_remind) once its object
// is finished and then never shows it again.
class ParticleRemind : public engine::ParticleSystemQuad {
public:
    // Emitter "particles/<name>.plist" with the texture "particles/<name>.png".
    static ParticleRemind* createParticleRemind(const std::string& name);
    void initParticleRemind(const std::string& name);

    void hideParticle();
    // Of a tool's hints, shows the first that has not been reminded of yet.
    static void showFirstPending(const engine::RefVector<ParticleRemind>& hints);
    static void hideAll(const engine::RefVector<ParticleRemind>& hints);

    std::string getClassName() const override { return "ParticleRemind"; }

    bool is_done_remind = false;

protected:
    ParticleRemind() = default;
    ~ParticleRemind() override;  // out of line, where the texture types are complete
};
