#pragma once

namespace engine {
class Node;
class ParticleSystemQuad;
}  // namespace engine

// The one-shot bursts that the tool and dirt sprites play on themselves. Each
// is added as a child at the centre of the target's content and is never
// removed here.

// The yellow spray of a dirt film scrubbed clean.
engine::ParticleSystemQuad* addCleanBurst(engine::Node* target);
// The burst of an object that is done, as its emitter file describes it.
engine::ParticleSystemQuad* addDoneBurst(engine::Node* target);
