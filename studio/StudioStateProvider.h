#pragma once

class PaintTeeth;
class SnapshotTeeth;

// Hands the decoration scene's and the photo studio's progress to the host's
// state dump while each is on stage:
// "PaintTeeth::coloured", "::stickered", "::patterned" (records with a
// colour, a sticker, a painted pattern), "::glow" (the next button's sparkle
// shown); "SnapshotTeeth::ready", "::paint", "::sticker_mode", "::strokes"
// (stroke textures, the base included), "::stickers", "::photo_open".
class StudioStateProvider {
public:
    static const char* const kDecorationName;
    static const char* const kStudioName;

    static void install(const PaintTeeth* scene);
    static void install(const SnapshotTeeth* scene);
    static void uninstall(const char* name);
};
