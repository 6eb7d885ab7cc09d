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
#include "platform/FileUtils.h"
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
