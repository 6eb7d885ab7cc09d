#pragma once

namespace engine {

// Base of every engine object that lives under reference counting.
// An object starts with one reference owned by whoever created it; static
// create functions hand that reference to the autorelease pool, which drops it
// at the end of the frame unless someone retained the object meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Releases the object at the next drain of the autorelease pool.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned int referenceCount_ = 1;
};

}  // namespace engine
