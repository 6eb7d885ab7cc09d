#pragma once

// The scene that holds the congratulation popup (the photo studio, or a
// mini-game on the character road): it opens the album when the stamp has
// been shown.
class CongratulationOwner {
public:
    virtual ~CongratulationOwner();

    virtual void showPopupCollection() = 0;
};
