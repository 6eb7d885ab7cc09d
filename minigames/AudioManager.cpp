/*
 * Gives the claw game's shared values their storage and starting values.
 */
#include "minigames/AudioManager.h"

int AudioManager::heighRope = 60;
std::string AudioManager::virutNames;
float AudioManager::volume = 1.0f;
