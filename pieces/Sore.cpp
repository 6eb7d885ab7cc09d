/*
 * Creates the sore sprite and holds the flags that isReadyForCream combines.
 */
#include "pieces/Sore.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Sore* Sore::createSore(const std::string& image) {
    return finishCreate(new (std::nothrow) Sore(), [&](Sore* sore) {
        sore->initSore(image);
        return true;
    });
}

Sore::~Sore() = default;

void Sore::initSore(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    // Starts false, so isReadyForCream stays false until startEnableCleanSore is called.
    is_enable_clean = false;
    is_need_cream = true;
    count_clean = 0;
}

void Sore::cleanSore() { is_clean = true; }

void Sore::startEnableCleanSore() { is_enable_clean = true; }

// Changes visibility only; the sore takes cream only after startEnableCleanSore as well.
void Sore::showSore() { setVisible(true); }
