/*
 * Owns one reference to a Ref for as long as it points at it. Assigning a raw pointer or a copy
 * goes through reset(), while moves hand over the reference without touching the count.
 */
#pragma once

#include <utility>

namespace engine {

// Owning pointer to a Ref: retains on assignment, releases on reset.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.object_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        // Without the self check, reset() would release the object that is about to be taken back.
        if (this != &other) { reset(); object_ = std::exchange(other.object_, nullptr); }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr) {
        // Retain comes before release: resetting to the object already held, at count 1, would
        // otherwise destroy it.
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
