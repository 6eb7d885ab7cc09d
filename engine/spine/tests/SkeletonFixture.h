#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/Rect.h"
#include "platform/testsupport/TempDir.h"

// A small skeleton: root (setup at (5, 0), turned 90 degrees) -> arm (10, 0)
// -> hand (20, 0). "idle" turns the arm from 0 to 90 degrees and lifts it by
// 10 over 1 s; "die" only has a slot key at 0.8 s; "walk" has an event at
// 0.25 s; "empty" has no keys.
inline const char* kSkeletonJson = R"({
  "skeleton": { "spine": "3.8.99" },
  "bones": [
    { "name": "root", "x": 5, "rotation": 90 },
    { "name": "arm", "parent": "root", "x": 10, "length": 20 },
    { "name": "hand", "parent": "arm", "x": 20 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "attachment": "body" },
    { "name": "tip", "bone": "hand", "attachment": "tip" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "width": 40, "height": 20 } },
      "tip": { "tip": { "width": 10, "height": 10, "x": 3 } }
    },
    "virus1": {
      "body": { "body": { "path": "virus1/body", "width": 60, "height": 60 } }
    }
  },
  "events": { "step": { "int": 7, "string": "left" } },
  "animations": {
    "idle": { "bones": { "arm": {
      "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ],
      "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 0, "y": 10 } ] } } },
    "die": {
      "bones": { "hand": { "scale": [ { "x": 1, "y": 1, "curve": "stepped" }, { "time": 0.4, "x": 2, "y": 3 } ] } },
      "slots": { "tip": { "attachment": [ { "time": 0.8, "name": null } ] } } },
    "walk": { "events": [ { "time": 0.25, "name": "step" } ],
              "bones": { "root": { "translate": [ { "time": 0.5, "x": 1 } ] } } },
    "empty": {}
  }
})";

inline const char* kSkeletonAtlas = R"(
skeleton.png
size: 128, 128
format: RGBA8888
filter: Linear, Linear
repeat: none
body
  rotate: false
  xy: 2, 2
  size: 30, 10
  orig: 40, 20
  offset: 5, 5
  index: -1
tip
  rotate: true
  xy: 40, 2
  size: 10, 10
  orig: 10, 10
  offset: 0, 0
  index: -1
)";

// The fixture files in a fresh folder under /tmp, removed at the end.
class SkeletonFiles {
public:
    std::string write(const std::string& name, const std::string& content) const { return dir_.write(name, content); }
    std::string json() const { return write("skeleton.json", kSkeletonJson); }
    std::string atlas() const { return write("skeleton.atlas", kSkeletonAtlas); }
    std::string path(const std::string& name) const { return dir_.path() + name; }

private:
    TempDir dir_{"spine-test"};
};

// Each of origin and size within `tolerance` of the numbers given.
inline void expectRect(const engine::Rect& actual, float x, float y, float w, float h, double tolerance = 1e-4) {
    EXPECT_NEAR(actual.origin.x, x, tolerance);
    EXPECT_NEAR(actual.origin.y, y, tolerance);
    EXPECT_NEAR(actual.size.width, w, tolerance);
    EXPECT_NEAR(actual.size.height, h, tolerance);
}
