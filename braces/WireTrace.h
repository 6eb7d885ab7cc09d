#pragma once

// One finger point of a wire traced along the arch's dotted path. A trace
// from the left start only goes right: a point at or right of the last
// accepted one is accepted, a point 50 design px or more behind it ends the
// trace, anything in between is ignored. From the right start the same,
// mirrored.
class WireTrace {
public:
    static constexpr float kBackLimit = 50;

    enum class Step { Accept, Hold, End };

    // lastX and x in scene px; s is Lib::scale_of_sprite.
    static Step judge(bool fromLeft, float lastX, float x, float s);
};
