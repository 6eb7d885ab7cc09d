#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds one pending release per autorelease() call; the frame loop drains it
// once per frame, after all callbacks of the frame have returned. That is what
// keeps a node alive while its own callback removes it from its parent.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while draining
    // are released in the same drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
