#include "pieces/GlueCrack.h"

#include <new>

#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

GlueCrack* GlueCrack::createGlueCrack(const std::string& image) {
    auto* glueCrack = new (std::nothrow) GlueCrack();
    if (!glueCrack) return nullptr;
    glueCrack->initGlueCrack(image);
    glueCrack->autorelease();
    return glueCrack;
}

GlueCrack::~GlueCrack() = default;

void GlueCrack::initGlueCrack(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
}

void GlueCrack::cleanGlueCrack() { is_clean = true; }
