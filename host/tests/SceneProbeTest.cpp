/*
 * Builds small node trees, takes a snapshot of them with SceneProbe::collect and checks what can
 * be read from it. The flat list of NodeInfo feeds three consumers: frontToBack orders it for
 * picking, SceneDump::toJson nests it again as JSON, and NodeCondition checks a single entry
 * against a written condition. The tree has to be complete before collect runs, since the tests
 * read the snapshot and not the live nodes. Each test creates and retains its own root, and the
 * fixture gives it back.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>

#include "NodeCondition.h"
#include "SceneDump.h"
#include "SceneProbe.h"
#include "base/AutoreleasePool.h"
#include "core/scene/Node.h"
#include "core/scene/Sprite.h"

using namespace engine;

namespace {

class SceneProbeTest : public ::testing::Test {
protected:
    // Gives back the reference each test takes with root->retain(), then empties the autorelease
    // pool so that nodes made by create() do not carry over into the next test. The check covers a
    // test that ends before it has set root.
    void TearDown() override {
        if (root) root->release();
        AutoreleasePool::getInstance().clear();
    }
    // The parent keeps the new node alive, so the returned pointer is borrowed: tests use it while
    // root lives and do not release it.
    Node* add(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }
    std::vector<std::string> names(const std::vector<const NodeInfo*>& order) {
        std::vector<std::string> out;
        for (const NodeInfo* n : order) out.push_back(n->name);
        return out;
    }
    Node* root = nullptr;
};

}  // namespace

TEST_F(SceneProbeTest, DrawOrderFrontToBackAndShown) {
    root = Node::create();
    root->retain();
    root->setName("root");
    Node* back = add(root, "back", -1);
    Node* a = add(root, "a", 0);
    add(a, "a.child", 0);
    Node* b = add(root, "b", 0);
    b->setVisible(false);
    add(b, "b.child", 0);
    Node* top = add(root, "top", 0);
    top->setGlobalZOrder(1);  // drawn last whatever its place
    add(back, "back.child", 0);
    root->reorderChild(a, 0);  // a arrives again: now in front of b

    std::vector<NodeInfo> nodes = SceneProbe::collect({root});
    ASSERT_EQ(nodes.size(), 8u);
    // Read from the right this is the drawing order. The child with z -1 is drawn before root
    // itself, and the others after it. Each parent comes before its own children, a follows b
    // because it was reordered, and the global order of 1 puts top at the very end. Hidden nodes
    // keep their place in the list.
    EXPECT_EQ(names(SceneProbe::frontToBack(nodes)),
              (std::vector<std::string>{"top", "a.child", "a", "b.child", "b", "root", "back.child", "back"}));
    for (const NodeInfo& n : nodes) {
        // visible is the node's own flag, while shown also depends on its parents: b.child was not
        // hidden itself, yet it is not shown because b is invisible.
        bool hidden = n.name == "b" || n.name == "b.child";
        EXPECT_EQ(n.shown, !hidden) << n.name;
        EXPECT_EQ(n.visible, n.name != "b") << n.name;
    }
    // The tree: the root's children in drawing order.
    const NodeInfo& r = nodes[static_cast<size_t>(std::find_if(nodes.begin(), nodes.end(), [](const NodeInfo& n) {
                                                      // Looked up by name, so the test does not depend on
                                                      // where collect places the root in the list.
                                                      return n.name == "root";
                                                  }) - nodes.begin())];
    std::vector<std::string> children;
    // children holds indices into the collected list, not pointers or names.
    for (int i : r.children) children.push_back(nodes[i].name);
    // The global order does not count among siblings, so top stays between b and a here although
    // it is drawn last. Reordering a with the same z still moved it behind top in the list.
    EXPECT_EQ(children, (std::vector<std::string>{"back", "b", "top", "a"}));
    EXPECT_EQ(r.parent, -1);
}

TEST_F(SceneProbeTest, WorldGeometryFollowsTheParents) {
    root = Node::create();
    root->retain();
    root->setPosition(100, 50);
    root->setScale(2);
    root->setAnchorPoint(Vec2(0, 0));
    Node* child = add(root, "child");
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(30, 40);
    child->setOpacity(128);
    child->setTag(9);

    std::vector<NodeInfo> nodes = SceneProbe::collect({root});
    const NodeInfo& c = nodes[1];
    EXPECT_EQ(c.name, "child");
    // The parent's scale applies before its position is added: 30 * 2 + 100 = 160, and 40 * 2 + 50
    // = 130.
    EXPECT_FLOAT_EQ(c.worldPosition.x, 160);
    EXPECT_FLOAT_EQ(c.worldPosition.y, 130);
    // The box is the 10 x 20 content doubled to 20 x 40. The anchor at its middle takes off half
    // of that: 160 - 10 = 150 and 130 - 20 = 110.
    EXPECT_FLOAT_EQ(c.worldBox.origin.x, 150);
    EXPECT_FLOAT_EQ(c.worldBox.origin.y, 110);
    EXPECT_FLOAT_EQ(c.worldBox.size.width, 20);
    EXPECT_FLOAT_EQ(c.worldBox.size.height, 40);
    EXPECT_EQ(c.opacity, 128);
    EXPECT_EQ(c.tag, 9);
    EXPECT_EQ(c.className, "Node");

    rapidjson::Document dump;
    dump.Parse(SceneDump::toJson(nodes, 3, 0.04, "Home").c_str());
    ASSERT_FALSE(dump.HasParseError());
    EXPECT_EQ(dump["frame"].GetInt(), 3);
    EXPECT_DOUBLE_EQ(dump["t"].GetDouble(), 0.04);
    EXPECT_STREQ(dump["scene"].GetString(), "Home");
    ASSERT_EQ(dump["nodes"].Size(), 1u);
    // The dump nests children inside their parent, so the list of nodes has one entry, the root,
    // and the child is found below it.
    const rapidjson::Value& dumped = dump["nodes"][0]["children"][0];
    EXPECT_STREQ(dumped["class"].GetString(), "Node");
    EXPECT_STREQ(dumped["name"].GetString(), "child");
    EXPECT_EQ(dumped["tag"].GetInt(), 9);
    EXPECT_DOUBLE_EQ(dumped["position"]["x"].GetDouble(), 160);
    EXPECT_DOUBLE_EQ(dumped["box"]["y"].GetDouble(), 110);
    EXPECT_DOUBLE_EQ(dumped["box"]["width"].GetDouble(), 20);
    EXPECT_DOUBLE_EQ(dumped["box"]["height"].GetDouble(), 40);
    EXPECT_TRUE(dumped["visible"].GetBool());
    EXPECT_EQ(dumped["opacity"].GetInt(), 128);
    EXPECT_EQ(dumped["z"].GetInt(), 0);
    EXPECT_FALSE(dumped.HasMember("picture"));  // plain nodes have none
    EXPECT_TRUE(dumped["children"].Empty());
}

TEST_F(SceneProbeTest, TurnsAndFlipsAreDumpedAndChecked) {
    root = Node::create();
    root->retain();
    Sprite* mirrored = Sprite::create();
    mirrored->setName("mirrored");
    mirrored->setFlippedX(true);
    mirrored->setRotation3D(Vec3{180, 0, 0});
    root->addChild(mirrored);
    Sprite* upsideDown = Sprite::create();
    upsideDown->setName("upsideDown");
    upsideDown->setFlippedY(true);
    upsideDown->setRotation3D(Vec3{0, 180, 30});
    root->addChild(upsideDown);

    std::vector<NodeInfo> nodes = SceneProbe::collect({root});
    rapidjson::Document dump;
    dump.Parse(SceneDump::toJson(nodes, 1, 0.02, "Home").c_str());
    ASSERT_FALSE(dump.HasParseError());
    const rapidjson::Value& plain = dump["nodes"][0];
    EXPECT_DOUBLE_EQ(plain["rotationX"].GetDouble(), 0);
    EXPECT_FALSE(plain.HasMember("flippedX")) << "only sprites mirror";
    const rapidjson::Value& first = plain["children"][0];
    EXPECT_TRUE(first["flippedX"].GetBool());
    EXPECT_FALSE(first["flippedY"].GetBool());
    EXPECT_DOUBLE_EQ(first["rotationX"].GetDouble(), 180);
    const rapidjson::Value& second = plain["children"][1];
    EXPECT_TRUE(second["flippedY"].GetBool());
    EXPECT_DOUBLE_EQ(second["rotationY"].GetDouble(), 180);
    // The third component of Rotation3D, the turn in the plane of the screen, is dumped as plain
    // rotation.
    EXPECT_DOUBLE_EQ(second["rotation"].GetDouble(), 30);

    struct Case {
        const char* condition;
        size_t node;
        std::string failure;
    };
    // The node numbers index the snapshot: 0 is the root, 1 mirrored, 2 upsideDown. 179.6 is
    // accepted for an angle of 180, so angles have some tolerance by default; ~5 sets it, and
    // 170~5 reaches to 175 and misses 180.
    const Case cases[] = {
        {"flippedX=true", 1, ""},
        {"flippedX=false", 1, "its flippedX is true"},
        {"flippedY=true", 2, ""},
        {"flippedY=true", 0, "its flippedY is false"},
        {"rotationX=180", 1, ""},
        {"rotationX=179.6", 1, ""},
        {"rotationY=170~5", 2, "its rotationY is 180"},
        {"rotationY=0", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        NodeCondition condition;
        std::string error;
        ASSERT_TRUE(NodeCondition::parse(c.condition, condition, error)) << error;
        EXPECT_EQ(condition.check(nodes[c.node]), c.failure);
    }
    NodeCondition condition;
    std::string error;
    // A value of the wrong type is refused when the condition is parsed, before there is a node to
    // check it on.
    EXPECT_FALSE(NodeCondition::parse("flippedX=yes", condition, error));
    EXPECT_NE(error.find("true or false"), std::string::npos) << error;
}
