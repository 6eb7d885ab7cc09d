/*
 * Defines the destructor out of line, giving the interface one home.
 */
#include "collection/AchievementOwner.h"

AchievementOwner::~AchievementOwner() = default;
