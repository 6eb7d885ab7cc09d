#pragma once

namespace engine {

// Whether the renderer's and the encoder's vector code runs (the default) or
// their plain loops do, which give the same bytes: tests turn it off to
// compare the two on whatever processor they run on.
class VectorPaths {
public:
    static bool enabled();
    static void setEnabled(bool enabled);
    // SSSE3's byte shuffle: asked of the processor on x86, always there on ARM.
    static bool hasByteShuffle();
    // AVX2's 256-bit integer vectors: asked of the processor on x86-64,
    // never on other processors.
    static bool hasWideVectors();
};

}  // namespace engine
