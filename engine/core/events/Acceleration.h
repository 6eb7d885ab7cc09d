#pragma once

namespace engine {

// One accelerometer sample, in g.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    // Seconds of virtual time when the sample was delivered.
    double timestamp = 0;
};

}  // namespace engine
