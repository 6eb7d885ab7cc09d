// Checks of the committed resource tree and of what the build generated from
// it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Catalogue.h"
#include "ResourceTestSupport.h"
#include "image/Image.h"
#include "image/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "treatment/ToolBarLayout.h"
#ifdef RESOURCES_HAVE_AUDIO
#include "Sizes.h"
#include "audio/AudioDuration.h"
#endif
#ifdef RESOURCES_HAVE_SPINE
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#endif

namespace resgen {
namespace {

namespace fs = std::filesystem;

const char* const kLanguageCodes[] = {"en", "fr", "ge", "pt", "es", "it", "nl", "rs",
                                      "tr", "jp", "kr", "cn", "vi", "id", "th"};
const char* const kKeys[] = {"COLLECTION", "SELECTGAME", "SHAKE", "OUTGAME", "YES", "NO",
                             "PLAYMINIGAME", "WATCHVIDEO", "YOURSCORE", "HIGHSCORE", "NETWORK"};

TEST(LanguageFiles, EachOfTheFifteenIsAnObjectWithEveryKeyAsATranslatedString) {
    fs::path folder = fs::path(RESOURCES_SOURCE_DIR) / "files/language";
    std::set<std::string> english;
    std::set<std::string> files;
    for (const auto& file : fs::directory_iterator(folder)) files.insert(file.path().filename().string());
    std::set<std::string> expected;
    for (const char* code : kLanguageCodes) expected.insert(std::string(code) + ".json");
    EXPECT_EQ(files, expected);

    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        std::string text = readText(folder / (std::string(code) + ".json"));
        rapidjson::Document document;
        ASSERT_FALSE(document.Parse(text.c_str(), text.size()).HasParseError());
        ASSERT_TRUE(document.IsObject());
        EXPECT_EQ(document.MemberCount(), std::size(kKeys)) << "no stray keys";
        int sameAsEnglish = 0;
        for (const char* key : kKeys) {
            auto member = document.FindMember(key);
            ASSERT_NE(member, document.MemberEnd()) << key;
            ASSERT_TRUE(member->value.IsString()) << key;
            std::string value = member->value.GetString();
            EXPECT_FALSE(value.empty()) << key;
            if (std::string(code) == "en") english.insert(value);
            else sameAsEnglish += english.count(value) > 0;
        }
        // A few words are shared ("NO", "RECORD", "COLLECTION"), the sentences never.
        EXPECT_LE(sameAsEnglish, 3) << "looks untranslated";
    }
}

TEST(Catalogue, TheGameCatalogueParsesAndKeepsTheSizesTheGameFixes) {
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(std::string(RESOURCES_SOURCE_DIR) + "/catalogue.txt", error)) << error;
    const CatalogueEntry* marker = catalogue.find("images/cham.png");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->size, "1x1");
    EXPECT_EQ(marker->get("shape"), "blank") << "a transparent marker";
    for (const char* code : kLanguageCodes) {
        EXPECT_NE(catalogue.find(std::string("language/") + code + ".json"), nullptr) << code;
    }
    // Seven language fonts; each interface language is served by exactly one.
    std::map<std::string, std::string> fontOfLanguage;
    std::set<std::string> languageFonts;
    for (const CatalogueEntry* font : catalogue.ofKind("font")) {
        std::istringstream codes(font->get("langs"));
        std::string code;
        while (std::getline(codes, code, ',')) {
            EXPECT_TRUE(fontOfLanguage.emplace(code, font->path).second) << code << " has two fonts";
            languageFonts.insert(font->path);
        }
    }
    EXPECT_EQ(languageFonts, (std::set<std::string>{"fonts/font_en.fnt", "fonts/font_cn.fnt", "fonts/font_jp.fnt",
                                                    "fonts/font_kr.fnt", "fonts/font_rs.fnt", "fonts/font_th.fnt",
                                                    "fonts/font_tr.fnt"}));
    EXPECT_EQ(fontOfLanguage.size(), std::size(kLanguageCodes));
    EXPECT_EQ(fontOfLanguage["vi"], "fonts/font_en.fnt");
    EXPECT_EQ(fontOfLanguage["tr"], "fonts/font_tr.fnt");
}

