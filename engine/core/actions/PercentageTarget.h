#pragma once

namespace engine {

// What the progress actions drive: a node showing a percentage (0..100),
// such as a progress timer. A node class implements it next to Node.
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};

}  // namespace engine
