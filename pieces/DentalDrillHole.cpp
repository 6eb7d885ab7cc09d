/*
 * Builds a picture sprite with a done flag, a permission flag and a pass counter. Creation
 * succeeds even if the picture does not load.
 */
#include "pieces/DentalDrillHole.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

DentalDrillHole* DentalDrillHole::createDentalDrillHole(const std::string& image) {
    return finishCreate(new (std::nothrow) DentalDrillHole(), [&](DentalDrillHole* dentalDrillHole) {
        dentalDrillHole->initDentalDrillHole(image);
        return true;
    });
}

DentalDrillHole::~DentalDrillHole() = default;

void DentalDrillHole::initDentalDrillHole(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

// Only reopens the permission; count_clean and is_clean keep their values, so passes already
// counted are not lost.
void DentalDrillHole::enableCleanDrill() { is_enable_clean = true; }

void DentalDrillHole::cleanDrillHole() { is_clean = true; }
