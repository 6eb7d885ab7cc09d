/*
 * Builds the snapshot of Lib's static members that the host's state dump shows. install registers
 * collect under kName, and collect calls one add function for each group of members, in the order
 * in which Lib.h declares the groups. Scalars and strings go straight into the fields, while
 * vectors and the window size first pass through jsonArray. The values are read when collect runs,
 * not when it is registered.
 */
#include "services/LibStateProvider.h"

#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "hostapi/StateRegistry.h"
#include "services/Lib.h"

using namespace engine;

// Both install and uninstall use this key, so they address the same registration. As a pointer to
// a literal it is set before dynamic initialisation, so it is ready when Lib.cpp calls install at
// load.
const char* const LibStateProvider::kName = "Lib";

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The overloads let jsonArray pick the JSON form from the element type. A vector of another type
// needs its own overload here.
void writeItem(JsonWriter& w, int value) { w.Int(value); }
void writeItem(JsonWriter& w, float value) { w.Double(value); }
// The explicit length keeps embedded zero characters, and the writer adds quotes and escapes.
void writeItem(JsonWriter& w, const std::string& value) {
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Serialises a vector into a complete JSON value: {1, 2} becomes [1,2] and an empty vector becomes
// [].
template <typename T>
TraceValue jsonArray(const std::vector<T>& values) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    // Floats are widened to double, which exposes digits beyond float precision: 0.1f would print
    // as 0.10000000149011612. Six places cut that to 0.1.
    w.SetMaxDecimalPlaces(6);
    w.StartArray();
    for (const T& value : values) writeItem(w, value);
    w.EndArray();
    return TraceValue::json(std::string(buffer.GetString(), buffer.GetSize()));
}

void addLayout(StateRegistry::Fields& f) {
    // The size goes out as a pair, width first: 1280 by 720 gives [1280.0,720.0].
    f.set("Lib::window_object", jsonArray(std::vector<float>{Lib::window_object.width, Lib::window_object.height}));
    f.set("Lib::ads_height", Lib::ads_height);
    f.set("Lib::scale_of_sprite", Lib::scale_of_sprite);
    f.set("Lib::margin_top", Lib::margin_top);
    f.set("Lib::range_for_move_of_eye", Lib::range_for_move_of_eye);
    f.set("Lib::range_for_move_of_eye_vertical", Lib::range_for_move_of_eye_vertical);
}

// Fields are set whether or not they are empty or false, here and in the other groups, so the set
// of keys stays the same from one dump to the next.
void addSettings(StateRegistry::Fields& f) {
    f.set("Lib::enable_sound", Lib::enable_sound);
    f.set("Lib::enable_sound_bg", Lib::enable_sound_bg);
    f.set("Lib::string_language", Lib::string_language);
    f.set("Lib::string_for_font_language", Lib::string_for_font_language);
    f.set("Lib::is_validate", Lib::is_validate);
}

void addNavigation(StateRegistry::Fields& f) {
    // The scene is reported as a number, so renumbering SceneId changes what a reader of the dump
    // sees.
    f.set("Lib::id_scene", toInt(Lib::id_scene));
    f.set("Lib::index_game", Lib::index_game);
    f.set("Lib::set_out_game", Lib::set_out_game);
    f.set("Lib::is_playing_game", Lib::is_playing_game);
    f.set("Lib::check_enable_sound_bg", Lib::check_enable_sound_bg);
}

void addSelection(StateRegistry::Fields& f) {
    f.set("Lib::index_of_char", Lib::index_of_char);
    f.set("Lib::vector_stage_game", jsonArray(Lib::vector_stage_game));
    f.set("Lib::vector_tool_game_play_treatment", jsonArray(Lib::vector_tool_game_play_treatment));
    f.set("Lib::check_clear_vector_stage_game", Lib::check_clear_vector_stage_game);
    // The start value -1 is reported as it stands, not left out.
    f.set("Lib::index_last_stage", Lib::index_last_stage);
    f.set("Lib::index_last_tool_treatment", Lib::index_last_tool_treatment);
    f.set("Lib::id_tool", Lib::id_tool);
    f.set("Lib::index_stage", Lib::index_stage);
    f.set("Lib::check_done_game", Lib::check_done_game);
}

// The keys are written by hand and nothing ties them to the members: renaming a member of Lib
// means changing both the string and the expression.
void addRunRecord(StateRegistry::Fields& f) {
    f.set("Lib::string_for_toothpaste", Lib::string_for_toothpaste);
    f.set("Lib::string_for_brush_teeth", Lib::string_for_brush_teeth);
    f.set("Lib::string_for_fresh", Lib::string_for_fresh);
    f.set("Lib::string_for_glue", Lib::string_for_glue);
    f.set("Lib::vector_string_name_tool", jsonArray(Lib::vector_string_name_tool));
    f.set("Lib::vector_name_big_band_tooth", jsonArray(Lib::vector_name_big_band_tooth));
    f.set("Lib::number_of_band_teeth", Lib::number_of_band_teeth);
    f.set("Lib::set_to_stage_treatment_in_mouth", Lib::set_to_stage_treatment_in_mouth);
}

void addChallenge(StateRegistry::Fields& f) {
    f.set("Lib::is_achivement", Lib::is_achivement);
    f.set("Lib::string_check_name_tool", Lib::string_check_name_tool);
    f.set("Lib::kind_of_tool", Lib::kind_of_tool);
    f.set("Lib::kind_of_special", Lib::kind_of_special);
    f.set("Lib::string_compare_brush", Lib::string_compare_brush);
    f.set("Lib::string_compare_toothpaste", Lib::string_compare_toothpaste);
    f.set("Lib::string_compare_fresh", Lib::string_compare_fresh);
    f.set("Lib::string_compare_glue", Lib::string_compare_glue);
    f.set("Lib::string_compare_brace", Lib::string_compare_brace);
    f.set("Lib::is_done_achivement", Lib::is_done_achivement);
    f.set("Lib::string_key_stamp", Lib::string_key_stamp);
    f.set("Lib::check_done_stamp", Lib::check_done_stamp);
    f.set("Lib::check_stamp_special", Lib::check_stamp_special);
    f.set("Lib::string_for_sticker_of_char", Lib::string_for_sticker_of_char);
}

void addUnlocks(StateRegistry::Fields& f) {
    f.set("Lib::is_win_game", Lib::is_win_game);
    f.set("Lib::string_score_current", Lib::string_score_current);
    f.set("Lib::unlock_tool", Lib::unlock_tool);
    f.set("Lib::set_un_lock", Lib::set_un_lock);
}

// Plain floats passed straight to set, so the six-place limit of jsonArray does not apply to them.
void addSafeArea(StateRegistry::Fields& f) {
    f.set("Lib::minX", Lib::minX);
    f.set("Lib::maxX", Lib::maxX);
    f.set("Lib::minY", Lib::minY);
    f.set("Lib::maxY", Lib::maxY);
}

// A new member of Lib appears in the dump only after it is added to one of these groups; a new
// group also needs its call here.
void collect(StateRegistry::Fields& f) {
    addLayout(f);
    addSettings(f);
    addNavigation(f);
    addSelection(f);
    addRunRecord(f);
    addChallenge(f);
    addUnlocks(f);
    addSafeArea(f);
}

}  // namespace

// collect is a plain function without captured state, so the registration depends on no object's
// lifetime.
void LibStateProvider::install() { StateRegistry::registerProvider(kName, collect); }

void LibStateProvider::uninstall() { StateRegistry::unregisterProvider(kName); }
