#pragma once

#include <string>

#include "base/RefVector.h"

class TeethForPaint;
class TeethPaint;

// What one pass of a decoration tool does to a tooth: the sprite on screen
// and its record change together, so the photo studio can draw the tooth
// again from the record alone. Sounds are the caller's.
class ToothDecoration {
public:
    // The clean tooth tinted with the colour; a painted pattern goes, and so
    // does a treatment style (with its sticker name). Channels 0..255.
    static void paintColour(TeethForPaint* tooth, TeethPaint* record, int r, int g, int b);
    // The pattern's picture of this tooth, untinted; the record's colour and
    // sticker stay.
    static void paintPattern(TeethForPaint* tooth, TeethPaint* record, const std::string& pattern);
    // The decoration sticker on the tooth, over its tint or pattern.
    static void stampSticker(TeethForPaint* tooth, TeethPaint* record, const std::string& sticker);
    // A plain white tooth with an empty record (sticker scale, rotation and
    // folder are left as they are).
    static void erase(TeethForPaint* tooth, TeethPaint* record);

    // Every record paintable, stickered and coloured (true for none).
    static bool isDone(const engine::RefVector<TeethPaint>& records);

private:
    // A tooth still showing the treatment's style gets the clean picture back.
    static void cleanTreatmentStyle(TeethForPaint* tooth, TeethPaint* record);
};
