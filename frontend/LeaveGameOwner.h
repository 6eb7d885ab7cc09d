#pragma once

// The mini-game that holds the leave-game popup: what the popup's YES and NO
// ask of it. On a stage scene the popup holds no owner: its YES leaves for
// character selection.
class LeaveGameOwner {
public:
    virtual ~LeaveGameOwner();

    // YES on a game already won.
    virtual void setOutGame() = 0;
    // Stops the game's music before the popup leaves the scene.
    virtual void soundOffBg() = 0;
    // Lets go of what the game drew for itself (the claw game's render textures).
    virtual void removeTexture() = 0;
    // NO, after the popup hid itself.
    virtual void resumeGame() = 0;
};
