#pragma once

// The mini-game that holds the game-over popup: what the popup's buttons ask
// of it.
class GameOverOwner {
public:
    virtual ~GameOverOwner();

    // Stops the game's music before the popup leaves the scene.
    virtual void soundOffBg() = 0;
    // Lets go of what the game drew for itself (the claw game's render textures).
    virtual void removeTexture() = 0;
    // Starts a new instance of the game.
    virtual void replayGame() = 0;
};
