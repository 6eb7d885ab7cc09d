#pragma once

#include <string>
#include <vector>

#include "base/Size.h"
#include "base/Vec2.h"
#include "data/SceneId.h"

namespace engine {
class Node;
}

// The run state that every scene shares, and the small helpers they all use.
// Memory only, main thread only: nothing here is saved or locked.
class Lib {
public:
    // --- layout and presentation ---
    static engine::Size window_object;
    static float ads_height;
    static float scale_of_sprite;
    static float margin_top;
    static float range_for_move_of_eye;
    static float range_for_move_of_eye_vertical;

    // --- settings mirrored in memory ---
    static bool enable_sound;
    static bool enable_sound_bg;
    static std::string string_language;
    static std::string string_for_font_language;
    static bool is_validate;

    // --- navigation ---
    static SceneId id_scene;
    static int index_game;
    static std::string set_out_game;
    static bool is_playing_game;
    static bool check_enable_sound_bg;

    // --- character and stage selection ---
    static int index_of_char;
    static std::vector<int> vector_stage_game;
    static std::vector<int> vector_tool_game_play_treatment;
    static bool check_clear_vector_stage_game;
    static int index_last_stage;
    static int index_last_tool_treatment;
    static int id_tool;
    static int index_stage;
    static bool check_done_game;

    // --- record of the current run ---
    static std::string string_for_toothpaste;
    static std::string string_for_brush_teeth;
    static std::string string_for_fresh;
    static std::string string_for_glue;
    static std::vector<std::string> vector_string_name_tool;
    static std::vector<std::string> vector_name_big_band_tooth;
    static int number_of_band_teeth;
    static int set_to_stage_treatment_in_mouth;

    // --- collection challenge and rewards ---
    static bool is_achivement;
    static std::string string_check_name_tool;
    static int kind_of_tool;
    static int kind_of_special;
    static std::string string_compare_brush;
    static std::string string_compare_toothpaste;
    static std::string string_compare_fresh;
    static std::string string_compare_glue;
    static std::string string_compare_brace;
    static bool is_done_achivement;
    static std::string string_key_stamp;
    static bool check_done_stamp;
    static bool check_stamp_special;
    static std::string string_for_sticker_of_char;

    // --- mini-games and unlocks ---
    static bool is_win_game;
    static std::string string_score_current;
    static bool unlock_tool;
    static bool set_un_lock;

    // --- safe-area edges, kept by the loading scene ---
    static float minX;
    static float maxX;
    static float minY;
    static float maxY;

    // Uniform over a..b, both ends included; a when b < a.
    static int randomValueBetween(int a, int b);
    static bool checkInArray(const std::vector<int>& values, int value);
    static bool checkStringInArray(const std::vector<std::string>& values, const std::string& value);
    // Index of the first equal element, or -1.
    static int returnIndexString(const std::vector<std::string>& values, const std::string& value);
    static int returnIndexInt(const std::vector<int>& values, int value);

    // The font follows Lib::string_language, whatever code is passed: the
    // callers always pass that value anyway.
    static std::string setFontForLanguage(const std::string& code);
    // Mouth picture stem of a character (index into LIST_CHARACTER).
    static std::string stringForMouthChar(int index);

    // A one-shot effect, only while effects are switched on.
    static void playSoundOne(const char* path);

    // Both return the point unchanged when there is no node.
    static engine::Vec2 convertPositionForNode(const engine::Node* node, const engine::Vec2& point);
    static engine::Vec2 convertPositionToWorld(const engine::Node* node, const engine::Vec2& point);

    static bool existFileData(const std::string& path);
    // Drops the cached textures that no node holds.
    static void clearCacheFirst();
};
