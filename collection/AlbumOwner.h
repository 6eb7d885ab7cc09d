#pragma once

// The scene that holds the collection album: the photo studio, a mini-game
// on the character road, or character selection. The album reaches it by a
// checked cast of its parent and drops the call when the parent is not one.
class AlbumOwner {
public:
    virtual ~AlbumOwner();

    // The album's close button, after its click.
    virtual void closePopupCollection() = 0;
};
