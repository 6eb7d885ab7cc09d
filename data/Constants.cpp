/*
 * Holds the game's fixed lists of names, positions, angles, scales and draw orders. Many are
 * parallel tables joined only by index, so a row inserted or moved in one must be matched in its
 * partners. Three index orders recur: twelve characters, sixteen teeth (eight lower, then eight
 * upper) and sixteen brush zones or gaps (nine lower, then seven upper). The vectors are filled at
 * program start, so a static initialiser in another source file cannot rely on them being ready.
 */
#include "data/Constants.h"

// The codes mix conventions: jp, kr and cn are country codes while vi is a language code, so a
// system language code needs mapping before it is looked up here.
const std::vector<std::string> LIST_LANGUAGE_CODE = {
    "en", "fr", "ge", "pt", "es", "it", "nl", "rs", "tr", "jp", "kr", "cn", "vi", "id", "th"};
// A character's position is its index everywhere: HENRY 0, KAMI 2, MARY 9, SANTA 11. Store keys
// such as KAMI_MAIN_STICKER begin with the name, so a renamed character would lose touch with its
// saved values.
const std::vector<std::string> LIST_CHARACTER = {
    "HENRY", "VICKY", "KAMI", "STONE", "DINAH", "BARRY", "FOXY", "IRIS", "JAMES", "MARY",
    "PRINCESS", "SANTA"};

// Each stamp list has ten keys, one for each item button of an album page and in that order. A key
// is also the stem of its picture, as in images/collectiondone/TISSUE.png, so its spelling has to
// follow the picture's. VAACUM occurs in all the lists, so a key alone does not tell whose stamp
// it is.
const std::vector<std::string> LIST_STAMP_HENRY = {
    "TISSUE", "DENTALDRILL1", "TOOTHPASTE_SPIDER", "GLUE1", "BRUSH1", "VAACUM", "FRESH1", "LAZE",
    "NEEDLE", "PILER"};
const std::vector<std::string> LIST_STAMP_VICKY = {
    "TONGUESCRAPER", "TWEEZERS", "GLUERED", "GLUE7", "BRUSH3", "DENTALBRUSH", "TONG", "CREAMSTAR",
    "VAACUM", "HOOK"};
const std::vector<std::string> LIST_STAMP_KAMI = {
    "BRACE", "SAW", "ICEPACK", "DENTALFLOSS", "VAACUM", "FRESH7", "TOOTHPASTE_VIOLET", "GLUE",
    "LIGHTLAZE", "DEFLATOR"};
const std::vector<std::string> LIST_STAMP_STONE = {
    "BRUSH4", "DENTALDRILL2", "BIGBRUSH", "DRYER", "SMALLSUCTION", "PILER", "TISSUE", "GLUE9",
    "MOUTHWASH", "VAACUM"};
const std::vector<std::string> LIST_STAMP_DINAH = {
    "FRESH6", "BRUSH2", "GLUE6", "NEEDLE", "DENTALDRILL1", "TONGUESCRAPER", "DENTALBRUSH", "LAZE",
    "VAACUM", "TONG"};
const std::vector<std::string> LIST_STAMP_BARRY = {
    "SAW", "LIGHTLAZE", "TOOTHPASTE_SPIDER", "BRACE", "GLUERED", "HOOK", "VAACUM", "TWEEZERS",
    "FRESH3", "GLUE7"};
const std::vector<std::string> LIST_STAMP_FOXY = {
    "GLUE4", "TOOTHPASTE_PINK", "GLUE", "SMALLSUCTION", "VAACUM", "BRUSH1", "ICEPACK", "TISSUE",
    "DEFLATOR", "FRESH5"};
// PETER is not in LIST_CHARACTER, so this list has no character index. The lists after it
// therefore cannot be numbered by their order here: IRIS is 7, not 8.
const std::vector<std::string> LIST_STAMP_PETER = {
    "PILER", "CREAMSTAR", "GLUE8", "TOOTHPASTE_MINION", "DENTALDRILL2", "DRYER", "BRACE", "VAACUM",
    "BIGBRUSH", "NEEDLE"};
