/*
 * Drives the ChooseBrushTeeth scene with simulated fingers and stepped time, then compares its
 * getters, the Lib globals, stored flags and counted host messages. Globals and stored keys that
 * shape the opening are set before open(). Press, slide and lift have to come in that order, and
 * the finger position is carried along because each slide starts where the previous one ended.
 * Timed effects are checked shortly before and after they are due.
 */
#include "brushing/ChooseBrushTeeth.h"

#include "BrushingTestSupport.h"
#include "core/scene/Sprite.h"
#include "frontend/PopupNetWork.h"
#include "hostapi/StateRegistry.h"
#include "pieces/OverwriteRenderTexture.h"
#include "platform/UserDefault.h"
#include "stage/VideoUnlock.h"
#include "ui/Button.h"
#include "ui/ListView.h"

using namespace engine;

namespace {

class ChooseBrushTeethTest : public BrushingTest {
protected:
    // The first scene starts the director, a later one replaces the running scene. The two frames
    // have to pass before the lookup, so that the new scene is the one running.
    ChooseBrushTeeth* open() {
        Director* director = Director::getInstance();
        Scene* scene = ChooseBrushTeeth::createScene();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        runFrames(2);
        return running<ChooseBrushTeeth>();
    }
    // The nozzle sits 186 px left of the turned tube's centre.
    static Vec2 fingerForNozzleAt(const Vec2& nozzle) { return nozzle + Vec2(186, 0); }
};

// The unlock flag is stored under the brush name plus "_brushteeth". A button counts as free at
// index 0 to 2 or when named brush7, so the check holds wherever brush7 stands in the list.
TEST_F(ChooseBrushTeethTest, TheFirstThreeBrushesAreFreeAndAnUnlockedBrushIsFreeAnywhere) {
    UserDefault::getInstance()->setBoolForKey("brush7_brushteeth", true);
    ChooseBrushTeeth* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Lib::id_scene, SceneId::ChooseBrushTeeth);
    EXPECT_EQ(count("screen", "ChooseBrushTeeth_scene"), 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"game_brush_step_1_start", "game_brush_step2"}));
    EXPECT_EQ(count("audio", R"("op":"playMusic","file":"sounds/bg_music_1.mp3","loop":true,"volume":0.8)"), 1);
    const auto& buttons = scene->getListButtons();
    ASSERT_EQ(buttons.size(), 10u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const bool free = i < 3 || buttons.at(i)->getName() == "brush7";
        EXPECT_EQ(VideoUnlock::isLocked(buttons.at(i)), !free) << i << " " << buttons.at(i)->getName();
        EXPECT_FLOAT_EQ(buttons.at(i)->getScale(), static_cast<float>(ChooseBrushTeeth::kItemScale));
    }
    EXPECT_EQ(scene->getChosenBrush()->getName(), scene->getBrushNames().front());
}

// The centre follows the list while the finger still drags it, not only
// once the drag or a scroll has ended.
TEST_F(ChooseBrushTeethTest, TheCentreFollowsTheListAsItsContainerMoves) {
    ChooseBrushTeeth* scene = open();
    runSeconds(2);
    ListView* list = scene->getBrushList();
    const int before = scene->getCentreIndex();
    const Vec2 start = worldOf(list) + Vec2(0, 150);
    press(start);
    // The finger stays down until the checks are over. The comparison with the old index proves
    // that the list moved; without it, an unmoved list would pass too.
    const Vec2 held = slide(start, start - Vec2(300, 0));
    Widget* centre = list->getCenterItemInCurrentView();
    ASSERT_NE(centre, nullptr);
    EXPECT_NE(centre->getTag(), before);
    EXPECT_EQ(scene->getCentreIndex(), centre->getTag());
    lift(held);
}

// Special kind 2 with "brush9" is what AlbumChallenge::forItem yields for the key BRUSH9. The size
// stays 10, so the challenge brush moves to the front and does not become an extra entry.
TEST_F(ChooseBrushTeethTest, AChallengeBrushComesFirstFreeWithItsPulsingHandAndNothingHops) {
    Lib::is_achivement = true;
    Lib::kind_of_special = 2;
    Lib::string_compare_brush = "brush9";
    ChooseBrushTeeth* scene = open();
    EXPECT_EQ(scene->getBrushNames().front(), "brush9");
    EXPECT_EQ(scene->getBrushNames().size(), 10u);
    ASSERT_NE(scene->getChallengeGuide(), nullptr);
    EXPECT_EQ(scene->getChallengeGuide()->getParent(), scene->getListButtons().at(0));
    runSeconds(2);
    // An endless hop would still be running after two seconds, so a count of zero rules it out.
    for (Button* button : scene->getListButtons()) EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

TEST_F(ChooseBrushTeethTest, ALockedTapOfflineShowsTheNoNetworkPopupAndKeepsTheBrush) {
    HostState::setOnline(false);
    ChooseBrushTeeth* scene = open();
    runSeconds(0.5f);
    const std::string before = scene->getChosenBrush()->getName();
    // Index 3 is the first position past the three free brushes.
    Button* locked = scene->getListButtons().at(3);
    tapAt(worldOf(locked));
    EXPECT_EQ(count("audio", "touch_on_tool"), 1);
    EXPECT_EQ(scene->getChosenBrush()->getName(), before);
    Node* popup = nullptr;
    for (Node* child : scene->getChildren())
        if (dynamic_cast<PopupNetWork*>(child)) popup = child;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());

    // A payout for it while the scene runs unlocks it in the next frame.
    Lib::set_un_lock = true;
    runFrames(1);
    EXPECT_FALSE(Lib::set_un_lock);
    EXPECT_FALSE(VideoUnlock::isLocked(locked));
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(locked->getName() + "_brushteeth", false));
    EXPECT_EQ(scene->getChosenBrush()->getName(), before);
}

