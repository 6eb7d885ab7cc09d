/*
 * Forwards each default hook to the object stageParts() returns, so a scene that overrides none
 * gets the shared behaviour.
 */
#include "frontend/StageSceneHooks.h"

#include "frontend/StageSceneParts.h"

void StageSceneHooks::outGame() { stageParts().outGame(); }

void StageSceneHooks::screenShot() { stageParts().screenShot(); }

void StageSceneHooks::closeSnapshot() { stageParts().closeSnapshot(); }

void StageSceneHooks::soundOnBg() { stageParts().soundOnBg(); }

void StageSceneHooks::soundOffBg() { stageParts().soundOffBg(); }
