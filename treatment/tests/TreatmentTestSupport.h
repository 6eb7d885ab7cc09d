#pragma once

#include <string>

#include "tests/support/StageTest.h"
#include "base/Random.h"
#include "core/events/Touch.h"
#include "core/scene/Sprite.h"
#include "hostapi/Settings.h"
#include "pieces/TeethSpecial.h"
#include "treatment/TreatmentTeeth.h"
#include "treatment/TreatmentTool.h"

// The stage fixture plus the treatment scene's pictures at the sizes of the
// resource catalogue (so boxes and hits are as in the game), a seeded draw,
// and helpers to open the scene with scripted kinds and to drive a tool's
// touch phases.
class TreatmentTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // As character selection leaves them.
        Lib::id_tool = -1;
        Lib::is_validate = true;
        TeethSpecial::vector_teeth_special.clear();
        engine::Random::seed(7);
        writeTreatmentPictures();
    }

    void writeTreatmentPictures() {
        struct Picture {
            const char* path;
            int width;
            int height;
        };
        const Picture pictures[] = {
            {"images/cham.png", 1, 1},
            {"images/anchor.png", 40, 40},
            {"images/opacity_bg.png", 64, 64},
            {"images/table_treatment_teeth.png", 750, 330},
            {"images/partchar/mouth.png", 500, 330},
            {"images/tool_dentalbrush.png", 80, 300},
            {"images/tool_hook.png", 70, 300},
            {"images/tool_glue.png", 100, 300},
            {"images/tool_gluered.png", 100, 300},
            {"images/tool_tissue_box.png", 200, 160},
            {"images/tool_tweezers_idle.png", 70, 300},
            {"images/tool_needle_xilanh.png", 70, 300},
            {"images/tool_saw.png", 120, 240},
            {"images/tool_dryer.png", 140, 300},
            {"images/tool_deflator.png", 120, 768},
            {"images/tool_vaacum.png", 140, 360},
            {"images/tool_sprayer.png", 160, 320},
            {"images/tool_dentalsuction.png", 120, 640},
            {"images/lock1.png", 60, 70},
            {"images/lock2.png", 60, 70},
            {"images/button_blue.png", 220, 100},
            {"images/popupteethsticker/close_popup_button.png", 90, 90},
            {"images/bg_outgame.png", 660, 640},
            {"images/lamp.png", 200, 120},
            {"images/light_of_lamp.png", 300, 400},
            {"images/button_light_on.png", 120, 120},
            {"images/button_light_off.png", 120, 120},
        };
        for (const Picture& picture : pictures) writePicture(picture.path, picture.width, picture.height);
        for (int i = 1; i <= 8; ++i) writePicture("images/dirty/d" + std::to_string(i) + ".png", 40, 36);
        addFrame("note_tool.png", 260, 460);
        addFrame("note_guide.png", 300, 230);
        addFrame("tick_dot.png", 30, 30);
        addFrame("tick_icon.png", 50, 50);
        addFrame("star.png", 60, 60);
        addFrame("back_button.png", 100, 100);
        addFrame("home_button.png", 100, 100);
        addFrame("icon_play_mini_games.png", 110, 110);
        resources.write("sounds/bg_music_2.mp3", "x");
    }

    // The scene on stage with the kinds a script would name ("" draws them).
    TreatmentTeeth* openTreatment(const std::string& kinds = "") {
        if (!kinds.empty()) engine::Settings::set("treatment.kinds", kinds);
        engine::Scene* scene = TreatmentTeeth::createScene();
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        runFrames(1);
        return static_cast<TreatmentTeeth*>(scene->getChildren().at(0));
    }

    // A touch of one finger that the test hands to a tool's phases itself.
    struct Finger {
        engine::RefPtr<engine::Touch> touch;
        engine::Vec2 at() const { return touch->getLocation(); }
        void moveTo(const engine::Vec2& point) { touch->moveTo(point); }
    };
    static void place(Finger& finger, const engine::Vec2& point) { finger.touch = engine::Touch::create(0, point); }
    static bool pickUp(TreatmentTool* tool, Finger& finger) {
        place(finger, tool->getSprite()->getPosition());
        return tool->onTouchBegan(finger.touch.get(), nullptr);
    }
    // Moves the tool so that its tip's centre lands on `point`.
    static void moveTipTo(TreatmentTool* tool, Finger& finger, const engine::Vec2& point) {
        const engine::Rect tip = tool->tipRect();
        const engine::Vec2 centre(tip.origin.x + tip.size.width / 2, tip.origin.y + tip.size.height / 2);
        finger.moveTo(finger.at() + (point - centre));
        tool->onTouchMoved(finger.touch.get(), nullptr);
    }
    static void release(TreatmentTool* tool, Finger& finger) { tool->onTouchEnded(finger.touch.get(), nullptr); }
};
