/*
 * Holds the constant tables of the item pickers and has no functions. Names and colours are tied
 * only by position or by the number in a name, so a change to one table must be carried into its
 * partner by hand. The free lists repeat names from the full ones and would not notice a renamed
 * item. Including the header matters: its extern declarations give these const objects external
 * linkage, which namespace-scope constants lack by default.
 */
#include "data/PickerTables.h"

using engine::Color4B;

// These are the same sixteen names as the item column of LIST_TOOTH_STYLE, where findToothStyle
// matches them exactly; a name without a row there yields nullptr.
const std::vector<std::string> LIST_TEETH_STICKER = {
    "teeth_basic",  "teeth_violet",   "teeth_green",      "teeth_pink",         "teeth_whale",
    "teeth_strawberry", "teeth_cream", "teeth_diamond",   "teeth_floweryellow", "teeth_diamond_heart",
    "teeth_princess", "teeth_seaunicorn", "teeth_starpink", "teeth_greeneddy",  "teeth_lemon",
    "teeth_chestnut"};
const std::vector<std::string> LIST_FREE_TEETH_STICKER = {
    "teeth_basic", "teeth_violet", "teeth_green", "teeth_pink", "teeth_whale", "teeth_strawberry"};

const std::vector<std::string> LIST_PARTERN_COLOR_BOTTLE = {
    "flowerice", "rainbow", "stars", "greendot", "violetdot", "light",
    "icebow",    "jewel",   "universe", "pinksand", "candy"};
// Only plain colours are free here; none of the eleven patterns is listed.
const std::vector<std::string> LIST_FREE_COLOR_BOTTLE = {
    "bottle4", "bottle9", "bottle24", "bottle38", "bottle45", "bottle53"};
// The number in the name picks the entry: "bottle24" is entry 23, {237, 37, 36}. Inserting a
// colour in the middle would repaint every later bottle, so new ones belong at the end.
const std::vector<Color4B> LIST_COLOR_BOTTLE = {
    {255, 252, 176, 255}, {210, 208, 161, 255}, {247, 255, 60, 255},  {255, 225, 24, 255},   // 1-4
    {168, 156, 72, 255},  {144, 124, 46, 255},  {65, 60, 3, 255},     {228, 215, 194, 255},  // 5-8
    {250, 206, 132, 255}, {255, 193, 44, 255},  {248, 153, 44, 255},  {211, 158, 97, 255},   // 9-12
    {168, 143, 114, 255}, {153, 108, 37, 255},  {107, 67, 16, 255},   {58, 37, 9, 255},      // 13-16
    {220, 200, 183, 255}, {250, 210, 174, 255}, {255, 202, 202, 255}, {222, 185, 185, 255},  // 17-20
    {240, 153, 152, 255}, {194, 105, 84, 255},  {190, 89, 89, 255},   {237, 37, 36, 255},    // 21-24
    {188, 21, 27, 255},   {102, 5, 7, 255},     {57, 10, 11, 255},    {251, 176, 199, 255},  // 25-28
    {251, 131, 168, 255}, {240, 69, 121, 255},  {179, 101, 125, 255}, {91, 38, 54, 255},     // 29-32
    {140, 18, 55, 255},   {76, 0, 23, 255},     {34, 2, 12, 255},     {103, 64, 91, 255},    // 33-36
    {169, 138, 173, 255}, {186, 91, 174, 255},  {112, 32, 90, 255},   {99, 43, 135, 255},    // 37-40
    {52, 6, 95, 255},     {54, 1, 38, 255},     {223, 234, 176, 255}, {165, 195, 150, 255},  // 41-44
    {147, 244, 143, 255}, {83, 164, 79, 255},   {33, 84, 31, 255},    {132, 192, 166, 255},  // 45-48
    {43, 169, 114, 255},  {17, 88, 57, 255},    {4, 54, 41, 255},     {2, 24, 18, 255},      // 49-52
    {136, 225, 236, 255}, {107, 175, 183, 255}, {30, 154, 169, 255},  {54, 158, 224, 255},   // 53-56
    {12, 83, 128, 255},   {13, 46, 68, 255},    {130, 162, 236, 255}, {83, 104, 212, 255},   // 57-60
    {33, 54, 163, 255},   {149, 137, 244, 255}, {74, 62, 169, 255},   {23, 17, 96, 255},     // 61-64
    {14, 7, 55, 255},     {248, 248, 248, 255}, {164, 164, 164, 255}, {0, 0, 0, 255}};       // 65-68

const std::vector<std::string> LIST_PARTERN_PENCIL = {"cow", "green", "pink", "snow", "star", "sun"};
const std::vector<std::string> LIST_FREE_PENCIL = {"pencil1", "pencil2", "pencil3",
                                                   "pencil4", "pencil5", "pencil6"};
const std::vector<Color4B> LIST_COLOR_PENCIL = {
    {174, 0, 255, 255}, {235, 4, 4, 255},   {255, 246, 0, 255}, {255, 4, 223, 255}, {255, 76, 0, 255},
    {0, 216, 255, 255}, {0, 255, 206, 255}, {0, 78, 255, 255},  {0, 255, 8, 255}};
// Parallel to LIST_PARTERN_PENCIL, six entries each: "green" at 1 takes {2, 255, 118}. Reordering
// one list alone would mix up the tints.
const std::vector<Color4B> LIST_TINT_PARTERN_PENCIL = {
    {255, 255, 255, 255}, {2, 255, 118, 255}, {244, 2, 255, 255},
    {32, 117, 255, 255},  {249, 0, 70, 255},  {21, 237, 48, 255}};

const std::vector<std::string> LIST_ITEM_CHAR_GLASSES = {"item1", "item5", "item7", "item9", "item19", "item21"};
