#pragma once

// The scene under the bracket-fitting game, for what happens when every
// bracket is fitted; its notices the game reaches as the scene's PickerOwner.
// The game finds both by checked casts of its parent and drops a call when the
// parent is not one.
class BandGameOwner {
public:
    virtual ~BandGameOwner();

    virtual void doneGame() = 0;
};
