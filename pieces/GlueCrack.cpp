/*
 * Builds a picture sprite with a done flag and a permission flag. Marking it done leaves the
 * picture and the permission untouched; only initialising again clears the done flag.
 */
#include "pieces/GlueCrack.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

GlueCrack* GlueCrack::createGlueCrack(const std::string& image) {
    return finishCreate(new (std::nothrow) GlueCrack(), [&](GlueCrack* glueCrack) {
        glueCrack->initGlueCrack(image);
        return true;
    });
}

GlueCrack::~GlueCrack() = default;

void GlueCrack::initGlueCrack(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
}

void GlueCrack::cleanGlueCrack() { is_clean = true; }
