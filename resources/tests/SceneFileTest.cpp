// The generated UI-editor scene files hold the nodes the games look up, of
// the kinds they use them as, laid out as the games need.
#ifdef RESOURCES_HAVE_CSB

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "csb/CSLoader.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "core/scene/Node.h"

namespace resgen {
namespace {

using engine::CSLoader;
using engine::Node;

// Points the engine at the build's output, so tests name files as "res/...". The nodes are held as
// plain pointers and never freed by the tests; the shared engine state is cleared after each one.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setResourceRoot(RESOURCES_OUTPUT_DIR); }
    // The texture cache, the autorelease pool and FileUtils outlive a single test, so all three
    // are emptied here; otherwise one test's pictures and nodes would still be around in the next.
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::getInstance().clear();
        engine::FileUtils::destroyInstance();
    }
    // A node by its path of names below root ("Panel/bottle_1/bottle1_2").
    static Node* at(Node* root, const std::string& path) {
        // Goes down one name at a time among direct children only. A null root or a name that is
        // not found ends the walk with null, and an empty path returns root itself.
        std::istringstream names(path);
        std::string name;
        Node* node = root;
        while (node && std::getline(names, name, '/')) node = node->getChildByName(name);
        return node;
    }
};

TEST_F(SceneFiles, EveryNamedNodeIsWhereItsGameLooksAndOfItsKind) {
    // The file is given without its folder prefix and extension, the path starts below the scene's
    // root, and the kind is the exact class name the loaded node must report.
    struct Named {
        const char* file;
        const char* path;
        const char* kind;
    };
    const Named table[] = {
        {"CatchVirut/CatchVirut", "CatchVirus_bg_3", "Sprite"},
        {"CatchVirut/CatchVirut", "Panel", "Layout"},
        {"CatchVirut/CatchVirut", "Panel/bottle_1", "Sprite"},
        {"CatchVirut/CatchVirut", "Panel/bottle_1/bottle1_2", "Sprite"},
        {"CatchVirut/CatchVirut", "Panel/BitmapFontLabel_2", "TextBMFont"},
        {"CatchVirut/CatchVirut", "Panel/BitmapFontLabel_3", "TextBMFont"},
        {"CatchVirut/CatchVirut", "Panel/time_bg_4", "Sprite"},
        {"CatchVirut/CatchVirut", "Panel/time_bg_4/BitmapFontLabel_1", "TextBMFont"},
        {"CatchVirut/CatchVirut", "Panel/time_bg_4/time_icon_5", "Sprite"},
        {"CatchVirut/CatchVirut", "Panel/btnBack", "Button"},
        {"CatchVirut/CatchVirut", "Panel/doctorSA", "Node"},
        {"CatchVirut/CatchVirut", "Panel/teeth_7", "Sprite"},
        {"CatchVirut/Rope", "rope", "ImageView"},
        {"CatchVirut/Rope", "rope/hook1_1", "Sprite"},
        {"CatchVirut/Rope", "rope/hook1_1_0", "Sprite"},
        {"CatchVirut/Rope", "rope/clawAxis", "Layout"},
        {"FlapyVirut/FlapyViruts", "bg_4_1", "Sprite"},
        {"FlapyVirut/FlapyViruts", "bg_result", "Sprite"},
        {"FlapyVirut/FlapyViruts", "bg_result/BMF_Result", "TextBMFont"},
        {"FlapyVirut/FlapyViruts", "bg_result/BMF_Target", "TextBMFont"},
        {"FlapyVirut/FlapyViruts", "btn_Back", "Button"},
        {"FlapyVirut/Node", "bg_4_5", "Sprite"},
        {"TeethTower/TeethTower", "btnBack", "Button"},
        {"TeethTower/TeethTower", "time_bg_8", "Sprite"},
        {"TeethTower/TeethTower", "time_bg_8/BitmapFontLabel_1", "TextBMFont"},
        {"TeethTower/TeethTower", "bg_4_1", "Sprite"},
        {"TeethTower/TeethTower", "Panel_Main/tower0_1", "Sprite"},
        {"TeethTower/TeethTower", "CanCau/Moc", "Sprite"},
        {"TeethTower/TeethTower", "CanCau/Moc/tower2_38", "Sprite"},
        {"TeethTower/TeethTower", "tower_drop", "Node"},  // its y is read in the root's space
        {"Crocodile/Crocodile", "hand", "Sprite"},
        {"Crocodile/Crocodile", "hand/finger1", "Sprite"},
        {"Crocodile/Crocodile", "hand/finger2", "Sprite"},
        {"Crocodile/Crocodile", "hand/boom_effect", "Sprite"},
        {"Crocodile/Crocodile", "mount_sleep", "Sprite"},
        {"Crocodile/Crocodile", "mount_wakeup", "Sprite"},
        {"Crocodile/Crocodile", "time_bg", "Sprite"},
        {"EndLayer", "btnNext", "Button"},
        {"EndLayer", "btnPlayAgain", "Button"},
    };
    // Has to exist before the first scene is loaded, as it must catch the messages logged while
    // loading.
    engine::LogCapture logs;
    std::map<std::string, Node*> roots;
    for (const Named& named : table) {
        SCOPED_TRACE(std::string(named.file) + ": " + named.path);
        // A reference into the map: the first use of a file creates a null entry, the load below
        // fills it, and later rows for that file reuse the same tree.
        Node*& root = roots[named.file];
        // Game files lie in their folder under res/CSB/; the end layer lies in res/.
        const std::string file = named.file;
        // "EndLayer" becomes "res/EndLayer.csb", while "Crocodile/Crocodile" becomes
        // "res/CSB/Crocodile/Crocodile.csb".
        const std::string folder = file.find('/') == std::string::npos ? "res/" : "res/CSB/";
        if (!root) root = CSLoader::createNode(folder + file + ".csb");
        ASSERT_NE(root, nullptr);
        Node* node = at(root, named.path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getClassName(), named.kind);
    }
    // The ten teeth are looked up by built names, teeth0 to teeth9. The scene is already in roots,
    // because the table above has rows for it; without them the lookup would give a null root.
    for (int k = 0; k < 10; ++k) {
        Node* tooth = roots["Crocodile/Crocodile"]->getChildByName("teeth" + std::to_string(k));
        ASSERT_NE(tooth, nullptr) << k;
        EXPECT_EQ(tooth->getClassName(), "Sprite");
    }
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(logs.lines().empty()) << "every picture and font is found: " << logs.lines().front();
}

