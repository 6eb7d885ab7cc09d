#pragma once

#include <string>
#include <vector>

#include "base/Vec2.h"

// The fixed tables every scene reads. Letter case, order and odd spellings are part of
// the data: values are picture stems, store keys and event names. Built before main()
// and never changed; a reader that needs to reorder or filter works on a copy. Do not
// read them from another file's static initialisers (their order is unspecified).

// Interface languages (stems of "language/%s.json" and of the flag pictures) and the
// patients, in chooser order. A character index is an index into LIST_CHARACTER.
extern const std::vector<std::string> LIST_LANGUAGE_CODE;
extern const std::vector<std::string> LIST_CHARACTER;

// Collection stamps, ten per patient, in album order. PETER is a patient name that
// LIST_CHARACTER does not hold; its list is kept all the same.
extern const std::vector<std::string> LIST_STAMP_HENRY;
extern const std::vector<std::string> LIST_STAMP_VICKY;
extern const std::vector<std::string> LIST_STAMP_KAMI;
extern const std::vector<std::string> LIST_STAMP_STONE;
extern const std::vector<std::string> LIST_STAMP_DINAH;
extern const std::vector<std::string> LIST_STAMP_BARRY;
extern const std::vector<std::string> LIST_STAMP_FOXY;
extern const std::vector<std::string> LIST_STAMP_PETER;
extern const std::vector<std::string> LIST_STAMP_IRIS;
extern const std::vector<std::string> LIST_STAMP_JAMES;
extern const std::vector<std::string> LIST_STAMP_MARY;
extern const std::vector<std::string> LIST_STAMP_PRINCESS;
extern const std::vector<std::string> LIST_STAMP_SANTA;

// Brushing game: toothpaste ingredients (frame stems), toothpastes and brushes.
extern const std::vector<std::string> LIST_TOOTHPASTE_FLAVOUR;
extern const std::vector<std::string> LIST_WATER_COLOR;
extern const std::vector<std::string> LIST_TOOTHPASTE;
extern const std::vector<std::string> LIST_BRUSH;

// Tooth index 0..15: "td1".."td8" lower row, then "tu1".."tu8" upper row, each left to
// right. Brushing-zone index 0..15: "bd1".."bd9" lower, then "bu1".."bu7" upper.
extern const std::vector<std::string> LIST_TOOTH_NAME;
extern const std::vector<std::string> LIST_BRUSH_ZONE_NAME;

// Treatment problems: candidate teeth and pictures; four distinct entries each, so a
// draw of three or four distinct entries always ends.
extern const std::vector<std::string> LIST_TOOTH_DIRTY_ON_TEETH;
extern const std::vector<std::string> LIST_TOOTH_DRILL_HOLE;
extern const std::vector<std::string> LIST_TOOTH_TWEEZERS_DIRTY;
extern const std::vector<std::string> LIST_TOOTH_GLUE_CRACK;
extern const std::vector<std::string> LIST_GLUE_CRACK;
extern const std::vector<std::string> LIST_DRILL_HOLE;
extern const std::vector<std::string> LIST_TOOTH_DRY_TEETH;
extern const std::vector<std::string> LIST_TOOTH_TEETH_BROKEN;
extern const std::vector<std::string> LIST_TOOTH_TEETH_LOST;
extern const std::vector<std::string> LIST_GLUE_RED;
extern const std::vector<std::string> LIST_TOOTH_SPARE;

// Reward sticker pools.
extern const std::vector<std::string> LIST_STICKER_BOY;
extern const std::vector<std::string> LIST_STICKER_GIRL;
extern const std::vector<std::string> LIST_STICKER_PRINCESS;
extern const std::vector<std::string> LIST_STICKER_SANTA;

// Braces: glue-cream shapes, bracket styles and arch-wire styles.
extern const std::vector<std::string> LIST_GLUE_CREAM_SHAPE;
extern const std::vector<std::string> LIST_BAND_TOOTH_STYLE;
extern const std::vector<std::string> LIST_STRING_STYLE;

// Names of the custom events between the ads wrapper, the cross-promotion panel and
// the scenes.
extern const std::string EVENT_ADMOB_INTERSTITIAL;
extern const std::string EVENT_ADMOB_REWARDED_VIDEO;
extern const std::string EVENT_ADMOB_TURN_OFF_SOUND;
extern const std::string EVENT_MORE_GAME_CLICK;

// Memory-game card faces (sprite-sheet frame names).
extern const std::vector<std::string> LIST_CARD_CHAR_IMAGE;
extern const std::vector<std::string> LIST_CARD_VIRUS_IMAGE;

