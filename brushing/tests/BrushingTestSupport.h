/*
 * Prepares what the brushing scenes load and gives their tests a few ways to drive them. SetUp
 * fills in the chosen paste and brush and creates frames and pictures under the names the scenes
 * ask for, so a test can start a scene straight after it. running then fetches that scene's layer,
 * and press, moveTo, slide and lift act on it as one finger, each queued touch followed by one
 * frame.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/director/Director.h"
#include "core/scene/Scene.h"
#include "plugins/AdsPlugin.h"
#include "tests/support/StageTest.h"

// The stage fixture plus the ads plug-in set up, a run's toothpaste and
// brush, and the frames and pictures of the brushing scenes at their
// catalogue sizes (the drags and drops test their boxes).
class BrushingTest : public StageTest {
protected:
    // A derived fixture that overrides this has to call it before it starts a scene, or the
    // pictures and choices will not be there.
    void SetUp() override {
        StageTest::SetUp();
        engine::AdsPlugin::init();
        MivoAds::getInstance()->initAds();
        // Both names also become parts of picture paths, so each should be one of the names in the
        // lists written below.
        Lib::string_for_toothpaste = "toothpaste_blue";
        Lib::string_for_brush_teeth = "brush1";
        // Each entry is a frame name with its width and height in pixels; a changed size also
        // changes the box that drags and drops are tested against.
        const std::vector<std::pair<const char*, std::pair<int, int>>> frames = {
            {"back_button.png", {100, 100}},      {"guide.png", {120, 120}},
            {"video_unlock_button.png", {60, 60}}, {"lid_toothpaste.png", {60, 40}},
            {"toothpaste_shadow.png", {150, 50}},  {"prev_toothpaste_button.png", {90, 120}},
            {"next_toothpaste_button.png", {90, 120}}, {"blender_button.png", {120, 120}},
            {"blender_button_click.png", {120, 120}}, {"blender_hinge.png", {80, 40}},
            {"blender_lid.png", {240, 80}},       {"null_item_water.png", {110, 110}},
            {"water_done.png", {200, 220}},       {"home_button.png", {100, 100}},
        };
        for (const auto& frame : frames) addFrame(frame.first, frame.second.first, frame.second.second);
        for (const std::string& item : LIST_TOOTHPASTE_FLAVOUR) addFrame(item + ".png", 110, 110);
        for (const std::string& item : LIST_WATER_COLOR) addFrame(item + ".png", 110, 110);
        for (const char* colour : {"blue", "red", "violet"}) {
            addFrame(std::string("bottle_") + colour + ".png", 100, 200);
            addFrame(std::string("bottle_droplet_") + colour + ".png", 30, 40);
            addFrame(std::string("water_") + colour + ".png", 200, 220);
        }
        for (const std::string& brush : LIST_BRUSH) writePicture("images/brushteeths/" + brush + ".png", 191, 700);
        // Each paste gets a full and an empty small tube, a full big tube and the cream that lies
        // on the brush.
        for (const std::string& paste : LIST_TOOTHPASTE) {
            writePicture("images/toothpaste/smalltoothpaste/" + paste + "_full.png", 120, 260);
            writePicture("images/toothpaste/smalltoothpaste/" + paste + "_null.png", 120, 260);
            writePicture("images/toothpaste/bigtoothpaste/" + paste + "_full.png", 188, 430);
            writePicture("images/toothpaste/creamtoothpaste/cream_" + paste + ".png", 160, 60);
        }
        writePicture("images/blender_body.png", 260, 360);
        writePicture("images/blender_body_opacity.png", 260, 360);
        writePicture("images/white_target.png", 80, 80);
        writePicture("images/cham.png", 1, 1);
        writePicture("images/table_choose_toothpaste.png", 750, 330);
        writePicture("images/table_choose_brush_teeth.png", 750, 330);
        writePicture("images/bg_child_table.png", 750, 400);
    }

    // The main layer of the running scene, as the scene's class.
    template <typename T>
    static T* running() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Gives null when no scene runs, when the scene has no children, or when its first child
        // is not a T, so callers should check the result before using it.
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().at(0));
    }

    static void press(const engine::Vec2& at) {
        // Finger 1 throughout, so a press has to come before moveTo or slide, and a lift ends the
        // touch.
        engine::Director::getInstance()->getInputQueue()->touchDown(1, at);
        runFrames(1);
    }
    static void moveTo(const engine::Vec2& at) {
        engine::Director::getInstance()->getInputQueue()->touchMove(1, at);
        runFrames(1);
    }
    static void lift(const engine::Vec2& at) {
        engine::Director::getInstance()->getInputQueue()->touchUp(1, at);
        runFrames(1);
    }
    // Moves the held finger to `to` in steps of at most `step` px; returns `to`.
    static engine::Vec2 slide(engine::Vec2 from, const engine::Vec2& to, float step = 20) {
        // Direction and distance are worked out again at each step, and the last stretch is one
        // exact move: 45 px takes moves of 20, 20 and 5. step has to be above zero or the loop
        // would not end.
        while (from.distance(to) > step) {
            from = from + (to - from) * (step / from.distance(to));
            moveTo(from);
        }
        moveTo(to);
        return to;
    }
    // Zero is taken relative to the anchor, so this is the world position of the node's anchor
    // point, ready to pass to press or slide.
    static engine::Vec2 worldOf(const engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2::ZERO); }
};
