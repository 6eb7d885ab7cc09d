/*
 * Defines the shared blend presets as pairs of source and destination factors.
 */
#include "core/scene/BlendFunc.h"

namespace engine {

const BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
// The source factor is ONE because the colour already carries its alpha.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};
// Source alpha 1 leaves nothing of the target, alpha 0 leaves it whole.
const BlendFunc BlendFunc::ERASE{BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::STENCIL{BlendFactor::DST_ALPHA, BlendFactor::ZERO};

}  // namespace engine
