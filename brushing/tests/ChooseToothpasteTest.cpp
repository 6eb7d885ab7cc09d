/*
 * Plays the ChooseToothpaste scene from entry to the change to ChooseBrushTeeth, checking locks,
 * the random recipe, drags onto the blender and the timing of the finish. A full run has a fixed
 * order: place the empty tube, drop the three recipe items, wait for the pour, press the blender
 * button, then press the next button. Items are looked up by name because the shelf layout is
 * drawn at random. The results are read from scene getters, Lib globals and counted host messages.
 */
#include "brushing/ChooseToothpaste.h"

#include <set>

#include "BrushingTestSupport.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupFailAds.h"
#include "hostapi/StateRegistry.h"
#include "pieces/TeethSpecial.h"
#include "platform/UserDefault.h"
#include "stage/VideoUnlock.h"
#include "ui/Button.h"

using namespace engine;

namespace {

class ChooseToothpasteTest : public BrushingTest {
protected:
    // Calling this again within one test is fine: the second scene replaces the first, which the
    // challenge test uses to open one scene per target.
    ChooseToothpaste* open() {
        Director* director = Director::getInstance();
        Scene* scene = ChooseToothpaste::createScene();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        runFrames(2);
        return running<ChooseToothpaste>();
    }
    // Returns null when no shelf item has the name. The names can change during a run, as the
    // water item's does after its pour.
    static Sprite* shelfItem(ChooseToothpaste* scene, const std::string& name) {
        for (Sprite* item : scene->getShelfItems())
            if (item->getName() == name) return item;
        return nullptr;
    }
    // Drags a node from where it is until it is at `to`, finger held, then lifts.
    static void drag(Node* node, const Vec2& to) {
        const Vec2 from = worldOf(node);
        press(from);
        lift(slide(from, to, 15));
    }
};

// The run state is given leftover values first, so that the checks below prove a reset by the
// scene and not just untouched defaults. The stored key is the toothpaste name plus "_toothpaste".
TEST_F(ChooseToothpasteTest, EntryWritesTheRunStateAndTheListLocksAllButTheFirstTwo) {
    Lib::check_done_game = true;
    Lib::index_stage = 2;
    TeethSpecial::vector_teeth_special.pushBack(TeethSpecial::createTeethSpecial());
    UserDefault::getInstance()->setBoolForKey("toothpaste_pig_toothpaste", true);
    ChooseToothpaste* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Lib::id_scene, SceneId::ChooseToothpaste);
    EXPECT_EQ(Lib::index_stage, 0);
    EXPECT_FALSE(Lib::check_done_game);
    EXPECT_FALSE(Lib::check_clear_vector_stage_game);
    EXPECT_TRUE(TeethSpecial::vector_teeth_special.empty());
    EXPECT_EQ(count("screen", "ChooseToothpaste_scene"), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"game_brush_start", "game_brush_step1"}));

    const auto& items = scene->getToothpasteItems();
    ASSERT_EQ(items.size(), 10u);
    const std::set<std::string> names(scene->getToothpasteList().begin(), scene->getToothpasteList().end());
    // Compared as sets, so the order of the list does not matter here.
    EXPECT_EQ(names, std::set<std::string>(LIST_TOOTHPASTE.begin(), LIST_TOOTHPASTE.end()));
    for (size_t i = 0; i < items.size(); ++i) {
        const bool free = i < 2 || items.at(i)->getName() == "toothpaste_pig";
        EXPECT_EQ(VideoUnlock::isLocked(items.at(i)), !free) << i;
    }
    // One more, invisible item closes the list.
    ASSERT_EQ(scene->getListView()->getItems().size(), 11u);
    EXPECT_FALSE(scene->getListView()->getItems().back()->isVisible());
    EXPECT_EQ(scene->getChosenToothpaste(), scene->getToothpasteList().front());
    EXPECT_NE(engine::StateRegistry::toJson().find(R"("ChooseToothpaste::chosen_toothpaste":")" + scene->getChosenToothpaste()),
              std::string::npos);
    EXPECT_EQ(scene->getEmptyTube()->getResourceName(),
              "images/toothpaste/smalltoothpaste/" + scene->getChosenToothpaste() + "_null.png");
}

TEST_F(ChooseToothpasteTest, AChallengeToothpasteLeadsTheListAndLiesOnTheTable) {
    Lib::is_achivement = true;
    Lib::kind_of_special = 3;
    struct Challenge {
        const char* target;
        size_t size;
    };
    // toothpaste_pig already belongs to the ten, so it moves to the front and the size stays 10.
    // toothpaste_gold is not among them and makes the list 11 long.
    for (const Challenge& challenge : {Challenge{"toothpaste_pig", 10}, Challenge{"toothpaste_gold", 11}}) {
        Lib::string_compare_toothpaste = challenge.target;
        ChooseToothpaste* scene = open();
        EXPECT_EQ(scene->getToothpasteList().size(), challenge.size) << challenge.target;
        EXPECT_EQ(scene->getToothpasteList().front(), challenge.target);
        EXPECT_EQ(scene->getChosenToothpaste(), challenge.target);
        EXPECT_FALSE(VideoUnlock::isLocked(scene->getToothpasteItems().at(0)));
    }
}

