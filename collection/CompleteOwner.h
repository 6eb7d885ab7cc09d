#pragma once

// The mini-game that holds the win popup: what the popup's buttons ask of it.
class CompleteOwner {
public:
    virtual ~CompleteOwner();

    // Stops the game's music before the popup leaves the scene.
    virtual void soundOffBg() = 0;
    // Lets go of what the game drew for itself before the scene goes (the
    // claw game's render textures).
    virtual void removeTexture() = 0;
    // The reward road of a win on the character road.
    virtual void showPopupCongratulation() = 0;
    // Starts a new instance of the game.
    virtual void replayGame() = 0;
};
