/*
 * Counts the visible pixels left in the glue guide and judges from two such counts whether enough
 * has been wiped.
 */
#include "braces/GlueCoverage.h"

#include <algorithm>

#include "base/RefPtr.h"
#include "image/Image.h"
#include "render/RenderTexture.h"
#include "stage/RenderCoverage.h"

using namespace engine;

int GlueCoverage::countOutline(RenderTexture* texture) {
    if (!texture) return 0;
    Image* read = texture->newImage(true);
    if (!read) return 0;
    RefPtr<Image> image = read;
    // The RefPtr holds its own reference, so giving up this one lets the image go on return.
    read->release();
    const Size size = texture->getContentSize();
    const int w = std::min(static_cast<int>(size.width), image->getWidth());
    const int h = std::min(static_cast<int>(size.height), image->getHeight());
    if (w <= 0 || h <= 0) return 0;
    return w * h - RenderCoverage::countClear(image->getData(), image->getWidth(), w, h);
}

bool GlueCoverage::isGlued(int remaining, int baseline) {
    if (baseline <= 0) return true;
    // With a baseline of 20000, 1000 left passes and 1001, or 5.005 %, fails.
    return static_cast<float>(remaining * 100.0 / baseline) <= static_cast<float>(kGluedPercent);
}
