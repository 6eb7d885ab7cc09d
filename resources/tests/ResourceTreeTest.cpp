// Checks of the committed resource tree and of what the build generated from
// it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <rapidjson/document.h>

#include "Catalogue.h"
#include "image/Image.h"
#include "platform/FileUtils.h"

namespace resgen {
namespace {

namespace fs = std::filesystem;

const char* const kLanguageCodes[] = {"en", "fr", "ge", "pt", "es", "it", "nl", "rs",
                                      "tr", "jp", "kr", "cn", "vi", "id", "th"};
const char* const kKeys[] = {"COLLECTION", "SELECTGAME", "SHAKE", "OUTGAME", "YES", "NO",
                             "PLAYMINIGAME", "WATCHVIDEO", "YOURSCORE", "HIGHSCORE", "NETWORK"};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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

}  // namespace
}  // namespace resgen
