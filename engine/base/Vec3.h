#pragma once

namespace engine {

// Used only for the 3D rotation of nodes, which the game uses as mirror flips.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

}  // namespace engine
