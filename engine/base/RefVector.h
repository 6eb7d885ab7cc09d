/*
 * Keeps raw pointers in a vector and holds one reference for each entry, so an object added twice
 * is retained twice. Adding retains before storing, and removal takes the pointer out before
 * releasing it. Null entries are not allowed, since retain and release are called unchecked.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// An ordered list that retains its elements while they are in it.
template <typename T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements first; after the swap it releases the old ones as
            // it goes out of scope. An element in both lists therefore stays alive.
            RefVector copy(other);
            std::swap(items_, copy.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* object) { object->retain(); items_.push_back(object); }
    void insert(size_t index, T* object) { object->retain(); items_.insert(items_.begin() + index, object); }
    // Removes just the first match and does nothing when the object is absent.
    void eraseObject(T* object) {
        auto it = std::find(items_.begin(), items_.end(), object);
        if (it != items_.end()) erase(static_cast<size_t>(it - items_.begin()));
    }
    void erase(size_t index) {
        T* object = items_[index];
        // The entry leaves the list before the release, so a destructor that looks at this list no
        // longer finds the dying object.
        items_.erase(items_.begin() + index);
        object->release();
    }
    void clear() {
        std::vector<T*> old;
        // Emptied by swap first, so code run by a release sees an empty list and cannot disturb
        // the loop.
        old.swap(items_);
        for (T* object : old) object->release();
    }

    T* at(size_t index) const { return items_.at(index); }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* object) const { return std::find(items_.begin(), items_.end(), object) != items_.end(); }
    long indexOf(const T* object) const {
        auto it = std::find(items_.begin(), items_.end(), object);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }

    // Adding or erasing during a loop over these can invalidate the iterators, as with the vector
    // underneath.
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }
    const std::vector<T*>& data() const { return items_; }

private:
    void retainAll() { for (T* object : items_) object->retain(); }
    std::vector<T*> items_;
};

}  // namespace engine
