/*
 * Returns process-wide state to its starting point between tests, in two halves. The engine half
 * walks the singletons in a fixed order: queued tasks run first, then scenes, caches and services
 * let go, and the store and the file roots go last. The other half copies static fields of Lib
 * once, at the first reset, and writes that same copy back on every call. all() joins the two;
 * adsWrapper() is not part of it and has to be called separately.
 */
#include "tests/support/TestReset.h"

#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "core/director/Director.h"
#include "hostapi/HostState.h"
#include "hostapi/Settings.h"
#include "hostapi/StateRegistry.h"
#include "image/EncryptedTexture.h"
#include "image/SpriteFrameCache.h"
#include "image/TextureCache.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "plugins/AdsPlugin.h"
#include "plugins/AnalyticsPlugin.h"
#include "services/Lib.h"
#include "services/MivoAds.h"

namespace {

// A copy of every field of Lib. A new field of Lib belongs here too.
struct LibState {
    // The default initialisers do the copying: building a LibState reads Lib at that moment, with
    // no constructor to keep in step. A field needs two lines in this struct, one here and one in
    // restore(); with the first alone it would be saved but not put back.
    engine::Size window_object = Lib::window_object;
    float ads_height = Lib::ads_height;
    float scale_of_sprite = Lib::scale_of_sprite;
    float margin_top = Lib::margin_top;
    float range_for_move_of_eye = Lib::range_for_move_of_eye;
    float range_for_move_of_eye_vertical = Lib::range_for_move_of_eye_vertical;

    bool enable_sound = Lib::enable_sound;
    bool enable_sound_bg = Lib::enable_sound_bg;
    std::string string_language = Lib::string_language;
    std::string string_for_font_language = Lib::string_for_font_language;
    bool is_validate = Lib::is_validate;

    SceneId id_scene = Lib::id_scene;
    int index_game = Lib::index_game;
    std::string set_out_game = Lib::set_out_game;
    bool is_playing_game = Lib::is_playing_game;
    bool check_enable_sound_bg = Lib::check_enable_sound_bg;

    int index_of_char = Lib::index_of_char;
    // Vectors and strings are copied by value, so what a test later appends to Lib's own vector
    // does not reach the snapshot.
    std::vector<int> vector_stage_game = Lib::vector_stage_game;
    std::vector<int> vector_tool_game_play_treatment = Lib::vector_tool_game_play_treatment;
    bool check_clear_vector_stage_game = Lib::check_clear_vector_stage_game;
    int index_last_stage = Lib::index_last_stage;
    int index_last_tool_treatment = Lib::index_last_tool_treatment;
    int id_tool = Lib::id_tool;
    int index_stage = Lib::index_stage;
    bool check_done_game = Lib::check_done_game;

    std::string string_for_toothpaste = Lib::string_for_toothpaste;
    std::string string_for_brush_teeth = Lib::string_for_brush_teeth;
    std::string string_for_fresh = Lib::string_for_fresh;
    std::string string_for_glue = Lib::string_for_glue;
    std::vector<std::string> vector_string_name_tool = Lib::vector_string_name_tool;
    std::vector<std::string> vector_name_big_band_tooth = Lib::vector_name_big_band_tooth;
    int number_of_band_teeth = Lib::number_of_band_teeth;
    int set_to_stage_treatment_in_mouth = Lib::set_to_stage_treatment_in_mouth;

    bool is_achivement = Lib::is_achivement;
    std::string string_check_name_tool = Lib::string_check_name_tool;
    int kind_of_tool = Lib::kind_of_tool;
    int kind_of_special = Lib::kind_of_special;
    std::string string_compare_brush = Lib::string_compare_brush;
    std::string string_compare_toothpaste = Lib::string_compare_toothpaste;
    std::string string_compare_fresh = Lib::string_compare_fresh;
    std::string string_compare_glue = Lib::string_compare_glue;
    std::string string_compare_brace = Lib::string_compare_brace;
    bool is_done_achivement = Lib::is_done_achivement;
    std::string string_key_stamp = Lib::string_key_stamp;
    bool check_done_stamp = Lib::check_done_stamp;
    bool check_stamp_special = Lib::check_stamp_special;
    std::string string_for_sticker_of_char = Lib::string_for_sticker_of_char;

    bool is_win_game = Lib::is_win_game;
    std::string string_score_current = Lib::string_score_current;
    bool unlock_tool = Lib::unlock_tool;
    bool set_un_lock = Lib::set_un_lock;

    float minX = Lib::minX;
    float maxX = Lib::maxX;
    float minY = Lib::minY;
    float maxY = Lib::maxY;

