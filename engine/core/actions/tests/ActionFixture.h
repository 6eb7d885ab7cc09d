#pragma once

#include <gtest/gtest.h>

#include "core/actions/Actions.h"
#include "base/Log.h"
#include "core/director/Director.h"
#include "core/scene/Node.h"
#include "core/scene/Scene.h"

namespace engine {

// A scene on stage and a frame counter at 0.02 s per frame. Actions run
// between frames are at time 0 in the next frame: frame index k is time
// k * 0.02 s for them.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director()->setAnimationInterval(0.02);
        scene_ = Scene::create();
        director()->runWithScene(scene_);
        director()->mainLoop();
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }

    Node* addNode() {
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }
    void runFrame() {
        ++framesRun_;
        director()->mainLoop();
    }
    // Runs frames until the frame of index k has run.
    void stepTo(int k) {
        while (now() < k) runFrame();
    }
    // Index of the frame running now (or of the last one run).
    int now() const { return framesRun_ - 1; }

    Scene* scene_ = nullptr;
    int framesRun_ = 0;
};

}  // namespace engine