TEST(GeneratedTree, EveryCataloguedPathWasWrittenByTheBuild) {
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(std::string(RESOURCES_SOURCE_DIR) + "/catalogue.txt", error)) << error;
    fs::path out(RESOURCES_OUTPUT_DIR);
    int missing = 0;
    for (const CatalogueEntry& entry : catalogue.entries()) {
        if (entry.kind == "frame") continue;  // inside its sheet
        if (!fs::is_regular_file(out / entry.path)) {
            ADD_FAILURE() << "not generated: " << entry.path;
            if (++missing > 10) break;
        }
    }
    engine::Image loadingImage;
    ASSERT_TRUE(loadingImage.initWithImageFile((out / "images/bg_home.png").string()));
    EXPECT_EQ(loadingImage.getWidth(), 750);
    EXPECT_EQ(loadingImage.getHeight(), 1334);
    engine::FileUtils::destroyInstance();
}

// The pictures whose shape a scene's placements depend on: the size each
// layout needs, and points (picture pixels, y down) that must be clear or
// solid for what lies behind or in front to show.
TEST(GeneratedTree, PicturesHaveTheShapesTheirLayoutsNeed) {
    struct Point {
        int x, y;
    };
    struct Case {
        const char* path;
        int width, height;
        std::vector<Point> clear, solid;
    };
    const Case cases[] = {
        // Ground over the pills: sky above a top edge no higher than 170 from the bottom.
        {"Flap/bg2.png", 750, 170, {{10, 0}, {375, 0}, {700, 2}}, {{375, 169}, {100, 60}}},
        // The X-ray view shows through the monitor's window; the rims hold the switch.
        {"images/xray_monitor.png", 600, 600, {{300, 300}, {300, 103}, {52, 300}}, {{300, 97}, {5, 300}, {300, 560}}},
        {"images/xray_stencil.png", 500, 400, {}, {{250, 200}}},
        {"images/xray_button_off.png", 80, 80, {}, {}},
        // Thin wires over the braced arch: the lower one sags, the upper one rises.
        {"images/toolstrings/string_down_normal.png", 480, 160, {{240, 80}, {240, 40}}, {{240, 120}, {30, 52}}},
        {"images/toolstrings/string_up_heart.png", 480, 160, {{240, 80}, {240, 120}}, {{240, 40}}},
        // The paste behind the brush, at (w/2 + 70, h/2 + 202) and 160 x 60,
        // shows above, between and beside the tufts it lies on.
        {"images/brushteeths/brush1.png", 191, 700, {{150, 125}, {180, 150}, {52, 150}}, {{95, 600}, {95, 250}, {40, 150}}},
        // The guide card leaves the in-game menu button in its top left corner clear.
        {"note_guide.png", 500, 250, {{50, 50}, {85, 10}, {450, 100}}, {{250, 110}, {250, 10}}},
        {"note_tool.png", 220, 240, {}, {{110, 120}}},
        {"note_toothbrush.png", 60, 50, {}, {}},
        {"images/noteguidebrushteeth/toothbrush.png", 240, 150, {}, {}},
        // Five edit buttons fit the strip at their spacing.
        {"images/editsticker/bg.png", 130, 600, {}, {}},
        {"images/editsticker/add_button.png", 94, 94, {}, {}},
        // Game buttons in rows 235 apart do not overlap.
        {"images/flapy_game.png", 300, 215, {}, {}},
        {"images/lock1.png", 60, 50, {}, {}},
        {"images/lock2.png", 42, 40, {{21, 20}}, {}},
    };
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(std::string(RESOURCES_SOURCE_DIR) + "/catalogue.txt", error)) << error;
    const fs::path out(RESOURCES_OUTPUT_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CatalogueEntry* entry = catalogue.find(c.path);
        ASSERT_NE(entry, nullptr);
        engine::Image image;
        int left = 0, top = 0;
        engine::DecodedSpriteSheet sheet;
        const engine::Image* pixels = &image;
        if (entry->kind == "frame") {
            sheet = engine::SpriteFrameCache::decodeSpriteSheet((out / entry->get("sheet")).string());
            ASSERT_TRUE(sheet.ok() && sheet.image) << sheet.error;
            bool found = false;
            for (const auto& frame : sheet.frames) {
                if (frame.name != c.path) continue;
                found = true;
                EXPECT_EQ(frame.rect.size.width, c.width);
                EXPECT_EQ(frame.rect.size.height, c.height);
                left = static_cast<int>(frame.rect.origin.x);
                top = static_cast<int>(frame.rect.origin.y);
            }
            ASSERT_TRUE(found);
            pixels = sheet.image.get();
        } else {
            ASSERT_TRUE(image.initWithImageFile((out / c.path).string()));
            EXPECT_EQ(image.getWidth(), c.width);
            EXPECT_EQ(image.getHeight(), c.height);
        }
        for (const Point& p : c.clear) EXPECT_EQ(pixels->getPixel(left + p.x, top + p.y).a, 0) << p.x << "," << p.y;
        for (const Point& p : c.solid) EXPECT_EQ(pixels->getPixel(left + p.x, top + p.y).a, 255) << p.x << "," << p.y;
    }
    // The popups' shade is stretched over the window: one even colour, no name on it.
    engine::Image shade;
    ASSERT_TRUE(shade.initWithImageFile((out / "images/opacity_bg.png").string()));
    for (int y = 0; y < shade.getHeight(); ++y)
        for (int x = 0; x < shade.getWidth(); ++x) ASSERT_EQ(shade.getPixel(x, y), shade.getPixel(0, 0)) << x << "," << y;
    engine::FileUtils::destroyInstance();
}

