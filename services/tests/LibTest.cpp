/*
 * Checks the static helpers and state of Lib: random draws, choice of font and mouth picture,
 * searches in lists, conversion between node and world space, sounds, and the JSON dump of its
 * members through LibStateProvider. Lib keeps its state in static members, so a test that changes
 * them has to put them back for those that follow. Tests that need files or the audio trace use
 * LibServicesTest, and the others run without a fixture.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include <rapidjson/document.h>

#include "ServicesTestSupport.h"
#include "base/Random.h"
#include "core/scene/Node.h"
#include "hostapi/StateRegistry.h"
#include "services/Lib.h"
#include "services/LibStateProvider.h"

using namespace engine;

// 2000 draws over ten values make a missed value practically impossible, and the fixed seed makes
// the run repeatable. Ten distinct values, all within 0 to 9, prove that both ends belong to the
// range.
TEST(LibRandomTest, ClosedRangeReachesBothEndsAndNothingOutside) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Lib::randomValueBetween(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Lib::randomValueBetween(3, 3), 3);
    for (int i = 0; i < 50; ++i) {
        int v = Lib::randomValueBetween(-2, -1);
        EXPECT_TRUE(v == -2 || v == -1);
    }
}

// With the bounds swapped the first argument comes back, so 5 and 2 give 5.
TEST(LibRandomTest, ReversedRangeGivesItsLowEndInsteadOfFaulting) {
    EXPECT_EQ(Lib::randomValueBetween(5, 2), 5);
}

TEST(LibRandomTest, SameSeedSameDraws) {
    std::vector<int> first, second;
    Random::seed(42);
    for (int i = 0; i < 20; ++i) first.push_back(Lib::randomValueBetween(0, 15));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) second.push_back(Lib::randomValueBetween(0, 15));
    EXPECT_EQ(first, second);
}

// The argument is jp in each case, yet the font changes with Lib::string_language. The code must
// match as a whole and in lower case: t, trx and TR all get the default font.
TEST(LibFontTest, FontFollowsTheStoredLanguageNotTheArgument) {
    const struct {
        const char* language;
        const char* font;
    } cases[] = {
        {"cn", "fonts/font_cn.fnt"}, {"jp", "fonts/font_jp.fnt"}, {"kr", "fonts/font_kr.fnt"},
        {"rs", "fonts/font_rs.fnt"}, {"th", "fonts/font_th.fnt"}, {"tr", "fonts/font_tr.fnt"},
        {"en", "fonts/font_en.fnt"}, {"vi", "fonts/font_en.fnt"}, {"fr", "fonts/font_en.fnt"},
        {"", "fonts/font_en.fnt"},   {"t", "fonts/font_en.fnt"},  {"trx", "fonts/font_en.fnt"},
        {"TR", "fonts/font_en.fnt"},
    };
    // Kept aside because the member is static and the loop overwrites it.
    std::string saved = Lib::string_language;
    for (const auto& c : cases) {
        Lib::string_language = c.language;
        EXPECT_EQ(Lib::setFontForLanguage("jp"), c.font) << "language " << c.language;
    }
    Lib::string_language = saved;
}

// Indexes 3, 8 and 11 have pictures of their own. Any other, including those just outside the list
// at -1 and 12, gets the plain mouth.
TEST(LibMouthTest, MouthPictureByCharacterIndex) {
    const char* expected[] = {"mouth", "mouth", "mouth", "mouth_black", "mouth", "mouth",
                              "mouth", "mouth", "mouth_police", "mouth", "mouth", "mouth_noel"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Lib::stringForMouthChar(i), expected[i]) << i;
    EXPECT_EQ(Lib::stringForMouthChar(-1), "mouth");
    EXPECT_EQ(Lib::stringForMouthChar(12), "mouth");
}

// Comparison is exact, so different case or a trailing space does not match. For repeated entries
// the first index wins, and -1 means not found. An empty list contains nothing, not even an empty
// string or 0.
TEST(LibSearchTest, MembershipAndFirstIndex) {
    std::vector<std::string> names = {"td1", "tu2", "td1"};
    EXPECT_EQ(Lib::returnIndexString({}, "td1"), -1);
    EXPECT_EQ(Lib::returnIndexString(names, "td1"), 0);
    EXPECT_EQ(Lib::returnIndexString(names, "tu2"), 1);
    EXPECT_EQ(Lib::returnIndexString(names, "TD1"), -1);
    EXPECT_TRUE(Lib::checkStringInArray(names, "tu2"));
    EXPECT_FALSE(Lib::checkStringInArray(names, "tu2 "));
    EXPECT_FALSE(Lib::checkStringInArray({}, ""));

    std::vector<int> values = {4, 7, 4};
    EXPECT_EQ(Lib::returnIndexInt(values, 4), 0);
    EXPECT_EQ(Lib::returnIndexInt(values, 7), 1);
    EXPECT_EQ(Lib::returnIndexInt(values, 5), -1);
    EXPECT_TRUE(Lib::checkInArray(values, 7));
    EXPECT_FALSE(Lib::checkInArray({}, 0));
}

// The child's origin lies at (100 + 10, 50 + 20) = (110, 70) in the world, at scale 2. World (130,
// 90) is therefore local (20 / 2, 20 / 2) = (10, 10), and the way back gives 10 * 2 + 110 = 130
// and 10 * 2 + 70 = 90.
TEST(LibConvertTest, NodeAndWorldSpaceAreInverse) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 50);
    child->setPosition(10, 20);
    child->setScale(2);

    Vec2 local = Lib::convertPositionForNode(child, Vec2(130, 90));
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 10);
    Vec2 world = Lib::convertPositionToWorld(child, Vec2(10, 10));
    EXPECT_FLOAT_EQ(world.x, 130);
    EXPECT_FLOAT_EQ(world.y, 90);

    // Without a node there is no space to convert to, so the point comes back unchanged.
    Vec2 passed = Lib::convertPositionForNode(nullptr, Vec2(3, 4));
    EXPECT_FLOAT_EQ(passed.x, 3);
    EXPECT_FLOAT_EQ(Lib::convertPositionToWorld(nullptr, Vec2(3, 4)).y, 4);
    // No main loop runs in this test to empty the pool, so it is done by hand to release the
    // nodes.
    AutoreleasePool::getInstance().clear();
}

// Adds nothing of its own; it gives two tests the files and trace of ServicesTest under a suite
// name of their own.
class LibServicesTest : public ServicesTest {};

// The switch is checked in the helper, before the engine is reached, so a muted call leaves no
// trace at all. A null name is ignored as well, and the trace keeps its single line.
TEST_F(LibServicesTest, OneShotSoundOnlyWhileEffectsAreOn) {
    resources.write("sounds/click.mp3", "x");
    Lib::enable_sound = false;
    Lib::playSoundOne("sounds/click.mp3");
    EXPECT_TRUE(traced("audio").empty());

    Lib::enable_sound = true;
    Lib::playSoundOne("sounds/click.mp3");
    auto lines = traced("audio", {"\"op\":\"playEffect\"", "\"file\":\"sounds/click.mp3\"", "\"loop\":false",
                                  "\"volume\":1"});
    EXPECT_EQ(lines.size(), 1u);
    Lib::playSoundOne(nullptr);
    EXPECT_EQ(traced("audio").size(), 1u);
}

TEST_F(LibServicesTest, ExistFileDataAsksTheFileUtilities) {
    resources.write("images/here.png", "x");
    EXPECT_TRUE(Lib::existFileData("images/here.png"));
    EXPECT_FALSE(Lib::existFileData("images/not-here.png"));
}

// The dump is one flat object with keys such as Lib::ads_height. A Size becomes an array of width
// and height, and vectors become arrays. The quotes inside the second tool name check that strings
// are escaped.
TEST(LibStateTest, DumpHoldsEveryMemberByItsNameWithArraysForSizesAndVectors) {
    LibStateProvider::install();
    Lib::window_object = Size(1080, 1920);
    Lib::ads_height = 10.8f;
    Lib::vector_stage_game = {2, 0};
    Lib::vector_string_name_tool = {"TISSUE", "say \"hi\""};

    rapidjson::Document doc;
    doc.Parse(StateRegistry::toJson().c_str());
    ASSERT_TRUE(doc.IsObject());

    // Covers only the names written here: a member added to the dump needs its name added too, or
    // its loss goes unnoticed.
    const char* members[] = {
        "window_object", "ads_height", "scale_of_sprite", "margin_top", "range_for_move_of_eye",
        "range_for_move_of_eye_vertical", "enable_sound", "enable_sound_bg", "string_language",
        "string_for_font_language", "is_validate", "id_scene", "index_game", "set_out_game",
        "is_playing_game", "check_enable_sound_bg", "index_of_char", "vector_stage_game",
        "vector_tool_game_play_treatment", "check_clear_vector_stage_game", "index_last_stage",
        "index_last_tool_treatment", "id_tool", "index_stage", "check_done_game", "string_for_toothpaste",
        "string_for_brush_teeth", "string_for_fresh", "string_for_glue", "vector_string_name_tool",
        "vector_name_big_band_tooth", "number_of_band_teeth", "set_to_stage_treatment_in_mouth",
        "is_achivement", "string_check_name_tool", "kind_of_tool", "kind_of_special", "string_compare_brush",
        "string_compare_toothpaste", "string_compare_fresh", "string_compare_glue", "string_compare_brace",
        "is_done_achivement", "string_key_stamp", "check_done_stamp", "check_stamp_special",
        "string_for_sticker_of_char", "is_win_game", "string_score_current", "unlock_tool", "set_un_lock",
        "minX", "maxX", "minY", "maxY",
    };
    for (const char* member : members)
        EXPECT_TRUE(doc.HasMember((std::string("Lib::") + member).c_str())) << member;

    const auto& window = doc["Lib::window_object"];
    ASSERT_TRUE(window.IsArray());
    ASSERT_EQ(window.Size(), 2u);
    EXPECT_DOUBLE_EQ(window[0].GetDouble(), 1080);
    EXPECT_DOUBLE_EQ(window[1].GetDouble(), 1920);
    // Compared with a tolerance because 10.8f is stored as about 10.8000002, while whole numbers
    // like 1080 survive exactly.
    EXPECT_NEAR(doc["Lib::ads_height"].GetDouble(), 10.8, 1e-6);
    EXPECT_EQ(doc["Lib::vector_stage_game"][0].GetInt(), 2);
    EXPECT_STREQ(doc["Lib::vector_string_name_tool"][1].GetString(), "say \"hi\"");
    EXPECT_TRUE(doc["Lib::vector_name_big_band_tooth"].IsArray());
    EXPECT_TRUE(doc["Lib::check_clear_vector_stage_game"].IsBool());
    EXPECT_TRUE(doc["Lib::id_scene"].IsInt());
    EXPECT_TRUE(doc["Lib::string_language"].IsString());

    // Puts the start values back; the next test expects ads_height to be 100 again.
    Lib::window_object = Size();
    Lib::ads_height = 100;
    Lib::vector_stage_game.clear();
    Lib::vector_string_name_tool.clear();
}

// Holds only while earlier tests in the same process have restored what they changed, since the
// members are static. An index of -1 means that no stage or tool has been chosen yet.
TEST(LibStateTest, StartValuesBeforeAnySceneRuns) {
    EXPECT_FLOAT_EQ(Lib::scale_of_sprite, 1);
    EXPECT_FLOAT_EQ(Lib::ads_height, 100);
    EXPECT_FLOAT_EQ(Lib::range_for_move_of_eye, 20);
    EXPECT_FLOAT_EQ(Lib::range_for_move_of_eye_vertical, 2.5f);
    EXPECT_TRUE(Lib::enable_sound);
    EXPECT_TRUE(Lib::enable_sound_bg);
    EXPECT_TRUE(Lib::check_clear_vector_stage_game);
    EXPECT_EQ(Lib::index_last_stage, -1);
    EXPECT_EQ(Lib::index_last_tool_treatment, -1);
    EXPECT_EQ(Lib::number_of_band_teeth, 2);
    // This test does not call install itself, so the provider must already be registered when it
    // runs.
    EXPECT_TRUE(StateRegistry::hasProvider(LibStateProvider::kName));
}
