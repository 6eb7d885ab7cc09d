#pragma once

namespace engine {

enum class BlendFactor {
    ZERO,
    ONE,
    SRC_COLOR,
    ONE_MINUS_SRC_COLOR,
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    DST_COLOR,
    ONE_MINUS_DST_COLOR,
    DST_ALPHA,
    ONE_MINUS_DST_ALPHA,
};

// How a drawn pixel combines with what is under it:
// result = src * source factor + dst * destination factor.
struct BlendFunc {
    BlendFactor src = BlendFactor::SRC_ALPHA;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Plain copy.
    static const BlendFunc DISABLE;
    // Normal alpha over straight-alpha pictures (the default of sprites).
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    // Cuts the drawn shape out of what is under it.
    static const BlendFunc ERASE;
    // Keeps the drawn pixels only where something is already drawn.
    static const BlendFunc STENCIL;
};

}  // namespace engine
