#pragma once

namespace engine {

class Node;

// Base of everything the event dispatcher delivers. Events are plain objects
// (usually on the caller's stack) that live for one dispatch.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, CUSTOM };

    virtual ~Event() = default;

    Type getType() const { return type_; }
    // Stops the dispatch after the current listener.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (nullptr for fixed priority).
    Node* getCurrentTarget() const { return currentTarget_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