TEST_F(ChooseBrushTeethTest, WipingTheShadowWithTheNozzleFinishesThePasteAndLeadsToBrushing) {
    ChooseBrushTeeth* scene = open();
    OverwriteRenderTexture* mask = scene->getPasteMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(scene->myIsDataClear(mask));  // the shadow is drawn
    Sprite* tube = scene->getTube();
    Vec2 finger = tube->getPosition();
    press(finger);
    // The 186 px offset in fingerForNozzleAt holds for the turned tube, so the slides below depend
    // on this rotation.
    EXPECT_EQ(tube->getRotation(), -90);
    EXPECT_EQ(scene->getFingerGuide(), nullptr);

    // Six stamps of the 60 x 40 nozzle cover the 150 x 50 shadow in the 160 x 60 mask.
    const Vec2 origin = scene->getCream()->getPosition() - Vec2(80, 30);
    // In mask coordinates the shadow spans x 5 to 155 and y 5 to 55. Stamps centred at x 35, 85
    // and 125 cover 5 to 65, 55 to 115 and 95 to 155; the rows at y 25 and 35 cover 5 to 45 and 15
    // to 55.
    for (const Vec2& local : {Vec2(35, 25), Vec2(85, 25), Vec2(125, 25), Vec2(125, 35), Vec2(85, 35), Vec2(35, 35)}) {
        finger = slide(finger, fingerForNozzleAt(origin + local), 15);
        EXPECT_FALSE(scene->isPasteDone());
    }
    // After the sixth stamp the paste still counts as unfinished; one more pixel of movement is
    // needed before the cleared mask is noticed.
    finger = slide(finger, finger + Vec2(1, 0));
    ASSERT_TRUE(scene->isPasteDone());
    EXPECT_EQ(Lib::string_for_brush_teeth, scene->getChosenBrush()->getName());
    EXPECT_NE(engine::StateRegistry::toJson().find(R"("ChooseBrushTeeth::chosen_brush":")" + scene->getChosenBrush()->getName() +
                                                   R"(","ChooseBrushTeeth::paste_done":true)"),
              std::string::npos);
    EXPECT_FALSE(scene->getBrushList()->isTouchEnabled());
    EXPECT_EQ(tube->getRotation(), 0);
    lift(finger);

    // Home in 0.5 s, then the celebration's 3 s.
    runSeconds(3.4f);
    // The event is due at 0.5 + 3 = 3.5 s, so there is none at 3.4 s and one at 3.6 s.
    EXPECT_EQ(count("analytics", "game_brush_step_2_Brush"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count("analytics", "game_brush_step_2_Brush"), 1);
    runSeconds(1);
    EXPECT_EQ(sceneChanges().back(), "BrushTeeth");
}

TEST_F(ChooseBrushTeethTest, ReleasingWithAtMostTwoPercentLeftFinishesThoughTheStrictTestFailed) {
    ChooseBrushTeeth* scene = open();
    Sprite* tube = scene->getTube();
    Vec2 finger = tube->getPosition();
    press(finger);
    // Covers all but a strip of the shadow thinner than 2 % of the mask.
    const Vec2 origin = scene->getCream()->getPosition() - Vec2(80, 30);
    // The upper row sits at y 34, not 35, and so reaches only y 54. What remains is 150 x 1 of the
    // 160 x 60 pixels, about 1.6 %.
    for (const Vec2& local : {Vec2(35, 25), Vec2(85, 25), Vec2(125, 25), Vec2(125, 34), Vec2(85, 34), Vec2(35, 34)})
        finger = slide(finger, fingerForNozzleAt(origin + local), 15);
    finger = slide(finger, finger + Vec2(1, 0));
    EXPECT_FALSE(scene->isPasteDone());
    lift(finger);
    EXPECT_TRUE(scene->isPasteDone());
}

TEST_F(ChooseBrushTeethTest, TheTubeStaysBetweenTheFloorAboveTheListAndTheBackButton) {
    ChooseBrushTeeth* scene = open();
    Sprite* tube = scene->getTube();
    Vec2 finger = tube->getPosition();
    press(finger);
    finger = slide(finger, Vec2(finger.x, 100), 30);
    finger = slide(finger, finger + Vec2(0, -60), 30);
    // This is 50 + 182.5 + 50 = 282.5, so with the allowance of 31 px the tube passes from y 251.5
    // up, although the finger goes down to y 40.
    const float floor = 50 + 365.0f / 2 + 50;
    EXPECT_GE(tube->getPositionY(), floor - 31);
    lift(finger);
}

TEST_F(ChooseBrushTeethTest, TheBackButtonFadesToTheToothpasteScene) {
    ChooseBrushTeeth* scene = open();
    tapAt(worldOf(scene->getBackButton()));
    EXPECT_EQ(count("analytics", "btn_back_ChooseBrushTeeth"), 1);
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 1);
    runSeconds(1);
    EXPECT_EQ(sceneChanges().back(), "ChooseToothpaste");
}

}  // namespace