TEST_F(SceneFiles, TheClawGamesHoldersAndClawCannotTouchWhatTheyShouldNot) {
    Node* root = CSLoader::createNode("res/CSB/CatchVirut/CatchVirut.csb");
    ASSERT_NE(root, nullptr);
    Node* panel = root->getChildByName("Panel");
    Node* teeth = panel->getChildByName("teeth_7");
    std::vector<Node*> holders;
    // The six holders are found by tag, not by name, so the numbers 105 to 110 must stay in the
    // scene file.
    for (int tag = 105; tag <= 110; ++tag) {
        Node* holder = teeth->getChildByTag(tag);
        ASSERT_NE(holder, nullptr) << tag;
        EXPECT_EQ(holder->getContentSize(), engine::Size(86, 86)) << "the virus sits at (43, 43), radius 43";
        holders.push_back(holder);
    }
    // Grown to 1.4 and swaying by up to 50 each, two holders never meet; the
    // panel's edge (border 10) stays clear of them too.
    const float reach = 43 * 1.4f;
    for (size_t i = 0; i < holders.size(); ++i) {
        engine::Vec2 a = holders[i]->getPosition();
        for (size_t j = i + 1; j < holders.size(); ++j) {
            engine::Vec2 b = holders[j]->getPosition();
            // With a reach of 43 * 1.4 = 60.2, two holders are clear of each other if their
            // centres are more than 120.4 apart in y, or more than 220.4 in x, where both may also
            // sway 50 towards each other. One of the two is enough.
            bool apartInY = std::fabs(a.y - b.y) > 2 * reach;
            bool apartInX = std::fabs(a.x - b.x) > 2 * reach + 2 * 50;
            EXPECT_TRUE(apartInX || apartInY) << holders[i]->getTag() << " and " << holders[j]->getTag();
        }
        // Gives the holder's anchor point in world space, so the offsets of teeth_7 and the panel
        // are included before it is compared with the panel's edges.
        engine::Vec2 world = holders[i]->convertToWorldSpaceAR(engine::Vec2::ZERO);
        engine::Size edge = panel->getContentSize();
        // The centre has to lie beyond 10 + 60.2 + 50 = 120.2 from the left edge, and as far from
        // the right one. In y there is no sway to add, so 70.2 is enough.
        EXPECT_GT(world.x - reach - 50, 10);
        EXPECT_LT(world.x + reach + 50, edge.width - 10);
        EXPECT_GT(world.y - reach, 10);
    }
    // The bottle and lid start where the game's reset puts them back.
    EXPECT_EQ(panel->getChildByName("bottle_1")->getPosition(), engine::Vec2(555, 999));
    // This position is relative to the bottle, the lid's parent, not to the panel.
    EXPECT_EQ(at(panel, "bottle_1/bottle1_2")->getPosition(), engine::Vec2(99, 195));

    // The claw never counts as a catch (tag 100) and rides on the rope's end.
    Node* rope = CSLoader::createNode("res/CSB/CatchVirut/Rope.csb");
    ASSERT_NE(rope, nullptr);
    Node* claw = CSLoader::findNode(rope, "clawAxis");
    ASSERT_NE(claw, nullptr);
    // The holders use tags 105 to 110, so 100 keeps the claw apart from them.
    EXPECT_EQ(claw->getTag(), 100);
    Node* line = CSLoader::findNode(rope, "rope");
    // Taken before the rope is lengthened, as the check below compares the claw's height before
    // and after.
    float before = claw->convertToWorldSpaceAR(engine::Vec2::ZERO).y;
    line->setContentSize(engine::Size(5, 400));
    // Lengthening the rope to 400 must lower the claw by 260, which is the growth from a length of
    // 140. The claw has to follow the rope's lower end without being moved itself.
    EXPECT_NEAR(claw->convertToWorldSpaceAR(engine::Vec2::ZERO).y, before - 260, 1e-3);
}