const std::vector<std::string> LIST_STAMP_IRIS = {
    "MOUTHWASH", "HOOK", "DENTALBRUSH", "DENTALDRILL1", "FRESH2", "GLUE5", "BRUSH3", "TONG",
    "VAACUM", "LIGHTLAZE"};
const std::vector<std::string> LIST_STAMP_JAMES = {
    "TWEEZERS", "VAACUM", "GLUE3", "LAZE", "FRESH8", "TOOTHPASTE_GREEN", "SAW", "BRACE", "GLUE",
    "GLUERED"};
const std::vector<std::string> LIST_STAMP_MARY = {
    "FRESH4", "BRACE", "ICEPACK", "DEFLATOR", "DENTALFLOSS", "DRYER", "GLUE2", "CREAMSTAR",
    "VAACUM", "TISSUE"};
const std::vector<std::string> LIST_STAMP_PRINCESS = {
    "BRUSH6", "DENTALDRILL1", "BRACE_CRAB", "TOOTHPASTE_ORANGE", "LIGHTLAZE", "VAACUM", "GLUE11",
    "TISSUE", "FRESH10", "NEEDLE"};
const std::vector<std::string> LIST_STAMP_SANTA = {
    "GLUE12", "TOOTHPASTE_BLUE", "SAW", "VAACUM", "TWEEZERS", "BRUSH9", "FRESH11", "DENTALDRILL2",
    "BRACE_FOX", "TONGUESCRAPER"};

const std::vector<std::string> LIST_TOOTHPASTE_FLAVOUR = {
    "item_coconut", "item_greentea", "item_lemon", "item_mint", "item_strawberry", "item_vera"};
const std::vector<std::string> LIST_WATER_COLOR = {
    "blue_item_water", "red_item_water", "violet_item_water"};
const std::vector<std::string> LIST_TOOTHPASTE = {
    "toothpaste_green", "toothpaste_minion", "toothpaste_pink", "toothpaste_spider",
    "toothpaste_violet", "toothpaste_blue", "toothpaste_elephant", "toothpaste_orange",
    "toothpaste_pig", "toothpaste_whitered"};
const std::vector<std::string> LIST_BRUSH = {
    "brush1", "brush2", "brush3", "brush4", "brush5", "brush6", "brush7", "brush8", "brush9",
    "brush10"};

// Gives the tooth index used by the sixteen-entry tooth tables: td1 to td8 are 0 to 7 and tu1 to
// tu8 are 8 to 15, so tu3 is 10.
const std::vector<std::string> LIST_TOOTH_NAME = {
    "td1", "td2", "td3", "td4", "td5", "td6", "td7", "td8",
    "tu1", "tu2", "tu3", "tu4", "tu5", "tu6", "tu7", "tu8"};
// The split is nine and seven here, not eight and eight: bu1 has index 9, while tu1 has index 8. A
// tooth index must not be used for a zone.
const std::vector<std::string> LIST_BRUSH_ZONE_NAME = {
    "bd1", "bd2", "bd3", "bd4", "bd5", "bd6", "bd7", "bd8", "bd9",
    "bu1", "bu2", "bu3", "bu4", "bu5", "bu6", "bu7"};

// Teeth are chosen by name, so the index has to be looked up in LIST_TOOTH_NAME: these four are 0,
// 6, 9 and 15.
const std::vector<std::string> LIST_TOOTH_DIRTY_ON_TEETH = {"td1", "td7", "tu2", "tu8"};
const std::vector<std::string> LIST_TOOTH_DRILL_HOLE = {"td1", "td7", "tu2", "tu8"};
const std::vector<std::string> LIST_TOOTH_TWEEZERS_DIRTY = {"td1", "td7", "tu2", "tu8"};
// These are teeth 1, 5, 10 and 14, none of them shared with the dirt and drill hole lists above.
const std::vector<std::string> LIST_TOOTH_GLUE_CRACK = {"td2", "td6", "tu3", "tu7"};
const std::vector<std::string> LIST_GLUE_CRACK = {
    "glue_crack_1", "glue_crack_2", "glue_crack_3", "glue_crack_4"};
