#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "MiniGameTestSupport.h"

// The mini-game fixture for games laid out by editor files: the committed
// scene files of a game and skeletons with the skins and animations it names.
class EditorGameTest : public MiniGameTest {
protected:
    // A committed scene file copied into the test's resource folder.
    void copySceneFile(const std::string& relative) const {
        std::ifstream in(std::string(TEST_SOURCE_DIR) + "/../../resources/files/" + relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << relative;
        resources.write(relative, text.str());
    }

    // One region in every skin named, and empty animations of those names.
    void writeSkeleton(const std::string& json, const std::vector<std::string>& skins,
                       const std::vector<std::string>& animations) const {
        std::string text = R"({"bones":[{"name":"root"}],"slots":[{"name":"body","bone":"root","attachment":"body"}],"skins":{)";
        for (size_t i = 0; i < skins.size(); ++i) {
            if (i > 0) text += ",";
            text += "\"" + skins[i] + R"(":{"body":{"body":{"type":"region","width":60,"height":60}}})";
        }
        text += R"(},"animations":{)";
        for (size_t i = 0; i < animations.size(); ++i) {
            if (i > 0) text += ",";
            text += "\"" + animations[i] + "\":{}";
        }
        text += "}}";
        resources.write(json, text);
    }

    static engine::Scene* runScene(engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        runFrames(1);
        return scene;
    }
    template <typename Game>
    static Game* mainLayer(engine::Scene* scene) {
        return scene->getChildrenCount() ? dynamic_cast<Game*>(scene->getChildren().at(0)) : nullptr;
    }
};
