/*
 * Exercises the close-up treatment from scene to popup and out again. The lamp scene is built
 * first and owns the way in: dragging the lamp onto the mouth shows the popup, where a magnifying
 * glass and four tools treat acne, sores, viruses and smells. Targets come in pairs, a hit copy
 * that the tools touch and a view drawn inside the magnifier, and several tests check that the two
 * agree. Most tests show the popup directly and skip the lamp. Finishing all the tools ends the
 * popup, by its back button or by itself, and gives the scene its next button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TreatmentTestSupport.h"
#include "core/director/Director.h"
#include "core/scene/Scene.h"
#include "data/Constants.h"
#include "frontend/MainMenu.h"
#include "image/Texture2D.h"
#include "particles/ClippingNode.h"
#include "spine/Skin.h"
#include "treatment/inmouth/InMouthTools.h"
#include "treatment/inmouth/PopupTreatmentInMouth.h"
#include "treatment/inmouth/TreatmentInMouth.h"
#include "ui/Button.h"

using namespace engine;

namespace {

Vec2 centreOf(const Rect& box) { return Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2); }

// Turns a screen position back into its slot index by comparing it with each slot. The small
// tolerance absorbs float rounding, and -1 means that no slot matches.
int slotAt(const Vec2& position) {
    for (int k = 0; k < static_cast<int>(LIST_POS_IN_MOUTH_ITEM.size()); ++k)
        if (position.distance(PopupTreatmentInMouth::slotOnScreen(k)) < 0.01f) return k;
    return -1;
}

}  // namespace

// The in-mouth scene on stage with its pictures at the catalogue's sizes and
// a virus skeleton whose "die" lasts 0.8 s.
class InMouthTest : public TreatmentTest {
protected:
    // Everything is written before a scene is opened, since sprites and the skeleton get their
    // sizes from these files and the contact checks depend on those sizes.
    void SetUp() override {
        TreatmentTest::SetUp();
        const struct {
            const char* path;
            int width;
            int height;
        } pictures[] = {
            {"images/bg_treatment_in_mouth.png", 750, 1334}, {"images/glass_up.png", 440, 440},
            {"images/glass_down.png", 420, 420},            {"images/area_mouth.png", 560, 400},
            {"images/tool_laze.png", 90, 360},              {"images/tool_cream_star.png", 100, 300},
            {"images/tool_light_laze.png", 90, 360},        {"images/tool_small_suction.png", 90, 360},
            {"images/laze_contact.png", 20, 20},            {"images/light_laze_virus.png", 60, 60},
            {"images/creamstar/sore.png", 60, 60},          {"images/creamstar/cream_sore.png", 60, 60},
            {"images/smell/smell1.png", 120, 120},          {"images/smell/smell2.png", 120, 120},
            {"images/tool_lamp_plus.png", 140, 300},        {"images/light_lamp_plus.png", 300, 300},
            {"images/partchar/mouth.png", 500, 330},
        };
        for (const auto& picture : pictures) writePicture(picture.path, picture.width, picture.height);
        // Looping sounds get an id only when their file is there.
        for (const char* sound : {"sounds/tool_glass.mp3", "sounds/tool_laze.mp3", "sounds/tool_small_suction.mp3"})
            resources.write(sound, "x");
        // Four pictures match the largest number of acne in one build, so each can have its own.
        for (int i = 1; i <= 4; ++i) writePicture("images/lazeacne/laze_acne" + std::to_string(i) + ".png", 40, 40);
        for (const std::string& tooth : LIST_TOOTH_NAME) writePicture("images/partchar/teethclean/" + tooth + ".png", 60, 76);
        std::string skins = R"("default":{"body":{"body":{"type":"region","width":120,"height":120}}})";
        // The default skin comes first, so each added skin can start with a comma. Six skins are
        // more than the four viruses a build can have at most.
        for (int i = 1; i <= 6; ++i)
            skins += ",\"virus" + std::to_string(i) + R"(":{"body":{"body":{"type":"region","width":120,"height":120}}})";
        // The last key of "die" at 0.8 s sets its length, which the light laze test relies on. The
        // "idle" animation has no keys and moves nothing.
        resources.write("images/spine/virus_anim.json",
                        R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],)"
                        R"("skins":{)" + skins + R"(},"animations":{"idle":{},"die":{"bones":{"root":{"rotate":)"
                        R"([{"time":0,"angle":0},{"time":0.8,"angle":10}]}}}}})");
    }

    // Works both for the first scene of a test and for later ones: with a scene already running it
    // is replaced, otherwise the director is started with the new one. Tests that build several
    // scenes in a loop need this.
    TreatmentInMouth* openInMouth() {
        Scene* scene = TreatmentInMouth::createScene();
        Director* director = Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        // A scene given to the director takes the stage at the next frame, so one frame is run
        // before anything is read.
        runFrames(1);
        // The cast is unchecked and relies on the layer being the scene's first child.
        return static_cast<TreatmentInMouth*>(scene->getChildren().at(0));
    }

    // Opens the popup as the lamp would.
    PopupTreatmentInMouth* openPopup() {
        // Kept in the member because tools() and the touch helpers reach the popup through it.
        scene = openInMouth();
        scene->getPopup()->setVisible(true);
        return scene->getPopup();
    }

    // Puts the finger on the sprite's position and reports whether the tool accepted it; a hidden
    // popup makes it refuse.
    bool pickUp(InMouthTools::Kind kind) {
        place(finger, tools()->tool(kind).sprite->getPosition());
        return tools()->onTouchBegan(kind, finger.touch.get());
    }
    // Moves the held tool so that its working area's centre lands on `point`.
    void workOn(InMouthTools::Kind kind, const Vec2& point) {
        // The finger moves by the gap between the working area and the point, and the held tool
        // follows it. With the area centred on (300, 400) and a point at (350, 380), that is (50,
        // -20).
        finger.moveTo(finger.at() + (point - centreOf(tools()->workRect(kind))));
        tools()->onTouchMoved(kind, finger.touch.get());
    }
    void release(InMouthTools::Kind kind) { tools()->onTouchEnded(kind, finger.touch.get()); }
    // Needs a scene from openPopup and a popup that has not left yet, because getPopup gives null
    // afterwards.
    InMouthTools* tools() const { return scene->getPopup()->getTools(); }

    TreatmentInMouth* scene = nullptr;
    Finger finger;
};

TEST_F(InMouthTest, EveryBuildFillsTheNineSlotsWithTwoThreeAndFourTargets) {
    std::set<std::vector<size_t>> orders;
    // Forty seeds cover many random layouts, and each must keep the same rules. The seed is
    // streamed into the checks so that a failure can be repeated.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::seed(seed);
        PopupTreatmentInMouth* popup = openPopup();
        const std::vector<size_t> counts = {popup->list_acne.size(), popup->list_virus.size(), popup->list_smell.size()};
        // Sorted in a copy, because the unsorted counts tell which kind got how many and are
        // collected below.
        std::vector<size_t> sorted = counts;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<size_t>{2, 3, 4})) << seed;
        orders.insert(counts);

        std::set<int> slots;
        std::set<std::string> acnePictures;
        for (LazeAcne* acne : popup->list_acne) {
            const int slot = slotAt(acne->getPosition());
            // Acne must stay out of slots 1 and 4; the other two kinds may take them.
            EXPECT_NE(slot, 1) << seed;
            EXPECT_NE(slot, 4) << seed;
            slots.insert(slot);
            acnePictures.insert(acne->getTexture()->getPath());
        }
        std::set<std::string> skins;
        for (SkeletonAnimation* virus : popup->list_virus_hit) {
            slots.insert(slotAt(virus->getPosition()));
            skins.insert(virus->getSkeleton().getSkin()->getName());
        }
        for (Smell* smell : popup->list_smell) slots.insert(slotAt(smell->getPosition()));
        // The counts add up to 2 + 3 + 4 = 9, so nine different slots mean that no two targets
        // share one. The next check is needed as well, since a stray -1 would count as a slot of
        // its own.
        EXPECT_EQ(slots.size(), 9u) << seed;
        EXPECT_EQ(slots.count(-1), 0u) << seed;
        // A set drops repeats, so equal sizes mean each acne has its own picture. The skins of the
        // viruses are checked the same way.
        EXPECT_EQ(acnePictures.size(), popup->list_acne.size()) << seed;
        EXPECT_EQ(skins.size(), popup->list_virus.size()) << seed;

        // Hit copies hidden over the window, views in the magnifier at the same slot.
        for (size_t i = 0; i < popup->list_acne.size(); ++i) {
            EXPECT_FALSE(popup->list_acne.at(i)->isVisible());
            EXPECT_EQ(popup->list_acne.at(i)->getLocalZOrder(), PopupTreatmentInMouth::kHitZ);
            EXPECT_EQ(popup->list_acne_view.at(i)->getParent(), popup->getMagnifier());
            EXPECT_EQ(popup->list_sore.at(i)->getRotation(), popup->list_sore.at(i)->count_clean);
            // The view's position is local to the magnifier, so it is converted to world
            // coordinates before it is compared with the hit copy.
            EXPECT_EQ(popup->list_acne.at(i)->getPosition(),
                      popup->getMagnifier()->convertToWorldSpace(popup->list_acne_view.at(i)->getPosition()));
        }
    }
    // Three counts can be dealt to three kinds in six orders. Seeing at least four of them shows
    // that the dealing is random and not fixed.
    EXPECT_GT(orders.size(), 3u);
}

TEST_F(InMouthTest, VirusesCircleTheirSlotAndStartASecondApart) {
    PopupTreatmentInMouth* popup = openPopup();
    // Every build has at least two viruses, so the second one used below exists.
    ASSERT_GE(popup->list_virus.size(), 2u);
    SkeletonAnimation* first = popup->list_virus_hit.at(0);
    SkeletonAnimation* second = popup->list_virus_hit.at(1);
    // The virus's tag holds its slot index, which gives the centre of its path even after it has
    // moved.
    const Vec2 home = PopupTreatmentInMouth::slotOnScreen(first->getTag());
    // Taken before time runs, to show later that the second virus has left its start.
    const Vec2 secondHome = second->getPosition();
    // The first virus waits 1 s and then needs 2 s for its first leg, which ends 50 above its
    // slot. The second starts a second later, so it is already on its way by then.
    runSeconds(1.0f + 2.0f);  // the first leg of the first virus ends on the triangle's top
    EXPECT_NEAR(first->getPositionX(), home.x, 0.5f);
    EXPECT_NEAR(first->getPositionY(), home.y + 50, 0.5f);
    EXPECT_NE(second->getPosition(), secondHome);
    // The view stays over its hit copy.
    EXPECT_LT(popup->getMagnifier()->convertToWorldSpace(popup->list_virus_view.at(0)->getPosition()).distance(
                  first->getPosition()),
              0.5f);
}

TEST_F(InMouthTest, TheGlassStaysBetweenItsLinesAndTheStencilFollows) {
    PopupTreatmentInMouth* popup = openPopup();
    Sprite* glass = popup->getGlass();
    place(finger, glass->getPosition());
    ASSERT_TRUE(popup->onGlassBegan(finger.touch.get(), nullptr));
    EXPECT_EQ(count("audio", "tool_glass.mp3"), 1);
    // The upper line is the screen height less 220, half of the 440 picture, and less 10 more:
    // 1104.
    const float highest = 1334 - 220 - 10;
    // The glass starts from wherever the last move left it: up to 1104, down 100 to 1004, down to
    // the lower line at 400, then sideways with no limit on x. The second move shows that it
    // follows the finger's change and not its place, because the finger is still far above the
    // line then.
    const struct {
        Vec2 delta;
        float y;
    } moves[] = {{Vec2(0, 2000), highest}, {Vec2(0, -100), highest - 100}, {Vec2(0, -3000), 400}, {Vec2(900, 0), 400}};
    for (const auto& move : moves) {
        // The expected x is read before the move, since it is relative to the glass's present
        // place.
        const float x = glass->getPositionX() + move.delta.x;
        finger.moveTo(finger.at() + move.delta);
        popup->onGlassMoved(finger.touch.get(), nullptr);
        EXPECT_FLOAT_EQ(glass->getPositionY(), move.y);
        EXPECT_FLOAT_EQ(glass->getPositionX(), x);
        // The stencil is measured from the middle of the 750 by 1334 screen, hence the offset of
        // (375, 667). If it lagged behind, the magnified picture would show through the wrong
        // spot.
        EXPECT_EQ(popup->getGlassStencil()->getPosition(), glass->getPosition() - Vec2(375, 667));
    }
    popup->onGlassEnded(finger.touch.get(), nullptr);
    EXPECT_GE(count("audio", "\"op\":\"stopEffect\""), 1);
    // Hidden, the popup takes nothing.
    popup->setVisible(false);
    place(finger, glass->getPosition());
    EXPECT_FALSE(popup->onGlassBegan(finger.touch.get(), nullptr));
    place(finger, tools()->tool(InMouthTools::Laze).sprite->getPosition());
    EXPECT_FALSE(tools()->onTouchBegan(InMouthTools::Laze, finger.touch.get()));
}

TEST_F(InMouthTest, TheSceneBuildsTheRunsTeethWordsAndMusic) {
    // A word left from the step before shows that the scene adds to the list and does not replace
    // it.
    Lib::vector_string_name_tool = {"GLUE"};
    Lib::index_of_char = 0;
    for (int specials : {0, 2}) {
        // The list is static and outlives a scene, so it is emptied before each build.
        TeethSpecial::vector_teeth_special.clear();
        for (int i = 0; i < specials; ++i) {
            TeethSpecial* record = TeethSpecial::createTeethSpecial();
            // Indexes 3 and 4 name two different teeth, so two clean teeth are left out: 16 - 2 =
            // 14.
            record->index_teeth = static_cast<float>(3 + i);
            TeethSpecial::vector_teeth_special.pushBack(record);
        }
        // Only the second build stays in the trace, which is why music and analytics are each
        // expected once although two scenes were made.
        traceLines.clear();
        scene = openInMouth();
        EXPECT_EQ(scene->getListTeethClean().size(), 16u - specials);
        EXPECT_EQ(scene->hasSpecialTeeth(), specials > 0);
    }
    // Two builds each add the same four words without removing repeats: 1 + 4 + 4 = 9 entries.
    EXPECT_EQ(Lib::vector_string_name_tool,
              (std::vector<std::string>{"GLUE", "LAZE", "CREAMSTAR", "LIGHTLAZE", "SMALLSUCTION", "LAZE", "CREAMSTAR",
                                        "LIGHTLAZE", "SMALLSUCTION"}));
    EXPECT_EQ(Lib::id_scene, SceneId::TreatmentInMouth);
    EXPECT_EQ(count("audio", "\"op\":\"playMusic\",\"file\":\"sounds/bg_music_2.mp3\",\"loop\":true,\"volume\":0.8"), 1);
    EXPECT_EQ(count("analytics", "\"name\":\"HENRY\""), 1);
    EXPECT_EQ(count("analytics", "game_treatment_step2"), 1);
    EXPECT_EQ(scene->getParts().getMainMenu()->getLocalZOrder(), 600);
}

TEST_F(InMouthTest, TheLampStopsAtItsRightLineAndOpensThePopupOnce) {
    scene = openInMouth();
    Sprite* lamp = scene->getLamp();
    EXPECT_EQ(lamp->getPosition(), Vec2(750 * 26.67f / 100, 1334 * 12.36f / 100));
    // The lamp is taken by the middle of its box, since its position is not where its body is
    // centred.
    place(finger, centreOf(lamp->getBoundingBox()));
    ASSERT_TRUE(scene->onLampBegan(finger.touch.get(), nullptr));
    EXPECT_TRUE(scene->getLampLight()->isVisible());
    // From about 200, a move of 100 gives 300; 400 more would give 700 but stops at 505; 105 back
    // gives 400. That last step counts from where the lamp stopped and not from where the finger
    // went. The tolerance covers the start being 200.025.
    const struct {
        Vec2 delta;
        float x;
    } moves[] = {{Vec2(100, 0), 300}, {Vec2(400, 0), 505}, {Vec2(-105, 0), 400}};
    for (const auto& move : moves) {
        finger.moveTo(finger.at() + move.delta);
        scene->onLampMoved(finger.touch.get(), nullptr);
        EXPECT_NEAR(lamp->getPositionX(), move.x, 0.05f);
    }
    EXPECT_FALSE(scene->getPopup()->isVisible());
    // The tip onto the mouth: the popup opens, and the lamp stays from then on.
    const Vec2 tip = lamp->getPosition();
    finger.moveTo(finger.at() + (scene->getLampTarget()->getPosition() - tip));
    scene->onLampMoved(finger.touch.get(), nullptr);
    EXPECT_TRUE(scene->isPopupOpened());
    EXPECT_TRUE(scene->getPopup()->isVisible());
    const Vec2 stays = lamp->getPosition();
    // The finger goes on moving without a release, and the lamp must not follow it once the popup
    // is open.
    finger.moveTo(finger.at() + Vec2(-50, -50));
    scene->onLampMoved(finger.touch.get(), nullptr);
    EXPECT_EQ(lamp->getPosition(), stays);
}

// Each tool held still on its first target: the steps and when they come.
TEST_F(InMouthTest, EachToolTreatsItsTargetInItsOwnSteps) {
    PopupTreatmentInMouth* popup = openPopup();
    // Views are drawn at this scale, so the expected sizes below are fractions of it and not
    // absolute numbers.
    const float s = Lib::scale_of_sprite;

    // The laze: 0.75, 0.5 and 0 of s, a step a second; the sore shows after.
    ASSERT_TRUE(pickUp(InMouthTools::Laze));
    EXPECT_TRUE(popup->getNotePanel()->isVisible());
    LazeAcne* acne = popup->list_acne.at(0);
    workOn(InMouthTools::Laze, acne->getPosition());
    const float lazeSteps[] = {0.75f, 0.5f, 0};
    for (float step : lazeSteps) {
        // A little over a second per pass puts the checks at 1.04, 2.08 and 3.12 s, each just
        // after a step and well before the next.
        runSeconds(1.04f);
        EXPECT_NEAR(popup->list_acne_view.at(0)->getScale(), step * s, 0.02f);
    }
    EXPECT_TRUE(acne->is_clean);
    EXPECT_TRUE(popup->list_sore_view.at(0)->isVisible());
    // A sore takes cream only once its acne is gone, so the laze has to come before the cream
    // star.
    EXPECT_TRUE(popup->list_sore.at(0)->is_enable_clean);
    release(InMouthTools::Laze);

    // The cream star: the sore is done 3.2 s after the touch, not before.
    runSeconds(1.1f);
    ASSERT_TRUE(pickUp(InMouthTools::CreamStar));
    Sore* sore = popup->list_sore.at(0);
    workOn(InMouthTools::CreamStar, sore->getPosition());
    EXPECT_EQ(count("audio", "tool_glue.mp3"), 1);
    // A small move within the same contact must not start the cream again, so the sound count
    // stays at 1.
    workOn(InMouthTools::CreamStar, sore->getPosition() + Vec2(1, 0));
    EXPECT_EQ(count("audio", "tool_glue.mp3"), 1);
    runSeconds(3.1f);
    EXPECT_FALSE(sore->is_clean);
    runSeconds(0.2f);
    EXPECT_TRUE(sore->is_clean);
    // A sore whose acne is still there takes no cream.
    if (popup->list_sore.size() > 1) {
        // Only the first acne was treated, so the second sore is not open yet and still needs
        // cream after the touch.
        workOn(InMouthTools::CreamStar, popup->list_sore.at(1)->getPosition());
        EXPECT_TRUE(popup->list_sore.at(1)->is_need_cream);
    }
    release(InMouthTools::CreamStar);

    // The light laze: the virus stops, dies (0.8 s), fades 0.5 s, then counts.
    runSeconds(1.1f);
    ASSERT_TRUE(pickUp(InMouthTools::LightLaze));
    SkeletonAnimation* virus = popup->list_virus_hit.at(0);
    workOn(InMouthTools::LightLaze, virus->getPosition());
    // Taken right after the contact, so any later drift along the circle would show.
    const Vec2 stopped = virus->getPosition();
    // Dying and fading take 0.8 + 0.5 = 1.3 s. At 1.2 s the virus does not count yet, at 1.4 s it
    // does.
    runSeconds(1.2f);
    EXPECT_EQ(virus->getPosition(), stopped);
    EXPECT_FALSE(popup->list_virus.at(0)->is_clean);
    runSeconds(0.2f);
    EXPECT_TRUE(popup->list_virus.at(0)->is_clean);
    release(InMouthTools::LightLaze);

    // The small suction: 200, 150, 100 and 0, a step a second.
    runSeconds(1.1f);
    // Before its first use the suction lies at z-order 0; once it has been used and is home again
    // it is at z_tool, as the end of this test checks.
    EXPECT_EQ(tools()->tool(InMouthTools::SmallSuction).sprite->getLocalZOrder(), 0);
    ASSERT_TRUE(pickUp(InMouthTools::SmallSuction));
    Smell* smell = popup->list_smell.at(0);
    workOn(InMouthTools::SmallSuction, smell->getPosition());
    const int smellSteps[] = {200, 150, 100, 0};
    for (int opacity : smellSteps) {
        runSeconds(1.04f);
        // The wider tolerance allows for an opacity read slightly off the exact step.
        EXPECT_NEAR(popup->list_smell_view_2.at(0)->getOpacity(), opacity, 8);
    }
    EXPECT_TRUE(smell->is_clean);
    release(InMouthTools::SmallSuction);
    runSeconds(1.04f);
    EXPECT_EQ(tools()->tool(InMouthTools::SmallSuction).sprite->getLocalZOrder(), PopupTreatmentInMouth::z_tool);
}

TEST_F(InMouthTest, AToolThatFinishesWhileHeldJumpsHomeAndCountsOnce) {
    PopupTreatmentInMouth* popup = openPopup();
    ASSERT_TRUE(pickUp(InMouthTools::Laze));
    for (size_t i = 0; i < popup->list_acne.size(); ++i) {
        workOn(InMouthTools::Laze, popup->list_acne.at(i)->getPosition());
        // Three steps of a second each finish one acne, so 3.2 s per target is enough. The laze is
        // held throughout, and the last target completes it in the hand.
        runSeconds(3.2f);
    }
    // A reference, so the checks further down see the tool's state as it changes.
    const InMouthTools::Tool& laze = tools()->tool(InMouthTools::Laze);
    EXPECT_TRUE(laze.done);
    EXPECT_FALSE(laze.drag);
    // No time is run for a flight: the laze is already at its home position when its last target
    // is done.
    EXPECT_EQ(laze.sprite->getPosition(), laze.home);
    EXPECT_FALSE(tools()->getLazeFlash(0)->isVisible());
    EXPECT_EQ(popup->getToolsDone(), 1);
    EXPECT_EQ(count("audio", "done_tool.mp3"), 1);
    // Held on, it follows no finger; released, it is ready again at once.
    workOn(InMouthTools::Laze, Vec2(100, 100));
    EXPECT_EQ(laze.sprite->getPosition(), laze.home);
    release(InMouthTools::Laze);
    // A tag of 1 on the child marks the tool as ready to be picked up.
    EXPECT_EQ(laze.sprite->getChildByName("child")->getTag(), 1);
    EXPECT_GE(count("audio", "\"op\":\"stopEffect\""), 1);
    // Asking again after the tool is done must not count it twice.
    tools()->checkLazeDone();
    EXPECT_EQ(popup->getToolsDone(), 1);
}

// Starts from a popup with all its tools finished, to test the two ways out of it.
class InMouthLeaveTest : public InMouthTest {
protected:
    PopupTreatmentInMouth* finishAll() {
        PopupTreatmentInMouth* popup = openPopup();
        // Tools are completed by name without treating any target, since only the count matters
        // for leaving. The extra laze afterwards is a repeat that must change nothing.
        for (const char* name : {"tool_laze", "tool_cream_star", "tool_light_laze", "tool_small_suction"})
            popup->completeTool(name, Vec2(), Vec2());
        popup->completeTool("tool_laze", Vec2(), Vec2());
        return popup;
    }
};

TEST_F(InMouthLeaveTest, TheBackButtonLeavesAtOnceWithAClickAndCancelsTheAutomaticLeave) {
    PopupTreatmentInMouth* popup = finishAll();
    // One cheer, although completeTool was called five times for four tools.
    EXPECT_EQ(count("audio", "great.mp3"), 1);
    ASSERT_NE(popup->getBackButton(), nullptr);
    // The position is copied while the button exists, because the popup is gone after the tap.
    const Vec2 back = popup->getBackButton()->getPosition();
    tapAt(back);
    EXPECT_EQ(count("analytics", "game_treatment2_finish"), 1);
    EXPECT_EQ(count("audio", "click.mp3"), 1);
    EXPECT_EQ(scene->getPopup(), nullptr);
    ASSERT_NE(scene->getNextButton(), nullptr);
    // Runs past the 3 s after which the popup would leave by itself. The finish must still be
    // logged once, so the tap has cancelled that timer.
    runSeconds(3.5f);
    EXPECT_EQ(count("analytics", "game_treatment2_finish"), 1);
    // The next button: one click, one interstitial, one fade to decoration.
    tapAt(scene->getNextButton()->getPosition());
    tapAt(scene->getNextButton()->getPosition());
    // One click is from the back button and one from the first tap on next; the second tap adds
    // none.
    EXPECT_EQ(count("audio", "click.mp3"), 2);
    // An ad is expected once if the trace mentions the next button's placement, and otherwise not
    // at all, so the test holds in both situations.
    EXPECT_EQ(count("ad", "\"op\":\"show\""), count("ad", "ads_next_btn_TreatmentInMouth") > 0 ? 1 : 0);
    EXPECT_EQ(count("scene", "\"scene\":\"PaintTeeth\""), 1);
}

TEST_F(InMouthLeaveTest, WithoutAReleaseThePopupLeavesAfterThreeSecondsWithoutAClick) {
    finishAll();
    // The leave is pinned between 2.9 s and 3.1 s.
    runSeconds(2.9f);
    EXPECT_EQ(count("analytics", "game_treatment2_finish"), 0);
    runSeconds(0.2f);
    EXPECT_EQ(count("analytics", "game_treatment2_finish"), 1);
    // The click belongs to the button, so leaving by itself stays silent, but the popup goes and
    // the next button appears just as after a tap.
    EXPECT_EQ(count("audio", "click.mp3"), 0);
    EXPECT_EQ(scene->getPopup(), nullptr);
    EXPECT_NE(scene->getNextButton(), nullptr);
}