const std::vector<std::string> LIST_DRILL_HOLE = {
    "dental_drill_hole_1", "dental_drill_hole_2", "dental_drill_hole_3", "dental_drill_hole_4"};
const std::vector<std::string> LIST_TOOTH_DRY_TEETH = {"td2", "td6", "tu3", "tu7"};
const std::vector<std::string> LIST_TOOTH_TEETH_BROKEN = {"td2", "td6", "tu3", "tu7"};
const std::vector<std::string> LIST_TOOTH_TEETH_LOST = {"td3", "td5", "tu4", "tu6"};
const std::vector<std::string> LIST_GLUE_RED = {
    "glue_red_1", "glue_red_2", "glue_red_3", "glue_red_4"};
const std::vector<std::string> LIST_TOOTH_SPARE = {"td2", "td6", "tu3", "tu7"};

const std::vector<std::string> LIST_STICKER_BOY = {
    "BATMAN", "CAPTAIN", "IRONMAN", "SPIDER", "SUPERMAN", "PENGUIN"};
// A sticker name is saved in the store and is also the stem of its picture, as in
// images/stickerachivement/small/WHALE.png. Renaming one would leave saved choices pointing at the
// old picture.
const std::vector<std::string> LIST_STICKER_GIRL = {
    "CREAMCHERRY", "CREAMGENTLEMENT", "CREAMICE", "CREAMPIRATES", "CREAMSTRAWBERRY", "DINOGREEN",
    "PIG", "STRAWBERRY", "WHALE", "BEARNOEL", "BEARPINK", "CHICKEN", "DOG", "ELF", "FROG",
    "GIRLFLOWER", "GIRLPLANT", "HORSE", "MERMAID", "PANDA", "RABBIT", "RABBITCHILD", "SHEEP",
    "SNOWWHITE"};
const std::vector<std::string> LIST_STICKER_PRINCESS = {
    "BOOT", "BUTTERFLY", "CROWN_KING", "CROWN_PINK", "DRESS_BLUE", "DRESS_FEATHER", "DRESS_PINK",
    "DRESS_YELLOW", "HAT_BUNNY", "HORSE_BLUE", "HORSE_ORANGE", "NECKLACE"};
const std::vector<std::string> LIST_STICKER_SANTA = {
    "BELL", "CANDY", "CAT_NOEL", "FLOWER_BELL", "FLOWER_CAT", "OWL_NOEL", "REINDEER", "SOCK1",
    "SOCK2", "SOCK3"};

const std::vector<std::string> LIST_GLUE_CREAM_SHAPE = {"bear", "cloud", "flower", "heart"};
const std::vector<std::string> LIST_BAND_TOOTH_STYLE = {
    "big", "panda", "cat", "spider", "dog", "lion", "superman", "diamond", "flower", "heart", "fox",
    "crab", "green", "jewel", "starfish", "star"};
const std::vector<std::string> LIST_STRING_STYLE = {
    "normal", "gem", "flower", "diamond", "coin", "heart", "star", "pink", "jewel", "butterfly",
    "heartred", "semicircle"};

const std::string EVENT_ADMOB_INTERSTITIAL = "admobInterstialEvent";
const std::string EVENT_ADMOB_REWARDED_VIDEO = "admobRewardedVideoEvent";
const std::string EVENT_ADMOB_TURN_OFF_SOUND = "admobTurnOffSound";
const std::string EVENT_MORE_GAME_CLICK = "MoreGameClick";

// One picture fewer than the virus list below: index 11 is valid there but past the end here.
const std::vector<std::string> LIST_CARD_CHAR_IMAGE = {
    "char1.png", "char2.png", "char3.png", "char4.png", "char5.png", "char6.png", "char7.png",
    "char8.png", "char9.png", "char10.png", "char11.png"};
const std::vector<std::string> LIST_CARD_VIRUS_IMAGE = {
    "virus1.png", "virus2.png", "virus3.png", "virus4.png", "virus5.png", "virus6.png",
    "virus7.png", "virus8.png", "virus9.png", "virus10.png", "virus11.png", "virus12.png"};