// The first drawn tool carries the padlock on its lower edge, and a table
// tool hangs from the table's top edge: at the design size the tool's picture
// must be short enough for the whole padlock to show above the screen's bottom.
TEST(GeneratedTree, PadlockOfEveryTableToolShowsWholeOnScreen) {
    struct Tool {
        const char* name;
        const char* picture;
    };
    const Tool tools[] = {
        {"tool_needle", "images/tool_needle_xilanh.png"},     {"tool_dentalpiler", "images/tool_dentalpiler_idle.png"},
        {"tool_tissue", "images/tool_tissue_box.png"},        {"tool_dentalbrush", "images/tool_dentalbrush.png"},
        {"tool_gluered", "images/tool_gluered.png"},          {"tool_glue", "images/tool_glue.png"},
        {"tool_dentaltong", "images/tool_dentaltong_idle.png"}, {"tool_icepack", "images/tool_ice_pack.png"},
        {"tool_tweezers", "images/tool_tweezers_idle.png"},   {"tool_fresh", "images/fresh/fresh1.png"},
        {"tool_bigbrush", "images/tool_big_brush.png"},       {"tool_saw", "images/tool_saw.png"},
        {"tool_hook", "images/tool_hook.png"},
    };
    const float windowWidth = 750, windowHeight = 1334;
    const fs::path out(RESOURCES_OUTPUT_DIR);
    engine::Image table, body, shackle;
    ASSERT_TRUE(table.initWithImageFile((out / "images/table_treatment_teeth.png").string()));
    ASSERT_TRUE(body.initWithImageFile((out / "images/lock1.png").string()));
    ASSERT_TRUE(shackle.initWithImageFile((out / "images/lock2.png").string()));
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        engine::Image picture;
        ASSERT_TRUE(picture.initWithImageFile((out / tool.picture).string()));
        const float height = static_cast<float>(picture.getHeight());
        for (int count = 3; count <= 5; ++count) {
            const ToolBarLayout::Slot slot =
                ToolBarLayout::slotFor(tool.name, 0, count, windowWidth, static_cast<float>(table.getHeight()), height, 1);
            ASSERT_TRUE(slot.placed);
            const float bottom = slot.home.y - height / 2;
            const float shackleTop = bottom + body.getHeight() * 0.87f + shackle.getHeight();
            EXPECT_GE(bottom, 0) << count << " tools";
            EXPECT_LE(shackleTop, windowHeight) << count << " tools";
            EXPECT_GE(slot.home.x - body.getWidth() / 2.0f, 0) << count << " tools";
            EXPECT_LE(slot.home.x + body.getWidth() / 2.0f, windowWidth) << count << " tools";
        }
    }
    engine::FileUtils::destroyInstance();
}