TEST_F(SceneFiles, TheFlappyGuideLoopsItsAnimationOnItsOwnNodes) {
    engine::LogCapture logs;
    Node* holder = Node::create();
    Node* guide = CSLoader::createNode("res/CSB/FlapyVirut/Node.csb");
    ASSERT_NE(guide, nullptr);
    holder->addChild(guide);
    engine::ActionTimeline* timeline = CSLoader::createTimeline("res/CSB/FlapyVirut/Node.csb");
    ASSERT_NE(timeline, nullptr);
    ASSERT_TRUE(timeline->isAnimationInfoExists("animation0"));
    // The timeline is started on the parent, not on the loaded guide, so it has to find the
    // animated nodes further down the tree.
    timeline->startWithTarget(holder);
    timeline->play("animation0", true);
    Node* start = guide->getChildByName("bg_4_5");
    // A step of zero time applies the first frame, so the scale read next is the animation's own
    // starting value and not merely the one stored in the scene.
    timeline->step(0);
    float first = start->getScaleX();
    // 25 steps of 0.02 s make 0.5 s, half of the one-second loop, where the scale must differ from
    // the start. The second 25 complete the loop.
    for (int i = 0; i < 25; ++i) timeline->step(0.02f);
    EXPECT_NE(start->getScaleX(), first) << "it animates the start target";
    for (int i = 0; i < 25; ++i) timeline->step(0.02f);
    EXPECT_FLOAT_EQ(start->getScaleX(), first) << "and comes back to the start after its 60 frames";
    // Still playing after a full round, because play() was called with looping on; an animation
    // played once would have ended by now.
    EXPECT_TRUE(timeline->isPlaying());
    timeline->stop();
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

}  // namespace
}  // namespace resgen

#endif