// Ordered as LIST_TOOTH_NAME, left to right within each arch. Negative y is the lower arch: td4 is
// at (-34, -140) and tu4 at (-40, 102).
const std::vector<engine::Vec2> LIST_TOOTH_POS_MOUTH = {
    {-188, -89}, {-148, -114}, {-95, -131}, {-34, -140},
    {29, -140}, {90, -131}, {143, -114}, {184, -89},
    {-208, 45}, {-164, 67}, {-108, 89}, {-40, 102},
    {32, 102}, {101, 89}, {156, 67}, {200, 45}};
// Values rise towards the middle of each arch, and the lowest upper tooth (240) is still above the
// highest lower one (220). The steps of 20 leave room for the dirt and gap tables, whose values
// fall in between.
const std::vector<int> LIST_TOOTH_ZORDER = {
    140, 160, 180, 200, 220, 180, 160, 140,
    240, 260, 280, 300, 320, 280, 260, 240};
const std::vector<double> LIST_TOOTH_ROTATION = {
    20, 16, 16, 0, 0, -16, -25, -28,
    -30, -25, -20, 0, 0, 20, 18, 18};
// By tooth index, but y is negative for both arches, so these are not mouth positions like the
// table above. The sign of x also turns round: td1 has -50 and tu1 has 52.
const std::vector<engine::Vec2> LIST_PILER_OFFSET = {
    {-50, -110}, {-44, -115}, {-44, -127}, {-10, -130},
    {-10, -130}, {30, -127}, {50, -127}, {50, -110},
    {52, -109}, {42, -116}, {35, -112}, {-8, -118},
    {-8, -118}, {-45, -106}, {-42, -108}, {-43, -113}};
const std::vector<engine::Vec2> LIST_TOOTH_POS_HITVIRUS = {
    {-273, -103}, {-213, -139}, {-135, -164}, {-46, -177},
    {45, -177}, {135, -164}, {212, -139}, {272, -103},
    {-302, 92}, {-237, 124}, {-157, 157}, {-58, 174},
    {47, 174}, {146, 157}, {226, 124}, {290, 92}};

// Nine of the sixteen points equal LIST_TOOTH_POS_MOUTH and seven are shifted by a few pixels, for
// example td4 from y -140 to -133. Moving a tooth therefore means checking both tables.
const std::vector<engine::Vec2> LIST_TOOTH_POS_BAND = {
    {-188, -89}, {-148, -110}, {-95, -131}, {-34, -133},
    {31, -137}, {92, -127}, {145, -110}, {184, -89},
    {-208, 45}, {-164, 67}, {-108, 89}, {-36, 102},
    {34, 102}, {101, 89}, {156, 67}, {200, 45}};
const std::vector<int> LIST_TOOTH_ROTATION_BAND = {
    0, 23, -13, 0, 15, 17, 0, 0,
    0, 0, 12, 23, 0, 0, 0, -12};
// Unlike LIST_TOOTH_ZORDER, the two arches share one range here, 135 to 160, so the values do not
// tell upper from lower.
const std::vector<int> LIST_TOOTH_ZORDER_BAND = {
    140, 150, 140, 135, 140, 135, 155, 150,
    140, 155, 150, 155, 160, 150, 140, 150};
const std::vector<double> LIST_GLUE_CREAM_SCALE = {
    0.8, 0.85, 1, 1, 1, 1, 0.9, 0.8,
    0.8, 0.8, 1, 1, 1, 1, 0.85, 0.8};
// Outer teeth get smaller pieces, from 0.6 at the ends to 1 in the middle, the same from left and
// right.
const std::vector<double> LIST_BAND_TOOTH_SCALE = {
    0.6, 0.7, 0.9, 1, 1, 0.9, 0.7, 0.6,
    0.6, 0.7, 0.9, 1, 1, 0.9, 0.7, 0.6};

// Eleven points along the arch, not one per tooth. The upper list below has the same x values, so
// entry i of both lies on one vertical line.
const std::vector<engine::Vec2> LIST_STRING_POINT_DOWN = {
    {-218, -74}, {-181, -98}, {-139, -117}, {-91, -132}, {-43, -141}, {9, -143}, {60, -139},
    {110, -129}, {155, -111}, {197, -89}, {230, -63}};
