/*
 * Builds a picture sprite that carries one done flag. The factory's callback returns true whatever
 * the picture load does, so a bad file name does not make creation fail. Initialising again clears
 * is_clean.
 */
#include "pieces/CreamBandTeeth.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

CreamBandTeeth* CreamBandTeeth::createCreamBandTeeth(const std::string& image) {
    return finishCreate(new (std::nothrow) CreamBandTeeth(), [&](CreamBandTeeth* creamBandTeeth) {
        creamBandTeeth->initCreamBandTeeth(image);
        return true;
    });
}

CreamBandTeeth::~CreamBandTeeth() = default;

void CreamBandTeeth::initCreamBandTeeth(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
}
