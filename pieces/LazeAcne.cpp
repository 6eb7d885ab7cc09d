/*
 * Builds a sprite from a picture path and resets its three progress fields; the two setters flip
 * one flag each, without testing the other flag or the counter.
 */
#include "pieces/LazeAcne.h"

#include <new>

#include "base/Create.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"

LazeAcne* LazeAcne::createLazeAcne(const std::string& image) {
    return finishCreate(new (std::nothrow) LazeAcne(), [&](LazeAcne* lazeAcne) {
        lazeAcne->initLazeAcne(image);
        return true;
    });
}

LazeAcne::~LazeAcne() = default;

void LazeAcne::initLazeAcne(const std::string& image) {
    // A missing picture still gives a usable object (an empty sprite).
    initWithFile(image);
    is_clean = false;
    is_enable_clean = true;
    count_clean = 0;
}

void LazeAcne::enableCleanLazeAcne() { is_enable_clean = true; }

void LazeAcne::cleanLazeAcne() { is_clean = true; }
