/*
 * Builds a picture sprite with a done flag, a permission flag and a pass counter. Creation
 * succeeds even if the picture does not load.
 */
#include "pieces/DryTeeth.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

DryTeeth* DryTeeth::createDryTeeth(const std::string& image) {
    return finishCreate(new (std::nothrow) DryTeeth(), [&](DryTeeth* dryTeeth) {
        dryTeeth->initDryTeeth(image);
        return true;
    });
}

DryTeeth::~DryTeeth() = default;

void DryTeeth::initDryTeeth(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void DryTeeth::enableCleanDryTeeth() { is_enable_clean = true; }

// Does not look at count_clean or is_enable_clean, so the caller decides when enough passes were
// made.
void DryTeeth::cleanDryTeeth() { is_clean = true; }
