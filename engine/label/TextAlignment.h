/*
 * Gives the independent horizontal and vertical alignments that TextLayout::Options defaults to
 * LEFT and TOP.
 */
#pragma once

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace engine
