/*
 * Prepares pictures of known size for studio scenes, sends touches through the director's input
 * queue and finds the layer under test in the running scene. SetUp must run before a scene is
 * created, since placing and hit-testing depend on the sizes it writes. Every touch helper runs
 * one frame after queuing its event, so the scene has handled the touch when the helper returns.
 */
#pragma once

#include <string>

#include "core/director/Director.h"
#include "data/Constants.h"
#include "tests/support/StageTest.h"

// The stage fixture with the pictures and frames whose sizes the decoration
// scene and the photo studio hit-test and place, and a finger (id 0) that
// goes down, moves and lifts a frame at a time.
class StudioTest : public StageTest {
protected:
    // A derived fixture that overrides this has to call it first, as this one calls StageTest.
    void SetUp() override {
        StageTest::SetUp();
        // With sound off, the tests that count music lines in the trace would find none.
        Lib::enable_sound_bg = true;
        // A starting value only; a test may change it after SetUp, before it creates its scene.
        Lib::index_stage = 1;
        // These are registered as sprite frames by name, while the pictures below are written as
        // files under their path.
        for (const char* frame : {"back_button.png", "home_button.png", "pencil_paint_button.png", "decor_button.png",
                                  "decor_sticker_button.png", "share_button.png"})
            addFrame(frame, 100, 100);
        writePicture("images/cham.png", 2, 2);
        writePicture("images/anchor.png", 10, 10);
        writePicture("images/tool_color.png", 100, 200);
        writePicture("images/tool_sticker.png", 100, 200);
        writePicture("images/eraser.png", 80, 120);
        writePicture("images/table_choose_char.png", 750, 300);
        writePicture("images/bg_treatment_teeth.jpg", 750, 1334);
        writePicture("images/paint_teeth/button_left.png", 120, 120);
        writePicture("images/paint_teeth/button_right.png", 120, 120);
        writePicture("images/camera_button.png", 200, 200);
        writePicture("images/editsticker/pencil_button.png", 90, 90);
        writePicture("images/editsticker/eraser_button.png", 90, 90);
        writePicture("images/editsticker/bg.png", 110, 620);
        for (const char* edit : {"add", "reduce", "rotate_left", "rotate_right", "bin"})
            writePicture(std::string("images/editsticker/") + edit + "_button.png", 94, 94);
        writePicture("images/save_button.png", 150, 80);
        writePicture("images/popupteethsticker/close_popup_button.png", 80, 80);
        writePicture("images/brush.png", 8, 8);
        writePicture("images/mask.png", 8, 8);
        writePicture("images/stickerpaint/sticker1.png", 60, 60);
        writePicture("images/opacity_bg.png", 10, 10);
        // One picture for each tooth name in the list, so a tooth added there gets its file here
        // without a change.
        for (const std::string& tooth : LIST_TOOTH_NAME) writePicture("images/partchar/teethclean/" + tooth + ".png", 40, 50);
        writePicture("images/partchar/mouth.png", 400, 200);
    }

    // Id 0 is the default finger; another id plays a second finger, which the painting test uses
    // to show that it draws nothing.
    static void down(const engine::Vec2& at, int id = 0) {
        engine::Director::getInstance()->getInputQueue()->touchDown(id, at);
        runFrames(1);
    }
    static void moveTo(const engine::Vec2& at, int id = 0) {
        engine::Director::getInstance()->getInputQueue()->touchMove(id, at);
        runFrames(1);
    }
    static void up(const engine::Vec2& at, int id = 0) {
        engine::Director::getInstance()->getInputQueue()->touchUp(id, at);
        runFrames(1);
    }
    // Takes two frames, one for the press and one for the lift, so the scene sees them apart.
    static void tapWith0(const engine::Vec2& at) {
        down(at);
        up(at);
    }

    // The main layer of the running scene (through a transition too).
    template <class Layer>
    static Layer* runningLayer() {
        // Goes through the direct children and returns the first that casts to the wanted type.
        // With no running scene or no such child the result is null, so callers check it before
        // use.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        return nullptr;
    }
};
