#pragma once

#include <string>

// The scene that holds the achievement board: the photo studio, a mini-game
// on the character road, or character selection. The board reaches it by a
// checked cast of its parent and drops the call, logged, when the parent is
// not one.
class AchievementOwner {
public:
    virtual ~AchievementOwner();

    // The board's close. A mini-game's board leaves for character selection
    // on its own, so the mini-games need nothing here.
    virtual void closePopupAchivement() {}
    // A character of the board was chosen: its album page opens.
    virtual void goToAchivementChar(const std::string& name) = 0;
};
