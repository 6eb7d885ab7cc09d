#pragma once

namespace engine {

// Pixel formats a render target can be asked for. The CPU renderer keeps
// every target as 32-bit RGBA; the others name what a GPU build could offer,
// and a target asked for one of them cannot be made here.
enum class PixelFormat { RGBA8888, RGB888, RGBA4444, RGB565, A8 };

}  // namespace engine
