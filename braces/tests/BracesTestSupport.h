/*
 * Gives the braces tests a fresh start and a finger. SetUp resets the engine and the static Lib
 * values and writes the pictures, so a test sets its own values after it and before runScene.
 * down, move and up queue one touch event and then run a frame, so the result can be checked right
 * after the call. The counting helpers look through the recorded trace instead of the scene.
 */
#pragma once

#include <string>

#include "../../stage/tests/StageFrameTestSupport.h"
#include "core/director/TransitionScene.h"
#include "core/events/EventDispatcher.h"
#include "render/CpuRenderer.h"
#include "services/AudioManager2.h"

// The stage fixture plus the braces pictures whose sizes the scenes read
// (as the resource catalogue has them), a renderer so that render textures
// are drawn, and helpers to run a braces scene and touch it.
class BracesTest : public StageFrameTest {
protected:
    void SetUp() override {
        // The base goes first, as writeBracesPictures writes into the resources it provides.
        StageFrameTest::SetUp();
        // No scene running: each test runs its braces scene itself.
        engine::Director::getInstance()->reset();
        engine::AudioEngine::reset();
        layer = nullptr;
        engine::CpuRenderer::getInstance()->reset();
        engine::HostState::setAdsManual(true);
        // These are statics, so without the reset a test would inherit the arch and the bracket
        // names left by the one before it.
        Lib::number_of_band_teeth = 0;
        Lib::vector_name_big_band_tooth.clear();
        Lib::is_achivement = false;
        Lib::kind_of_special = 0;
        Lib::string_compare_brace.clear();
        writeBracesPictures();
    }
    void TearDown() override {
        engine::CpuRenderer::getInstance()->reset();
        StageFrameTest::TearDown();
    }

    void writeBracesPictures() const {
        struct Picture {
            const char* path;
            int w, h;
        };
        const Picture pictures[] = {
            {"images/xray_monitor.png", 600, 500},      {"images/xray_stencil.png", 500, 400},
            {"images/xray_button_off.png", 120, 120},   {"images/xray_laze.png", 600, 40},
            {"images/clock_bg.png", 160, 160},          {"images/clock_loading.png", 160, 160},
            {"images/anchor.png", 40, 40},              {"images/table_treatment_teeth.png", 750, 330},
            {"images/bandteethgame/tooth_big.png", 300, 380},
            {"images/string_guide_path.png", 24, 24},   {"images/string_guide_light.png", 40, 40},
        };
        for (const Picture& p : pictures) writePicture(p.path, p.w, p.h);
        resources.write("sounds/tool_xray.mp3", "loop");
        // Both sets are numbered from 1, so the band at index 2 is rubber3.png.
        for (int n = 1; n <= 15; ++n) {
            writePicture("images/gluebandteeth/glue" + std::to_string(n) + ".png", 140, 140);
            writePicture("images/rubber/rubber" + std::to_string(n) + ".png", 40, 30);
        }
        // Walks the game's own list, as the loops below do, so a shape or style added there gets
        // its pictures here too.
        for (const std::string& shape : LIST_GLUE_CREAM_SHAPE) {
            writePicture("images/gluecreambandteeth/" + shape + "_cream.png", 50, 50);
            writePicture("images/gluecreambandteeth/" + shape + "_line.png", 50, 50);
            writePicture("images/bandteethgame/" + shape + "_big.png", 200, 200);
        }
        for (const std::string& style : LIST_BAND_TOOTH_STYLE) {
            writePicture("images/bandteethgame/bigbandteeth/band_tooth_" + style + ".png", 150, 150);
            writePicture("images/bandteethgame/smallbandteeth/" + style + ".png", 40, 40);
        }
        for (const std::string& style : LIST_STRING_STYLE) {
            writePicture("images/toolstrings/string_down_" + style + ".png", 480, 160);
            writePicture("images/toolstrings/string_up_" + style + ".png", 480, 160);
        }
        for (const char* frame : {"info_button.png", "home_button.png"}) addFrame(frame, 100, 100);
        addFrame("video_unlock_button.png", 60, 60);
        addFrame("star.png", 60, 60);
        addFrame("prev_toothpaste_button.png", 90, 120);
        addFrame("next_toothpaste_button.png", 90, 120);
    }

    // The scene's main layer, running (in place of the one running before).
    template <class T>
    T* runScene(engine::Scene* scene) {
        // Running a first scene and replacing one are separate director calls. The frame after
        // them lets the change take effect before the layer is handed back.
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        runFrames(1);
        return layerOf<T>(scene);
    }
    template <class T>
    static T* layerOf(engine::Scene* scene) {
        // XRayBandTeeth::createScene adds its layer as the first child, hence child 0. A scene
        // whose layer failed to build has no children and gives null, as does a first child of
        // another type.
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().at(0));
    }
    static std::string runningClass() { return engine::Director::getInstance()->getRunningSceneClassName(); }

    static void down(const engine::Vec2& at) {
        // down, move and up share touch id 1, so they act as one finger.
        engine::Director::getInstance()->getInputQueue()->touchDown(1, at);
        runFrames(1);
    }
    static void move(const engine::Vec2& at) {
        engine::Director::getInstance()->getInputQueue()->touchMove(1, at);
        runFrames(1);
    }
    static void up(const engine::Vec2& at) {
        engine::Director::getInstance()->getInputQueue()->touchUp(1, at);
        runFrames(1);
    }
    static void interstitial() {
        // The payload lives on the stack, so listeners have to read it during the dispatch.
        char payload[] = "0";
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("admobInterstialEvent", payload);
    }
    // Audio trace lines of that op and file.
    int audio(const std::string& op, const std::string& file) const {
        // Matches op and file as neighbours in that order; a field written between them would
        // bring the count to 0.
        return count("audio", "\"op\":\"" + op + "\",\"file\":\"" + file + "\"");
    }
    // The closing quote keeps game_brace_step1 from counting a longer name that starts the same.
    int event(const std::string& name) const { return count("analytics", "\"name\":\"" + name + "\""); }
};
