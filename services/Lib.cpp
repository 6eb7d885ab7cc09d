/*
 * Holds the start values of the run state shared by the scenes, along with small helpers for
 * searching, fonts, mouth pictures, sound and coordinates. Several helpers read that state
 * directly: the font choice follows string_language and effects obey enable_sound. Loading the
 * program also registers the provider that reports this state to the host.
 */
#include "services/Lib.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "base/Random.h"
#include "core/scene/Node.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "services/AudioManager2.h"
#include "services/LibStateProvider.h"

using namespace engine;

// Statics of one source file are initialised from top to bottom, so these members are constructed
// before the provider further down is registered. Keep new members above it.
Size Lib::window_object;
float Lib::ads_height = 100;
float Lib::scale_of_sprite = 1;
float Lib::margin_top = 0;
float Lib::range_for_move_of_eye = 20;
float Lib::range_for_move_of_eye_vertical = 2.5f;

// This switch gates playSoundOne. The background music has its own switch below, which MivoAds
// checks before it resumes the music.
bool Lib::enable_sound = true;
bool Lib::enable_sound_bg = true;
// Empty at start, so setFontForLanguage answers with the default font until a code is stored here.
std::string Lib::string_language;
std::string Lib::string_for_font_language;
bool Lib::is_validate = false;

SceneId Lib::id_scene = SceneId::Home;
int Lib::index_game = 0;
std::string Lib::set_out_game;
bool Lib::is_playing_game = false;
bool Lib::check_enable_sound_bg = false;

int Lib::index_of_char = 0;
std::vector<int> Lib::vector_stage_game;
std::vector<int> Lib::vector_tool_game_play_treatment;
bool Lib::check_clear_vector_stage_game = true;
// -1 matches no element index, whereas 0 would already stand for the first one.
int Lib::index_last_stage = -1;
int Lib::index_last_tool_treatment = -1;
int Lib::id_tool = 0;
int Lib::index_stage = 0;
bool Lib::check_done_game = false;

std::string Lib::string_for_toothpaste;
std::string Lib::string_for_brush_teeth;
std::string Lib::string_for_fresh;
std::string Lib::string_for_glue;
std::vector<std::string> Lib::vector_string_name_tool;
std::vector<std::string> Lib::vector_name_big_band_tooth;
int Lib::number_of_band_teeth = 2;
int Lib::set_to_stage_treatment_in_mouth = 0;

bool Lib::is_achivement = false;
std::string Lib::string_check_name_tool;
int Lib::kind_of_tool = 0;
int Lib::kind_of_special = 0;
std::string Lib::string_compare_brush;
std::string Lib::string_compare_toothpaste;
std::string Lib::string_compare_fresh;
std::string Lib::string_compare_glue;
std::string Lib::string_compare_brace;
bool Lib::is_done_achivement = false;
std::string Lib::string_key_stamp;
bool Lib::check_done_stamp = false;
bool Lib::check_stamp_special = false;
std::string Lib::string_for_sticker_of_char;

bool Lib::is_win_game = false;
std::string Lib::string_score_current;
bool Lib::unlock_tool = false;
bool Lib::set_un_lock = false;

float Lib::minX = 0;
float Lib::maxX = 0;
float Lib::minY = 0;
float Lib::maxY = 0;

namespace {

// Registered at load so that the host's state dump sees the run state from
// the first frame, whoever starts the game.
const bool kStateProviderInstalled = (LibStateProvider::install(), true);

// Lists just the languages with a font of their own; other codes use kDefaultFont. The keys have
// two letters, as the length check in setFontForLanguage expects.
const std::pair<const char*, const char*> kLanguageFonts[] = {
    {"cn", "fonts/font_cn.fnt"}, {"jp", "fonts/font_jp.fnt"}, {"kr", "fonts/font_kr.fnt"},
    {"rs", "fonts/font_rs.fnt"}, {"th", "fonts/font_th.fnt"}, {"tr", "fonts/font_tr.fnt"},
};
const char* const kDefaultFont = "fonts/font_en.fnt";

// Keyed by character name, not by index, so reordering LIST_CHARACTER keeps the pairs right, but
// renaming a character there needs the same change here.
const std::pair<const char*, const char*> kOwnMouths[] = {
    {"STONE", "mouth_black"}, {"JAMES", "mouth_police"}, {"SANTA", "mouth_noel"},
};
const char* const kDefaultMouth = "mouth";

// Linear search behind the four array helpers below. The first match wins: looking for 7 in {4, 7,
// 7} gives 1, and an empty vector gives -1.
template <typename T>
int indexOf(const std::vector<T>& values, const T& value) {
    auto it = std::find(values.begin(), values.end(), value);
    return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

}  // namespace

int Lib::randomValueBetween(int a, int b) { return Random::range(a, b); }

bool Lib::checkInArray(const std::vector<int>& values, int value) { return indexOf(values, value) >= 0; }

bool Lib::checkStringInArray(const std::vector<std::string>& values, const std::string& value) {
    return indexOf(values, value) >= 0;
}

int Lib::returnIndexString(const std::vector<std::string>& values, const std::string& value) {
    return indexOf(values, value);
}

int Lib::returnIndexInt(const std::vector<int>& values, int value) { return indexOf(values, value); }

// With string_language at "jp" the result is "fonts/font_jp.fnt"; with "en", which has no entry,
// it is the default. Store the new code in string_language before calling.
std::string Lib::setFontForLanguage(const std::string& /*code*/) {
    if (string_language.size() == 2) {
        for (const auto& entry : kLanguageFonts)
            if (string_language == entry.first) return entry.second;
    }
    return kDefaultFont;
}

std::string Lib::stringForMouthChar(int index) {
    // Checked before the cast to size_t below, where a negative index would wrap to a huge one and
    // read past the list.
    if (index < 0 || index >= static_cast<int>(LIST_CHARACTER.size())) {
        log("no character at index %d, using the plain mouth", index);
        return kDefaultMouth;
    }
    const std::string& name = LIST_CHARACTER[static_cast<size_t>(index)];
    for (const auto& entry : kOwnMouths)
        if (name == entry.first) return entry.second;
    return kDefaultMouth;
}

void Lib::playSoundOne(const char* path) {
    // A muted effect is dropped, not kept for later: switching sound on again does not play it.
    if (!enable_sound || !path) return;
    AudioManager2::getInstance()->playEffect(path, false, 1.0f);
}

Vec2 Lib::convertPositionForNode(const Node* node, const Vec2& point) {
    return node ? node->convertToNodeSpace(point) : point;
}

Vec2 Lib::convertPositionToWorld(const Node* node, const Vec2& point) {
    return node ? node->convertToWorldSpace(point) : point;
}

bool Lib::existFileData(const std::string& path) { return FileUtils::getInstance()->isFileExist(path); }

void Lib::clearCacheFirst() { TextureCache::getInstance()->removeUnusedTextures(); }
