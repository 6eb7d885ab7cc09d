#pragma once

#include <new>

namespace engine {

// The last step of every create(): takes the result of
// `new (std::nothrow) T(...)`, lets `init` set the object up (it answers
// whether that worked) and hands the object to the autorelease pool. A failed
// allocation or a refused init gives nullptr; the half-made object is freed.
template <typename T, typename Init>
T* finishCreate(T* object, Init&& init) {
    if (!object) return nullptr;
    if (!init(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// For an object that its constructor sets up completely.
template <typename T>
T* finishCreate(T* object) {
    return finishCreate(object, [](T*) { return true; });
}

}  // namespace engine