#ifdef RESOURCES_HAVE_AUDIO
// The headless host times every sound by its header alone: each generated
// MP3 must read exactly as long as its entry, as the silent files did.
TEST(GeneratedTree, EverySoundReadsItsCatalogueLengthFromItsHeader) {
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(std::string(RESOURCES_SOURCE_DIR) + "/catalogue.txt", error)) << error;
    const std::vector<const CatalogueEntry*> sounds = catalogue.ofKind("sound");
    ASSERT_FALSE(sounds.empty());
    for (const CatalogueEntry* sound : sounds) {
        double seconds = 0;
        ASSERT_TRUE(Sizes::seconds(sound->size, seconds)) << sound->path;
        std::string text = readText(fs::path(RESOURCES_OUTPUT_DIR) / sound->path);
        std::vector<unsigned char> bytes(text.begin(), text.end());
        EXPECT_EQ(engine::AudioDuration::fromData(bytes), seconds) << sound->path;
    }
}
#endif

#ifdef RESOURCES_HAVE_SPINE
// The animations, skins and bones the games ask of each skeleton file.
TEST(GeneratedTree, SkeletonsHoldTheAnimationsSkinsAndBonesTheirGamesUse) {
    struct Case {
        const char* path;
        std::vector<std::string> animations, skins, bones;
    };
    std::vector<std::string> twelveVirusSkins;
    for (int i = 1; i <= 12; ++i) twelveVirusSkins.push_back("virus" + std::to_string(i));
    const Case cases[] = {
        {"images/spine/virus_anim.json", {"idle", "die"}, twelveVirusSkins, {}},
        {"images/spine/gift/qua_sau.json", {"xuathien", "idle", "click", "open", "idle2"}, {"default"}, {}},
        {"images/spine/gift/qua_trc.json", {"xuathien", "idle", "click", "open", "idle2"}, {"default"}, {}},
        {"images/minigames/HitVirus/ef1.json", {"idle", "ban"}, {"default"}, {"tia_duoi", "tia_tren"}},
        {"CatchVirus/virus/virus_anim.json", {"idle", "sad"}, twelveVirusSkins, {}},
        {"images/minigames/BridgeVirus/bridgevirus.json",
         {"TB_Lost_1", "TB_Lost_2", "TB_Lost_3", "TB_Attack_1", "TB_Attack_2_fix", "TB_Attack_3", "TB_Win",
          "TB_Idle", "TB_Walk", "Virus_Sad", "Virus_Idle", "Virus_Fun", "Tooth_Idle_1", "Tooth_Idle_2"},
         {"default"},
         {}},
        {"images/minigames/PingPongVirus/virus.json", {"Idle"}, {"Yellow", "Purple", "Green"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto data = engine::SkeletonJson::parse(readText(fs::path(RESOURCES_OUTPUT_DIR) / c.path), 1.0f, error);
        ASSERT_TRUE(data) << error;
        for (const std::string& name : c.animations) EXPECT_TRUE(data->findAnimation(name)) << name;
        for (const std::string& name : c.skins) EXPECT_TRUE(data->findSkin(name)) << name;
        for (const std::string& name : c.bones) EXPECT_GE(data->findBoneIndex(name), 0) << name;
    }
}
#endif

}  // namespace
}  // namespace resgen
