#pragma once

#include "../../frontend/tests/StageTestSupport.h"
#include "core/scene/Layer.h"

// The stage fixture plus a bare layer on stage to build frame pieces on, with
// the pictures whose sizes the pieces read.
class StageFrameTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Lib::set_un_lock = false;
        Lib::index_stage = 0;
        writePicture("images/eyeschar/" + LIST_CHARACTER.at(0) + "/eye_2.png", 56, 56);
        addFrame("back_button.png", 100, 100);
        layer = engine::Layer::create();
        stage(layer);
    }

    engine::Layer* layer = nullptr;
};