    // Const, and it assigns copies rather than moving them out, so one snapshot serves any number
    // of resets. If Lib::index_game was 0 at the snapshot and a test leaves it at 4, this writes 0
    // again.
    void restore() const {
        Lib::window_object = window_object;
        Lib::ads_height = ads_height;
        Lib::scale_of_sprite = scale_of_sprite;
        Lib::margin_top = margin_top;
        Lib::range_for_move_of_eye = range_for_move_of_eye;
        Lib::range_for_move_of_eye_vertical = range_for_move_of_eye_vertical;

        Lib::enable_sound = enable_sound;
        Lib::enable_sound_bg = enable_sound_bg;
        Lib::string_language = string_language;
        Lib::string_for_font_language = string_for_font_language;
        Lib::is_validate = is_validate;

        Lib::id_scene = id_scene;
        Lib::index_game = index_game;
        Lib::set_out_game = set_out_game;
        Lib::is_playing_game = is_playing_game;
        Lib::check_enable_sound_bg = check_enable_sound_bg;

        Lib::index_of_char = index_of_char;
        Lib::vector_stage_game = vector_stage_game;
        Lib::vector_tool_game_play_treatment = vector_tool_game_play_treatment;
        Lib::check_clear_vector_stage_game = check_clear_vector_stage_game;
        Lib::index_last_stage = index_last_stage;
        Lib::index_last_tool_treatment = index_last_tool_treatment;
        Lib::id_tool = id_tool;
        Lib::index_stage = index_stage;
        Lib::check_done_game = check_done_game;

        Lib::string_for_toothpaste = string_for_toothpaste;
        Lib::string_for_brush_teeth = string_for_brush_teeth;
        Lib::string_for_fresh = string_for_fresh;
        Lib::string_for_glue = string_for_glue;
        Lib::vector_string_name_tool = vector_string_name_tool;
        Lib::vector_name_big_band_tooth = vector_name_big_band_tooth;
        Lib::number_of_band_teeth = number_of_band_teeth;
        Lib::set_to_stage_treatment_in_mouth = set_to_stage_treatment_in_mouth;

        Lib::is_achivement = is_achivement;
        Lib::string_check_name_tool = string_check_name_tool;
        Lib::kind_of_tool = kind_of_tool;
        Lib::kind_of_special = kind_of_special;
        Lib::string_compare_brush = string_compare_brush;
        Lib::string_compare_toothpaste = string_compare_toothpaste;
        Lib::string_compare_fresh = string_compare_fresh;
        Lib::string_compare_glue = string_compare_glue;
        Lib::string_compare_brace = string_compare_brace;
        Lib::is_done_achivement = is_done_achivement;
        Lib::string_key_stamp = string_key_stamp;
        Lib::check_done_stamp = check_done_stamp;
        Lib::check_stamp_special = check_stamp_special;
        Lib::string_for_sticker_of_char = string_for_sticker_of_char;

        Lib::is_win_game = is_win_game;
        Lib::string_score_current = string_score_current;
        Lib::unlock_tool = unlock_tool;
        Lib::set_un_lock = set_un_lock;

        Lib::minX = minX;
        Lib::maxX = maxX;
        Lib::minY = minY;
        Lib::maxY = maxY;
    }
};

// Taken at the first reset, not at static initialisation: Lib's fields live
// in another translation unit, whose initialisation order is unspecified.
const LibState& initialLib() {
    // Built when control first passes here and kept for the rest of the process. A test program
    // that changes Lib before its first reset would have those changes taken as the initial
    // values.
    static const LibState initial;
    return initial;
}

}  // namespace

void TestReset::all() {
    // The engine goes first because draining the queue runs leftover tasks, and these may still
    // write to Lib; restoring Lib afterwards wipes out what they wrote.
    engineSingletons();
    lib();
}

void TestReset::engineSingletons() {
    using namespace engine;
    // The calling thread is registered before the drain, so the leftover tasks run with this
    // thread as the main one.
    MainThreadQueue::getInstance().setMainThread();
    // Drained while the director, the caches and the store are still in place. Run any later, a
    // leftover task could use something already reset or fill it again for the next test.
    MainThreadQueue::getInstance().drain();
    // Removed before the larger teardown steps, since a listener set by a test may refer to
    // objects that end with that test.
    Trace::setListener(nullptr);
    Director::getInstance()->reset();
    // A provider of a scene the last test left behind must not be asked.
    StateRegistry::clear();
    // Set after reset(), so the next test finds this size whatever the reset itself leaves behind.
    Director::getInstance()->setFrameSize(Size(750, 1334));
    // Comes once the director has been reset: objects that only the pool still holds are released
    // here, before the caches are emptied.
    AutoreleasePool::getInstance().clear();
    // Frames go before textures because a sprite frame is made from a texture; this way the frame
    // cache holds on to none of them when the textures are removed.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    EncryptedTexture::clearEncryptionKey();
    AudioEngine::reset();
    HostState::reset();
    Settings::clear();
    Device::reset();
    AdsPlugin::reset();
    AnalyticsPlugin::reset();
    // The store is closed before the file roots it was opened under are thrown away.
    UserDefault::destroyInstance();
    // The writable path is set on this instance, so it has to be set again after a reset: a
    // fixture with a StoreAside calls use() after this, not before.
    FileUtils::destroyInstance();
}

// On the very first call the snapshot is taken and written straight back, which changes nothing;
// from the second call on it undoes what has happened since.
void TestReset::lib() { initialLib().restore(); }

void TestReset::adsWrapper() {
    MivoAds* ads = MivoAds::getInstance();
    // The closing event is sent only while an interstitial counts as showing, so a test that left
    // none open does not get a stray one. The rewarded dismissal below has no such check and is
    // sent each time.
    if (ads->isInterstitialShowing()) ads->autoDispatchEventAdsInterClosed();
    ads->adViewDidDismissScreen("ads_rewarded");
    // Comes last, so the wrapper still has its parent while the closing events above are handled.
    ads->moveToParent(nullptr);
}