const std::vector<engine::Vec2> LIST_STRING_POINT_UP = {
    {-218, 34}, {-181, 59}, {-139, 78}, {-91, 93}, {-43, 102}, {9, 105}, {60, 102}, {110, 89},
    {155, 73}, {197, 49}, {230, 25}};
// One angle per string point. They follow the lower curve: its first step drops 24 px over 37 px,
// about 33 degrees against the 35 given here. The 0 belongs to index 5, the turning point at x =
// 9.
const std::vector<int> LIST_STRING_ANGLE = {35, 26, 17, 10, 5, 0, -8, -15, -25, -32, -35};

// Ordered as LIST_BRUSH_ZONE_NAME, nine lower and then seven upper, as is the z table that
// follows.
const std::vector<engine::Vec2> LIST_BRUSH_DIRT_POS = {
    {-206, -71}, {-165, -102}, {-124, -117}, {-65, -144}, {-15, -142}, {72, -121}, {129, -126},
    {171, -99}, {214, -79},
    {-190, 60}, {-130, 99}, {-79, 102}, {-3, 105}, {84, 111}, {123, 73}, {188, 65}};
const std::vector<int> LIST_BRUSH_DIRT_ZORDER = {
    145, 165, 185, 205, 225, 225, 185, 165, 145,
    265, 285, 305, 325, 325, 285, 265};
// The seven upper points lie between neighbouring upper teeth, while the nine lower ones also
// include a point outside each end tooth: -211 is left of td1 at -188.
const std::vector<engine::Vec2> LIST_INTERDENTAL_POS = {
    {-211, -76}, {-171, -106}, {-125, -127}, {-64, -140}, {0, -145}, {64, -141}, {122, -128},
    {170, -105}, {209, -77},
    {-186, 47}, {-138, 70}, {-72, 88}, {-5, 96}, {66, 90}, {131, 73}, {178, 49}};
// The same gaps moved outwards from the middle of the mouth: the centre lower one goes from y -145
// to -167, the centre upper one from 96 to 130.
const std::vector<engine::Vec2> LIST_INTERDENTAL_SHINE_POS = {
    {-218, -87}, {-178, -120}, {-129, -142}, {-67, -162}, {-2, -167}, {65, -163}, {127, -143},
    {179, -120}, {218, -84},
    {-196, 72}, {-148, 100}, {-77, 122}, {-5, 130}, {70, 124}, {140, 100}, {188, 74}};
// Each upper gap lies between its two neighbours in depth near the left end: 250 is over tu1 (240)
// and under tu2 (260).
const std::vector<int> LIST_INTERDENTAL_ZORDER = {
    130, 150, 170, 190, 210, 190, 170, 150, 130,
    250, 270, 290, 310, 290, 270, 250};

// From here the eye and mouth tables are indexed by character. The two eyes are not mirror images,
// JAMES having -63 on the left and 100 on the right, so each side keeps its own table.
const std::vector<engine::Vec2> LIST_CHAR_LEFT_EYE_POS = {
    {-110, 453}, {-120, 453}, {-120, 453}, {-115, 455}, {-119, 454}, {-111, 453}, {-118, 451},
    {-120, 480}, {-63, 548}, {-110, 475}, {-110, 638}, {-73, 660}};
const std::vector<double> LIST_CHAR_LEFT_EYE_ROTATION = {
    0, 3, 4, -11, -10, -16, -11, 6, 6, 0, -20, 0};
const std::vector<engine::Vec2> LIST_CHAR_RIGHT_EYE_POS = {
    {110, 459}, {98, 459}, {98, 454}, {105, 462}, {100, 455}, {112, 462}, {100, 458}, {124, 482},
    {100, 547}, {113, 476}, {103, 638}, {87, 660}};
const std::vector<double> LIST_CHAR_RIGHT_EYE_ROTATION = {
    0, -9, -7, 8, 11, 9, 8, -5, -9, -3, 14, 6};
const std::vector<double> LIST_CHAR_MOUTH_OFFSET_Y = {
    309, 309, 309, 309, 289, 290, 290, 318, 367, 319, 461, 470};