TEST_F(ChooseToothpasteTest, TheRecipeIsTwoDifferentFlavoursAndAWaterAmongSixDifferentShelfItems) {
    ChooseToothpaste* scene = open();
    // The draw is random, so one good result proves little; twenty redraws on the same scene also
    // show that names and sprites are replaced together each time.
    for (int draw = 0; draw < 20; ++draw) {
        scene->createListResourceToothpaste();
        const auto& recipe = scene->getRecipe();
        ASSERT_EQ(recipe.size(), 3u);
        EXPECT_NE(recipe[0], recipe[1]);
        EXPECT_TRUE(Lib::checkStringInArray(LIST_TOOTHPASTE_FLAVOUR, recipe[0]));
        EXPECT_TRUE(Lib::checkStringInArray(LIST_TOOTHPASTE_FLAVOUR, recipe[1]));
        EXPECT_TRUE(Lib::checkStringInArray(LIST_WATER_COLOR, recipe[2]));
        const auto& shelves = scene->getShelfNames();
        EXPECT_EQ(std::set<std::string>(shelves.begin(), shelves.end()).size(), 6u);
        for (const std::string& item : recipe) EXPECT_TRUE(Lib::checkStringInArray(shelves, item)) << item;
        // Name j and sprite j have to describe the same shelf place, since the drags find a sprite
        // through its name.
        for (size_t j = 0; j < shelves.size(); ++j) EXPECT_EQ(scene->getShelfItems().at(j)->getName(), shelves[j]);
    }
}

TEST_F(ChooseToothpasteTest, ALockedTapWithoutAVideoShowsTheNoAdPopupAndKeepsTheTube) {
    ChooseToothpaste* scene = open();
    runSeconds(0.5f);
    const std::string before = scene->getChosenToothpaste();
    // With no stored unlocks, index 2 is the first locked toothpaste after the two free ones.
    Button* locked = scene->getToothpasteItems().at(2);
    tapAt(worldOf(locked));
    EXPECT_EQ(count("audio", "touch_on_tool"), 1);
    EXPECT_EQ(scene->getChosenToothpaste(), before);
    runFrames(2);
    PopupFailAds* popup = scene->getParts().getPopupFailAds();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(ChooseToothpasteTest, AnItemOutsideTheRecipeIsNeverTakenInAndGoesHome) {
    ChooseToothpaste* scene = open();
    // Three of the six shelf names are outside the recipe; the loop keeps the last of them.
    std::string stranger;
    for (const std::string& name : scene->getShelfNames())
        if (!Lib::checkStringInArray(scene->getRecipe(), name)) stranger = name;
    Sprite* item = shelfItem(scene, stranger);
    const Vec2 home = item->getPosition();
    drag(item, worldOf(scene->getBlenderBody()));
    EXPECT_EQ(scene->getDroppedCount(), 0);
    // The way home is animated, so the exact start position is compared only after 1.1 s.
    runSeconds(1.1f);
    EXPECT_EQ(item->getPosition(), home);
    EXPECT_EQ(scene->getCorrectItemsInPlay(), 0);
}

TEST_F(ChooseToothpasteTest, FromRecipeToCreamToTheBrushChoiceThroughOneInterstitial) {
    ChooseToothpaste* scene = open();
    // Before anything: the button only refuses.
    tapAt(worldOf(scene->getBlenderButton()));
    EXPECT_EQ(count("audio", "blender_button.mp3"), 1);
    EXPECT_FALSE(scene->isCreamStarted());

    // Saved before the run, to compare with what the scene writes to Lib::string_for_toothpaste
    // when the cream starts.
    const std::string chosen = scene->getChosenToothpaste();
    drag(scene->getEmptyTube(), worldOf(scene->getWhiteTarget()));
    ASSERT_TRUE(scene->isTubePlaced());
    // A copy, so the loop does not depend on the scene leaving its own recipe untouched while
    // items are dropped.
    const std::vector<std::string> recipe = scene->getRecipe();
    for (const std::string& name : recipe) drag(shelfItem(scene, name), worldOf(scene->getBlenderBody()));
    EXPECT_EQ(scene->getDroppedCount(), 3);
    runSeconds(5);  // the pour, the bottle back on its shelf
    ASSERT_TRUE(scene->isBlenderFull());
    EXPECT_EQ(scene->getCorrectItemsInPlay(), 0);
    // The emptied water bottle is back on the shelf under this name, so a lookup by its old name
    // would no longer find it.
    EXPECT_NE(shelfItem(scene, "null_item_water"), nullptr);

    tapAt(worldOf(scene->getBlenderButton()));
    ASSERT_TRUE(scene->isCreamStarted());
    EXPECT_EQ(count("analytics", "game_brush_step_1_finish"), 1);
    EXPECT_EQ(Lib::string_for_toothpaste, chosen);
    runSeconds(3.3f);
    // Brackets the sound: silent 3.3 s after the cream starts, played once by 3.5 s.
    EXPECT_EQ(count("audio", "sounds/great.mp3"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count("audio", "sounds/great.mp3"), 1);
    runSeconds(3.2f);
    Button* next = scene->getNextStageButton().getButton();
    ASSERT_NE(next, nullptr);
    runSeconds(1);
    tapAt(worldOf(next));
    // The second tap comes before the first has taken effect. The event is still missing right
    // after both taps, is counted once after 0.6 s and stays at one a second later, so a double
    // tap moves on a single time.
    tapAt(worldOf(next));
    EXPECT_EQ(count("analytics", "menu_btn_next_to_brush_teeth_click"), 0);
    runSeconds(0.6f);
    EXPECT_EQ(count("analytics", "menu_btn_next_to_brush_teeth_click"), 1);
    EXPECT_EQ(sceneChanges().back(), "ChooseBrushTeeth");
    runSeconds(1);
    EXPECT_EQ(count("analytics", "menu_btn_next_to_brush_teeth_click"), 1);
}

}  // namespace
