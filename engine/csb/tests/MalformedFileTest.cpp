// Scene files that cannot be used: each is logged with its reason and gives
// nothing, never a half-built tree.
#include "SceneFileFixture.h"

#include "csb/CSLoader.h"
#include "csb/NodeReader.h"
#include "base/Log.h"

namespace engine {
namespace {

// One broken scene: what labels a failure in the test output, text is the whole file, and reason
// is a part of the log line that must appear, not the full line.
struct BadFile {
    const char* what;
    std::string text;
    const char* reason;
};

class MalformedFile : public SceneFileFixture {};

// Wraps one leaf node in depth parents, so the tree has depth + 1 levels: nested(1) is a root with
// a single child. The second loop closes exactly the brackets the first one opened, which keeps
// the text valid JSON, so the depth alone can be what is refused.
std::string nested(int depth) {
    std::string text = R"({"root": )";
    for (int i = 0; i < depth; ++i) text += R"({"type": "Node", "children": [)";
    text += R"({"type": "Node"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "}";
}

// The reasons also pin how a node is named in the message: by its name where it has one, as in
// root/s, and by its index where it has none, as in root/[0]. The depth case uses MAX_DEPTH + 1
// parents, which puts the leaf past the limit, while its expected text spells out 64 and has to
// follow if the constant changes.
TEST_F(MalformedFile, TreesThatBreakTheFormatGiveNullptrWithTheReason) {
    const BadFile cases[] = {
        {"not JSON", R"({"root": {"type": "Node",)", "not JSON"},
        {"top level", R"([{"type": "Node"}])", "the top level is not an object"},
        {"no root", R"({"timeline": {}})", "no \"root\" node"},
        {"other version", R"({"version": 2, "root": {"type": "Node"}})", "format version 2"},
        {"no type", R"({"root": {"name": "a"}})", "root: a node needs a \"type\""},
        {"unknown type", R"({"root": {"type": "Node", "children": [{"type": "Slider", "name": "s"}]}})",
         "root/s: unknown node type \"Slider\""},
        {"bad position", R"({"root": {"type": "Node", "children": [{"type": "Node", "position": [1]}]}})",
         "root/[0]: \"position\" must be [x, y]"},
        {"bad opacity", R"({"root": {"type": "Sprite", "opacity": 300}})", "\"opacity\" must be 0..255"},
        {"negative size", R"({"root": {"type": "Panel", "size": [-1, 5]}})", "not negative"},
        {"path out", R"({"root": {"type": "Sprite", "picture": "../secret.png"}})", "not a resource path"},
        {"both pictures", R"({"root": {"type": "Sprite", "picture": "a.png", "frame": "a.png"}})", "not both"},
        {"font-less label", R"({"root": {"type": "TextBMFont", "text": "0"}})", "needs a \"font\""},
        {"children not array", R"({"root": {"type": "Node", "children": {}}})", "\"children\" must be an array"},
        {"child not object", R"({"root": {"type": "Node", "children": [3]}})", "a node must be an object"},
        {"too deep", nested(NodeReader::MAX_DEPTH + 1), "nested deeper than 64"},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        // A new capture for each case, so the count below covers this load only.
        LogCapture logs;
        EXPECT_EQ(CSLoader::createNode(writeScene("bad.csb", bad.text)), nullptr);
        // Must hold before the next checks, which print the first line; an ASSERT also ends the
        // whole test, so later cases do not run after it fails. Exactly one line means the fault
        // is reported once, not again at each level it passes through.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains("CSLoader: cannot read")) << logs.lines()[0];
        EXPECT_TRUE(logs.contains(bad.reason)) << logs.lines()[0];
    }
}

// The root is valid in all these files, so the timeline is what makes the load fail.
TEST_F(MalformedFile, TimelinesThatBreakTheFormatGiveNullptrWithTheReason) {
    const char* const root = R"("root": {"type": "Node"})";
    // The argument brings its own leading comma, so an empty one still gives valid JSON: a scene
    // with a root and no timeline.
    auto file = [&](const std::string& timeline) { return "{" + std::string(root) + timeline + "}"; };
    const BadFile cases[] = {
        {"no timeline", file(""), "the file has no timeline"},
        {"not an object", file(R"(, "timeline": [])"), "\"timeline\" must be an object"},
        {"unknown property",
         file(R"(, "timeline": {"tracks": [{"node": "a", "property": "skew", "keys": [{"frame": 0, "value": 1}]}]})"),
         "\"property\" must be position"},
        {"no keys", file(R"(, "timeline": {"tracks": [{"node": "a", "property": "scale", "keys": []}]})"),
         "non-empty array"},
        {"key without value",
         file(R"(, "timeline": {"tracks": [{"node": "a", "property": "position", "keys": [{"frame": 4}]}]})"),
         "the key at frame 4 needs a \"value\" of [x, y]"},
        {"negative frame",
         file(R"(, "timeline": {"tracks": [{"node": "a", "property": "visible", "keys": [{"frame": -1, "value": true}]}]})"),
         "\"frame\" must not be negative"},
        {"backwards animation", file(R"(, "timeline": {"animations": [{"name": "x", "start": 9, "end": 2}]})"),
         "animation x: \"end\" is before \"start\""},
    };
    // Here too each case must give nullptr and a single log line. The key without a value also
    // shows that its frame, 4, reaches the message, and the backwards animation that its name
    // does.
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        LogCapture logs;
        EXPECT_EQ(CSLoader::createTimeline(writeScene("bad.csb", bad.text)), nullptr);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains(bad.reason)) << logs.lines()[0];
    }
}

TEST_F(MalformedFile, AMissingFileIsLoggedForTreeAndTimeline) {
    // One capture spans both calls, so the count of two shows that the second failure on the same
    // path is logged as well.
    LogCapture logs;
    EXPECT_EQ(CSLoader::createNode("res/CSB/Nowhere/Nowhere.csb"), nullptr);
    EXPECT_EQ(CSLoader::createTimeline("res/CSB/Nowhere/Nowhere.csb"), nullptr);
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_TRUE(logs.contains("scene file not found: res/CSB/Nowhere/Nowhere.csb"));
}

}  // namespace
}  // namespace engine