const std::vector<engine::Vec2> LIST_CHAR_EYE_LIGHT1_OFFSET = {
    {20, 14}, {20, 14}, {20, 14}, {20, 14}, {20, 14}, {20, 14}, {20, 14}, {20, 14}, {10, 10},
    {20, 14}, {20, 14}, {10, 7}};
// PRINCESS, index 10, has scale 0 here, in the second light and in the pupil table, so none of the
// three shows for her. Her rows must stay, or SANTA at 11 would lose his place.
const std::vector<double> LIST_CHAR_EYE_LIGHT1_SCALE = {1, 1, 1, 1, 1, 1, 1, 1, 0.5, 1, 0, 0.5};
const std::vector<engine::Vec2> LIST_CHAR_EYE_LIGHT2_OFFSET = {
    {-15, -21}, {-15, -21}, {-15, -21}, {-15, -21}, {-15, -21}, {-15, -21}, {-15, -21}, {-15, -21},
    {-12, -6}, {-12, -19}, {-12, -19}, {-10, -7}};
const std::vector<double> LIST_CHAR_EYE_LIGHT2_SCALE = {
    0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.375, 0.6, 0, 0.5};
const std::vector<double> LIST_CHAR_PUPIL_SCALE = {
    1, 1, 1, 1, 1, 0.9285, 1, 0.8928, 0.4642, 0.6964, 0, 0.5};

const std::vector<engine::Vec2> LIST_NEEDLE_ACNE_POS = {
    {-157, -14}, {2, 46}, {-125, -66}, {212, -26}};
const std::vector<engine::Vec2> LIST_TISSUE_POS_DOWN = {{-30, -114}, {-37, -157}};
const std::vector<engine::Vec2> LIST_TISSUE_POS_UP = {{28, 55}, {34, 114}};
const std::vector<engine::Vec2> LIST_GLUE_RED_POS = {
    {132, -49}, {140, 12}, {-125, 27}, {-207, -16}};
const std::vector<engine::Vec2> LIST_ICE_GUM_POS = {
    {-129, -155}, {70, -172}, {-86, 132}, {142, 112}};
// One angle per entry of LIST_ICE_GUM_POS. The last two belong to the upper gum and are close to a
// half turn.
const std::vector<double> LIST_ICE_GUM_ROTATION = {22, -9, 168, -156};
const std::vector<std::string> LIST_TOOTH_SAW_DIRTY = {"td3", "td5", "tu4", "tu6"};
// Paired by order with LIST_TOOTH_SAW_DIRTY: (-97, -142) lies next to td3 at (-95, -131) and (104,
// 106) next to tu6 at (101, 89).
const std::vector<engine::Vec2> LIST_SAW_DIRT_POS = {
    {-97, -142}, {32, -163}, {-39, 126}, {104, 106}};
const std::vector<std::string> LIST_TOOTH_TEETH_DIRTY = {"td2", "td6", "tu3", "tu7"};
const std::vector<engine::Vec2> LIST_VACUUM_DIRT_POS = {
    {-165, -9}, {-90, 6}, {129, -29}, {188, -30}};
// Anchors are fractions of the picture: this set lies on the bottom edge (y = 0), the next at or
// near the top edge (y close to 1).
const std::vector<engine::Vec2> LIST_VACUUM_DIRT_ANCHOR_UP = {
    {0.9591f, 0}, {0.2352f, 0}, {0.5196f, 0}, {0.3895f, 0}};
const std::vector<engine::Vec2> LIST_VACUUM_DIRT_ANCHOR_DOWN = {
    {0.0266f, 0.9716f}, {0.1714f, 0.9842f}, {0.3928f, 1}, {0.5714f, 0.9642f}};

const std::vector<engine::Vec2> LIST_POS_IN_MOUTH_ITEM = {
    {-88, 376}, {-246, 191}, {86, 227}, {280, 250}, {-192, 24}, {-10, 80}, {293, 77}, {142, -71},
    {50, -200}};

// All twelve characters share the same range, 20 across and 2.5 up and down, but each keeps a row
// so that a character index stays valid.
const std::vector<double> LIST_CHAR_EYE_RANGE_X = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
const std::vector<double> LIST_CHAR_EYE_RANGE_Y = {
    2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5};
