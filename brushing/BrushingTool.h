#pragma once

#include <functional>
#include <string>

#include "base/Vec2.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

class BrushToolHost;

// What the four tools of the brushing scene share: the sprite on the table
// with its home, the word of its note guide, the held, free and done flags,
// the swallowing listener, the elastic way home and the star of a finished
// tool.
class BrushingTool {
public:
    static const char* const kDoneSound;

    BrushingTool(BrushToolHost* host, const char* word);
    virtual ~BrushingTool();

    engine::Sprite* getSprite() const { return sprite_; }
    const engine::Vec2& getHome() const { return home_; }
    const char* getWord() const { return word_; }
    bool isDone() const { return done_; }
    bool isHeld() const { return held_; }
    virtual float baseScale() const;

    // The start hints over: every action stopped, at home in its own scale.
    void settle();
    // The idle pulse of an unfinished tool.
    void pulse();

protected:
    // A one-by-one listener with swallowing on the tool; cancelled does what
    // ended does.
    void listen(std::function<bool(engine::Touch*)> began, std::function<void(engine::Touch*)> moved,
                std::function<void(engine::Touch*)> ended);
    bool touches(const engine::Touch* touch) const;
    // The pick-up of a tool that waits on the table (tag 1): held, lifted and
    // named in the note guide. False when the touch misses it or it is busy.
    bool takeUp(const engine::Touch* touch, bool tilt);
    // Back home with an elastic move (and level again when `level`), free at the end.
    void returnHome(bool level);
    // The release: a free tool goes home; one its done step put home is free again.
    void releaseTool(bool level);
    // The star of the finished tool flies to `starTarget`, its burst at home.
    void finishTool(const engine::Vec2& starTarget);

    BrushToolHost* host_;
    const char* word_;
    engine::Sprite* sprite_ = nullptr;
    engine::Vec2 home_;
    bool held_ = false;
    bool free_ = true;
    bool done_ = false;
};
