/*
 * Anchors the popup owner's virtual destructor in one translation unit.
 */
#include "minigames/GameOverOwner.h"

GameOverOwner::~GameOverOwner() = default;
