/*
 * Creates the cloud sprite and holds its cleaning state, with count_clean only reset here and
 * counted by its users.
 */
#include "pieces/Smell.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Smell* Smell::createSmell(const std::string& image) {
    return finishCreate(new (std::nothrow) Smell(), [&](Smell* smell) {
        smell->initSmell(image);
        return true;
    });
}

Smell::~Smell() = default;

void Smell::initSmell(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    // Clears the mark left by cleanSmell, so a cloud loaded again starts uncleaned.
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void Smell::enableCleanSmell() { is_enable_clean = true; }

void Smell::cleanSmell() { is_clean = true; }
