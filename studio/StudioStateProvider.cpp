/*
 * Registers one callback per scene that fills in the dump's fields from live objects whenever the
 * registry asks for them. The callbacks keep the bare scene pointer, so uninstall() must be called
 * with the same name before that scene is destroyed.
 */
#include "studio/StudioStateProvider.h"

#include "core/scene/Sprite.h"
#include "hostapi/StateRegistry.h"
#include "pieces/TeethPaint.h"
#include "studio/PaintTeeth.h"
#include "studio/SnapshotTeeth.h"

using namespace engine;

const char* const StudioStateProvider::kDecorationName = "PaintTeeth";
const char* const StudioStateProvider::kStudioName = "SnapshotTeeth";

void StudioStateProvider::install(const PaintTeeth* scene) {
    StateRegistry::registerProvider(kDecorationName, [scene](StateRegistry::Fields& f) {
        int coloured = 0, stickered = 0, patterned = 0;
        for (const TeethPaint* record : TeethPaint::vector_teeth_paint) {
            // Each comparison adds 0 or 1. A record whose three channels are all 0 counts as
            // uncoloured, so pure black is not counted.
            coloured += record->red != 0 || record->green != 0 || record->blue != 0;
            // A sticker name alone is not enough: the tooth must be clean as well.
            stickered += record->is_teeth_clean && !record->string_sticker.empty();
            patterned += !record->string_pattern.empty();
        }
        f.set("PaintTeeth::coloured", coloured);
        f.set("PaintTeeth::stickered", stickered);
        f.set("PaintTeeth::patterned", patterned);
        f.set("PaintTeeth::glow", scene->getNextGlow() && scene->getNextGlow()->isVisible());
    });
}

void StudioStateProvider::install(const SnapshotTeeth* scene) {
    StateRegistry::registerProvider(kStudioName, [scene](StateRegistry::Fields& f) {
        const StudioStrokes& strokes = scene->getStrokes();
        f.set("SnapshotTeeth::ready", scene->isReady());
        f.set("SnapshotTeeth::paint", scene->isPaint());
        f.set("SnapshotTeeth::sticker_mode", scene->isSticker());
        // The base counts as one however many strokes were merged into it, so five kept strokes
        // and a base give 6.
        f.set("SnapshotTeeth::strokes", static_cast<int>(strokes.getStrokes().size()) + (strokes.getBase() ? 1 : 0));
        f.set("SnapshotTeeth::stickers", static_cast<int>(scene->getStickers().getStickers().size()));
        // The sprite may not exist yet, which reads as closed.
        f.set("SnapshotTeeth::photo_open", scene->getSnapshotSprite() && scene->getSnapshotSprite()->isVisible());
    });
}

void StudioStateProvider::uninstall(const char* name) { StateRegistry::unregisterProvider(name); }
