/*
 * Checks the way from a tapped album item to the game stage that plays it as a challenge. The
 * table test asks AlbumChallenge::forItem() directly, while the fixture's tests put a real album
 * on a pushed scene, tap item buttons and read the resulting Lib state, sounds and scene changes.
 * The jump is delayed, so these tests step time to just before and just after it. Lib's fields are
 * shared by all tests, and SetUp() gives the ones that matter here known values first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/AlbumChallenge.h"
#include "collection/PopupCollection.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Scene.h"
#include "data/Constants.h"
#include "tests/support/StageTest.h"
#include "ui/Button.h"

using namespace engine;

// Pins the fields forItem() fills for a sample of keys, then its refusals, then its coverage of
// the album. The sample mixes plain tools, whose special kind is 0, with special ones that also
// carry a string to compare.
TEST(AlbumChallengeTableTest, EveryItemKeyGivesItsRow) {
    struct Row {
        const char* key;
        int stage;
        int kind;
        int problem;
        int special;
        const char* compare;
    };
    const std::vector<Row> rows = {
        {"NEEDLE", 1, 1, 0, 0, ""},        {"DENTALDRILL2", 1, 1, 7, 0, ""},
        {"GLUE", 1, 1, 5, 0, ""},          {"GLUERED", 1, 1, 4, 0, ""},
        {"BIGBRUSH", 1, 1, 13, 0, ""},     {"HOOK", 1, 1, 15, 0, ""},
        {"VAACUM", 1, 1, 20, 0, ""},       {"LAZE", 1, 1, -1, 0, ""},
        {"SMALLSUCTION", 1, 1, -1, 0, ""}, {"FRESH7", 1, 2, 12, 4, "fresh7"},
        {"FRESH11", 1, 2, 12, 4, "fresh11"}, {"MOUTHWASH", 0, 1, 0, 0, ""},
        {"TOOTHPASTE_PINK", 0, 2, 0, 3, "toothpaste_pink"}, {"BRUSH3", 0, 2, 0, 2, "brush3"},
        {"GLUE12", 2, 2, 0, 5, "glue12"},  {"BRACE", 2, 2, 0, 6, "big"},
        {"BRACE_CRAB", 2, 2, 0, 6, "crab"}, {"BRACE_FOX", 2, 2, 0, 6, "fox"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        AlbumChallenge challenge;
        ASSERT_TRUE(AlbumChallenge::forItem(row.key, challenge));
        EXPECT_EQ(challenge.target_stage, row.stage);
        EXPECT_EQ(challenge.item_kind, row.kind);
        EXPECT_EQ(challenge.problem_kind, row.problem);
        EXPECT_EQ(challenge.special_kind, row.special);
        // The compare string has a meaning for special kinds alone, so rows with kind 0 leave it
        // unchecked. It is not always the key in lower case: BRACE gives "big" and BRACE_CRAB
        // gives "crab".
        if (row.special != 0) {
            EXPECT_EQ(challenge.compare_value, row.compare);
        }
    }
    AlbumChallenge challenge;
    // Near misses must fail: BRUSH lacks the digit that BRUSH3 has, and FRESHX has a letter where
    // FRESH7 has a number. A lookup by prefix alone would accept them.
    EXPECT_FALSE(AlbumChallenge::forItem("BRUSH", challenge));
    EXPECT_FALSE(AlbumChallenge::forItem("FRESHX", challenge));
    EXPECT_FALSE(AlbumChallenge::forItem("", challenge));
    // All 120 album items have a row.
    for (const auto* list : {&LIST_STAMP_HENRY, &LIST_STAMP_VICKY, &LIST_STAMP_KAMI, &LIST_STAMP_STONE,
                             &LIST_STAMP_DINAH, &LIST_STAMP_BARRY, &LIST_STAMP_FOXY, &LIST_STAMP_IRIS,
                             &LIST_STAMP_JAMES, &LIST_STAMP_MARY, &LIST_STAMP_PRINCESS, &LIST_STAMP_SANTA})
        for (const std::string& key : *list) EXPECT_TRUE(AlbumChallenge::forItem(key, challenge)) << key;
}

class AlbumChallengeTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Pictures for the keys the tests below tap, 100 by 100, so that their buttons have an
        // area that a touch can hit.
        for (const char* key : {"VAACUM", "TOOTHPASTE_SPIDER", "BRACE", "FRESH7", "HOOK", "BRUSH3"})
            writePicture(std::string("images/collectiondoneyet/") + key + ".png", 100, 100);
        Lib::is_achivement = false;
        // A marker value instead of an empty string: the first test can then tell a compare string
        // that was left alone from one that was cleared.
        Lib::string_compare_brush = "brush_before";
        Lib::string_compare_fresh.clear();
        Lib::string_compare_glue.clear();
        Lib::string_compare_brace.clear();
        Lib::string_compare_toothpaste.clear();
    }

    // A root scene with a pushed scene over it that holds the album, as the
    // photo studio over the decoration scene.
    PopupCollection* albumOverAPushedScene() {
        // The root scene has to be running before the push, because the jump pops back to it and
        // then replaces it.
        Director::getInstance()->runWithScene(Scene::create());
        runFrames(1);
        Scene* pushed = Scene::create();
        PopupCollection* album = PopupCollection::create();
        pushed->addChild(album);
        Director::getInstance()->pushScene(pushed);
        runSeconds(0.2f);
        // The scene changes made while setting up are dropped, so the counts in the tests begin
        // with the tap.
        traceLines.clear();
        return album;
    }

    // Turns to the page and taps the item's button where it is drawn.
    void tapItem(PopupCollection* album, int page, const std::string& key) {
        // The page is turned first and given two frames, since the button's world position depends
        // on where its page stands.
        album->scrollToPage(page);
        runFrames(2);
        for (Button* button : album->pageNodes(page).list_button) {
            if (button->getName() != key) continue;
            // The button's position is relative to its parent, so the parent does the conversion
            // to the stage point that is touched.
            tapAt(button->getParent()->convertToWorldSpace(button->getPosition()));
            return;
        }
        // Reached when no button has the key; failing here names the cause, where a missed tap
        // would show up as a puzzling state later.
        ADD_FAILURE() << key << " is not on page " << page;
    }
};

// Runs the whole path for one item of each kind of target scene, plus a second item that leads to
// TreatmentTeeth by way of a special kind.
TEST_F(AlbumChallengeTest, EachStageKindWritesItsStateAndJumpsHalfASecondAfterTheInterstitial) {
    struct Case {
        int page;
        const char* key;
        const char* scene;
        int kind_of_tool;
        int id_tool;
        int special;
    };
    // The last three columns are the challenge's item, problem and special kinds as they must
    // appear in Lib. FRESH7, for instance, is row 1, 2, 12, 4 of the table test: stage 1 opens
    // TreatmentTeeth, and 2, 12 and 4 become kind_of_tool, id_tool and kind_of_special.
    const std::vector<Case> cases = {
        {0, "VAACUM", "TreatmentTeeth", 1, 20, 0},
        {0, "TOOTHPASTE_SPIDER", "ChooseToothpaste", 2, 0, 3},
        {2, "BRACE", "XRayBandTeeth", 2, 0, 6},
        {2, "FRESH7", "TreatmentTeeth", 2, 12, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Lib::is_playing_game = true;
        PopupCollection* album = albumOverAPushedScene();
        tapItem(album, c.page, c.key);

        // Everything from here to the click sound must hold right after the tap, before the jump,
        // because the next scene starts from this state.
        EXPECT_FALSE(album->check_touch);
        EXPECT_FALSE(Lib::is_playing_game);
        EXPECT_TRUE(Lib::is_achivement);
        EXPECT_EQ(Lib::index_of_char, c.page);
        EXPECT_EQ(Lib::kind_of_tool, c.kind_of_tool);
        EXPECT_EQ(Lib::string_check_name_tool, c.key);
        EXPECT_EQ(Lib::id_tool, c.id_tool);
        EXPECT_EQ(Lib::kind_of_special, c.special);
        EXPECT_EQ(count("audio", "sounds/click.mp3"), 1);
        // No ad yet: the event came inside the request; 0.5 s later the jump.
        runSeconds(0.46f);
        // The two runs bracket the delay: at 0.46 s nothing has moved, at 0.56 s the 0.5 s are
        // over.
        EXPECT_TRUE(sceneChanges().empty());
        runSeconds(0.1f);
        // The pop and the replace are counted separately; a replace without the pop would leave
        // the root scene under the new stage.
        EXPECT_EQ(count("scene", "\"op\":\"popToRoot\""), 1);
        EXPECT_EQ(count("scene", std::string("\"op\":\"replace\",\"scene\":\"") + c.scene +
                                     "\",\"transition\":\"fade\",\"duration\":0.5"),
                  1);
        // Each case builds its own scene stack, so the old one is torn down before the next album
        // opens.
        Director::getInstance()->reset();
        clearCaches();
    }
    // The strings are checked after the loop because they pile up: each case writes the one of its
    // own special kind, and none of the four is a brush.
    EXPECT_EQ(Lib::string_compare_brush, "brush_before") << "other kinds' compare strings are kept";
    EXPECT_EQ(Lib::string_compare_toothpaste, "toothpaste_spider");
    EXPECT_EQ(Lib::string_compare_brace, "big");
    EXPECT_EQ(Lib::string_compare_fresh, "fresh7");
}

// Guards the pending jump from both sides: an ad event with no tap before it must not start one,
// and neither a second tap nor a second ad event may add another.
TEST_F(AlbumChallengeTest, OnlyTheFirstTapStartsAndAStrayInterstitialOnlyResumesMusic) {
    PopupCollection* album = albumOverAPushedScene();
    // An interstitial of another scene: nothing pending, no jump.
    char payload[] = "0";
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("admobInterstialEvent", payload);
    runSeconds(1);
    EXPECT_TRUE(sceneChanges().empty());
    // kNoStage marks that no jump is pending, which is how a stray event is told from an awaited
    // one.
    EXPECT_EQ(album->kind_of_stage, PopupCollection::kNoStage);

    tapItem(album, 1, "HOOK");
    // HOOK is of stage 1 and BRUSH3 of stage 0, so a second tap that got through would show in the
    // name, in the stage and as a second click.
    tapItem(album, 1, "BRUSH3");
    EXPECT_EQ(Lib::string_check_name_tool, "HOOK");
    EXPECT_EQ(album->kind_of_stage, 1);
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 1);
    // The ad's own event after the one the request sent: still one jump.
    runSeconds(0.2f);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("admobInterstialEvent", payload);
    // The late event comes 0.2 s after the taps. A jump it started would fall at 0.7 s, well
    // inside the 1 s covered here, and would lengthen the list below.
    runSeconds(0.8f);
    // The pop to the bare root scene, then the replace.
    EXPECT_EQ(sceneChanges(), (std::vector<std::string>{"Scene", "TreatmentTeeth"}));
}
