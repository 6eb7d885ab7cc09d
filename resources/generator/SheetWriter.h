#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "GlyphRasterizer.h"
#include "OutputFolder.h"
#include "Placeholder.h"

namespace resgen {

// A sprite sheet in the common texture-packer layout: a plist (format 2:
// "frames" with "frame", "offset", "rotated", "sourceColorRect" and
// "sourceSize" of every frame, "metadata" naming the picture) and one picture
// holding every frame, none rotated or trimmed. The picture is a PNG, or the
// engine's encrypted texture container when its name ends in ".ccz".
class SheetWriter {
public:
    struct Frame {
        std::string name;  // "setting_button.png"
        Placeholder look;
    };
    using Key = std::array<uint32_t, 4>;

    // Paths are relative to the output folder. `key` seals a ".ccz" picture;
    // without one the container is written unencrypted.
    static bool write(const std::string& plistPath, const std::string& texturePath, const std::vector<Frame>& frames,
                      const Key* key, GlyphRasterizer& glyphs, OutputFolder& out, std::string& error);
};

}  // namespace resgen
