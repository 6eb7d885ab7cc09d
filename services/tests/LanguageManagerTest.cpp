/*
 * Checks how LanguageManager picks its text file from the stored code and what it answers when a
 * file or key is of no use. The fixture writes good and broken files, a test stores a code, and a
 * fresh manager loads on construction or again through getNewLanguage. A lookup that fails gives
 * KO CO instead of an error, so that text marks a missing entry throughout.
 */
#include <string>

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "base/Log.h"
#include "services/LanguageManager.h"

using namespace engine;

namespace {

// Opens the constructor, so each test can load from its own stored code rather than from a
// singleton filled earlier.
class FreshLanguageManager : public LanguageManager {
public:
    FreshLanguageManager() = default;
};

}  // namespace

class LanguageManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        resources.write("language/vi.json", R"({"YES": "Co", "NO": "Khong"})");
        // SHAKE is a number and OUTGAME appears twice, for the tests on value type and on equal
        // keys.
        resources.write("language/en.json",
                        R"({"YES": "Yes", "NO": "No", "SHAKE": 5, "OUTGAME": "first", "OUTGAME": "second"})");
        // Valid JSON, but an array at the top, while the next file breaks off in the middle; the
        // two fail for different reasons.
        resources.write("language/fr.json", R"(["YES", "Oui"])");
        resources.write("language/it.json", R"({"YES": "Si", )");
    }
    // Has no effect on a loaded manager until getNewLanguage is called.
    void storeLanguage(const std::string& code) { UserDefault::getInstance()->setStringForKey("LANGUAGE", code); }
};

// The code must match exactly: EN and eng fall back to vi, as does a path fragment like ../. The
// function only names a file, so ge gets its path although the fixture writes no such file.
TEST_F(LanguageManagerTest, StoredCodeChoosesItsFileOrTheFallback) {
    const struct {
        const char* stored;
        const char* file;
    } cases[] = {
        {"", "language/vi.json"},    {"de", "language/vi.json"},  {"eng", "language/vi.json"},
        {"EN", "language/vi.json"},  {"en", "language/en.json"},  {"ge", "language/ge.json"},
        {"rs", "language/rs.json"},  {"it", "language/it.json"},  {"vi", "language/vi.json"},
        {"../", "language/vi.json"},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageManager::fileForLanguage(c.stored), c.file) << c.stored;
}

TEST_F(LanguageManagerTest, NothingStoredLoadsTheFallbackFile) {
    FreshLanguageManager texts;
    EXPECT_EQ(texts.getFilePath(), "language/vi.json");
    EXPECT_EQ(texts.getStringForKey("YES"), "Co");
}

// Keys are case-sensitive, and a value that is not a string counts as missing.
TEST_F(LanguageManagerTest, MissingKeyOrNonStringValueReadsKoCo) {
    storeLanguage("en");
    FreshLanguageManager texts;
    EXPECT_EQ(texts.getStringForKey("YES"), "Yes");
    EXPECT_EQ(texts.getStringForKey("yes"), "KO CO");
    EXPECT_EQ(texts.getStringForKey("NETWORK"), "KO CO");
    EXPECT_EQ(texts.getStringForKey("SHAKE"), "KO CO");
    EXPECT_EQ(texts.getStringForKey(""), "KO CO");
}

TEST_F(LanguageManagerTest, FirstOfTwoEqualKeysWins) {
    storeLanguage("en");
    FreshLanguageManager texts;
    EXPECT_EQ(texts.getStringForKey("OUTGAME"), "first");
}

// Falling back to vi applies to unknown codes, not to files that fail: otherwise YES would read Co
// here.
TEST_F(LanguageManagerTest, UnusableFirstFileLeavesEveryKeyMissing) {
    const char* codes[] = {"fr", "it", "nl"};  // array, malformed, absent
    for (const char* code : codes) {
        storeLanguage(code);
        FreshLanguageManager texts;
        EXPECT_EQ(texts.getStringForKey("YES"), "KO CO") << code;
    }
}

// The new table replaces the old one only after a successful load. Each kind of failure logs its
// own text.
TEST_F(LanguageManagerTest, SwitchingToAnUnusableFileKeepsThePreviousTable) {
    storeLanguage("en");
    FreshLanguageManager texts;
    const struct {
        const char* code;
        const char* logged;
    } cases[] = {
        {"fr", "not a JSON object"},  // top level is an array
        {"it", "Error read file!"},   // malformed
        {"nl", "not found"},          // missing
    };
    for (const auto& c : cases) {
        LogCapture logs;
        storeLanguage(c.code);
        texts.getNewLanguage();
        EXPECT_EQ(texts.getStringForKey("YES"), "Yes") << c.code;
        EXPECT_TRUE(logs.contains(c.logged)) << c.code;
    }
    storeLanguage("vi");
    texts.getNewLanguage();
    EXPECT_EQ(texts.getStringForKey("YES"), "Co");
    // The en table had this key and vi has not, so a switch replaces the table and does not merge
    // the two.
    EXPECT_EQ(texts.getStringForKey("OUTGAME"), "KO CO");
}

TEST_F(LanguageManagerTest, SingletonLoadsOnFirstUse) {
    storeLanguage("en");
    EXPECT_EQ(LanguageManager::getInstance(), LanguageManager::getInstance());
}
