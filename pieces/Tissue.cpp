/*
 * Builds a stain sprite from a given picture and holds its cleaning state in public fields.
 */
#include "pieces/Tissue.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

Tissue* Tissue::createTissue(const std::string& image) {
    return finishCreate(new (std::nothrow) Tissue(), [&](Tissue* tissue) {
        tissue->initTissue(image);
        return true;
    });
}

Tissue::~Tissue() = default;

void Tissue::initTissue(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    // Set here as well as in the declarations, because a second initTissue() must undo what
    // cleaning changed.
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void Tissue::enableCleanTissue() { is_enable_clean = true; }

void Tissue::cleanTissue() { is_clean = true; }
