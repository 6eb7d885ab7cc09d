#pragma once

#include "core/scene/Layer.h"
#include "tests/support/StageTest.h"

// The stage fixture plus a bare layer on stage to build frame pieces on, with
// the pictures whose sizes the pieces read.
class StageFrameTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        writePicture("images/eyeschar/" + LIST_CHARACTER.at(0) + "/eye_2.png", 56, 56);
        addFrame("back_button.png", 100, 100);
        layer = engine::Layer::create();
        stage(layer);
    }

    engine::Layer* layer = nullptr;
};