// Per tooth: offset from the mouth sprite (design pixels), z-order, rotation of what
// sits on the tooth (degrees), pliers offset from a broken tooth, and the offset of the
// hit-the-virus teeth from their tooth table.
extern const std::vector<engine::Vec2> LIST_TOOTH_POS_MOUTH;
extern const std::vector<int> LIST_TOOTH_ZORDER;
extern const std::vector<double> LIST_TOOTH_ROTATION;
extern const std::vector<engine::Vec2> LIST_PILER_OFFSET;
extern const std::vector<engine::Vec2> LIST_TOOTH_POS_HITVIRUS;

// Braces, per tooth: the crooked row (offset, whole-degree rotation, z-order) and the
// scale factors of the glue cream and of the bracket.
extern const std::vector<engine::Vec2> LIST_TOOTH_POS_BAND;
extern const std::vector<int> LIST_TOOTH_ROTATION_BAND;
extern const std::vector<int> LIST_TOOTH_ZORDER_BAND;
extern const std::vector<double> LIST_GLUE_CREAM_SCALE;
extern const std::vector<double> LIST_BAND_TOOTH_SCALE;

// Arch-wire guide points, eleven per wire. The upper wire turns by the negated angle.
extern const std::vector<engine::Vec2> LIST_STRING_POINT_DOWN;
extern const std::vector<engine::Vec2> LIST_STRING_POINT_UP;
extern const std::vector<int> LIST_STRING_ANGLE;

// Per brushing zone: dirt dot offset and z-order, floss piece and shine offsets, and
// the z-order the floss takes in that gap (kept as the piece's tag; 0 marks it done).
extern const std::vector<engine::Vec2> LIST_BRUSH_DIRT_POS;
extern const std::vector<int> LIST_BRUSH_DIRT_ZORDER;
extern const std::vector<engine::Vec2> LIST_INTERDENTAL_POS;
extern const std::vector<engine::Vec2> LIST_INTERDENTAL_SHINE_POS;
extern const std::vector<int> LIST_INTERDENTAL_ZORDER;

// Per character: eyes (offset from the skeleton node, rotation), mouth height above
// it, eye highlights (offset in the eye ball's own pixels, unscaled factor) and pupil
// scale (unscaled). A scale of 0 hides the highlight or pupil.
extern const std::vector<engine::Vec2> LIST_CHAR_LEFT_EYE_POS;
extern const std::vector<double> LIST_CHAR_LEFT_EYE_ROTATION;
extern const std::vector<engine::Vec2> LIST_CHAR_RIGHT_EYE_POS;
extern const std::vector<double> LIST_CHAR_RIGHT_EYE_ROTATION;
extern const std::vector<double> LIST_CHAR_MOUTH_OFFSET_Y;
extern const std::vector<engine::Vec2> LIST_CHAR_EYE_LIGHT1_OFFSET;
extern const std::vector<double> LIST_CHAR_EYE_LIGHT1_SCALE;
extern const std::vector<engine::Vec2> LIST_CHAR_EYE_LIGHT2_OFFSET;
extern const std::vector<double> LIST_CHAR_EYE_LIGHT2_SCALE;
extern const std::vector<double> LIST_CHAR_PUPIL_SCALE;

// Treatment problem slots, offsets from the mouth sprite; vacuum anchors are
// fractions of the sprite size.
extern const std::vector<engine::Vec2> LIST_NEEDLE_ACNE_POS;
extern const std::vector<engine::Vec2> LIST_TISSUE_POS_DOWN;
extern const std::vector<engine::Vec2> LIST_TISSUE_POS_UP;
extern const std::vector<engine::Vec2> LIST_GLUE_RED_POS;
extern const std::vector<engine::Vec2> LIST_ICE_GUM_POS;
extern const std::vector<double> LIST_ICE_GUM_ROTATION;
extern const std::vector<std::string> LIST_TOOTH_SAW_DIRTY;
extern const std::vector<engine::Vec2> LIST_SAW_DIRT_POS;
extern const std::vector<std::string> LIST_TOOTH_TEETH_DIRTY;
extern const std::vector<engine::Vec2> LIST_VACUUM_DIRT_POS;
extern const std::vector<engine::Vec2> LIST_VACUUM_DIRT_ANCHOR_UP;
extern const std::vector<engine::Vec2> LIST_VACUUM_DIRT_ANCHOR_DOWN;

// Slots of the in-mouth popup, offsets from the window centre.
extern const std::vector<engine::Vec2> LIST_POS_IN_MOUTH_ITEM;

// Eye travel per character; the scenes use Lib's range values instead.
extern const std::vector<double> LIST_CHAR_EYE_RANGE_X;
extern const std::vector<double> LIST_CHAR_EYE_RANGE_Y;
