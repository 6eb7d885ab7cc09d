/*
 * Flattens the scene graph into a list of NodeInfo in drawing order, and can order pointers into
 * that list from the front. Collector walks each root recursively and adds one entry per node,
 * with the sprite and text details filled in by the two describe functions. Entries refer to each
 * other by index, which stays valid while the vector grows. The pointers from frontToBack point
 * into the caller's list, which must outlive them and must not be resized meanwhile.
 */
#include "SceneProbe.h"

#include <algorithm>

#include "core/scene/Node.h"
#include "core/scene/Sprite.h"
#include "image/Texture2D.h"
#include "label/Label.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace engine {
namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A sprite shows a picture file or a frame of a sheet: the name it was given
// is the picture when its texture was loaded from that file.
void describeSprite(const Sprite& sprite, NodeInfo& info) {
    const std::string& resource = sprite.getResourceName();
    std::string texturePath = sprite.getTexture() ? sprite.getTexture()->getPath() : "";
    if (resource.empty()) info.picture = texturePath;
    else if (texturePath == resource || endsWith(texturePath, "/" + resource)) info.picture = resource;
    else info.frame = resource;
    info.isSprite = true;
    info.flippedX = sprite.isFlippedX();
    info.flippedY = sprite.isFlippedY();
}

// Labels and the text widgets show their string.
void describeText(const Node& node, NodeInfo& info) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) info.text = label->getString();
    else if (const auto* text = dynamic_cast<const Text*>(&node)) info.text = text->getString();
    else if (const auto* bitmap = dynamic_cast<const TextBMFont*>(&node)) info.text = bitmap->getString();
    else return;
    // Set for an empty string too, so that a blank label still counts as having text.
    info.hasText = true;
}

class Collector {
public:
    std::vector<NodeInfo> nodes;

    // Returns the node's index.
    int visit(const Node* node, int parent, bool parentShown) {
        std::vector<int> childIndices;
        const RefVector<Node>& children = node->getChildren();
        size_t i = 0;
        bool shown = parentShown && node->isVisible();
        // Relies on the children being sorted by local z, as it stops at the first one not below
        // 0. The node has no index yet, so these children get -2 for now, which differs from the
        // -1 of a root.
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
            childIndices.push_back(visit(children.at(i), -2, shown));
        int self = add(node, parent, shown);
        for (; i < children.size(); ++i) childIndices.push_back(visit(children.at(i), self, shown));
        // Replaces the -2 with the real index. With children at z -1 and 2, the first gets index
        // 0, the node 1 and the other child 2, so children becomes {0, 2}.
        for (int child : childIndices) nodes[child].parent = self;
        nodes[self].children = childIndices;
        return self;
    }

private:
    int add(const Node* node, int parent, bool shown) {
        NodeInfo info;
        info.className = node->getClassName();
        info.name = node->getName();
        info.tag = node->getTag();
        if (const auto* sprite = dynamic_cast<const Sprite*>(node)) describeSprite(*sprite, info);
        describeText(*node, info);
        AffineTransform toWorld = node->getNodeToWorldTransform();
        const Size& size = node->getContentSize();
        // The anchor point and the content rectangle are both in the node's own space, so the same
        // transform takes them to the window.
        info.worldPosition = toWorld.apply(node->getAnchorPointInPoints());
        info.worldBox = toWorld.apply(Rect(0, 0, size.width, size.height));
        info.visible = node->isVisible();
        info.shown = shown;
        info.opacity = node->getDisplayedOpacity();
        info.rotation = node->getRotation();
        info.scaleX = node->getScaleX();
        info.scaleY = node->getScaleY();
        const Vec3 turn = node->getRotation3D();
        info.rotationX = turn.x;
        info.rotationY = turn.y;
        info.z = node->getLocalZOrder();
        info.globalZ = node->getGlobalZOrder();
        info.parent = parent;
        nodes.push_back(info);
        return static_cast<int>(nodes.size()) - 1;
    }
};

}  // namespace

std::vector<NodeInfo> SceneProbe::collect(const std::vector<const Node*>& roots) {
    Collector collector;
    // Null roots are skipped. A root has no ancestor to hide it, so it starts as shown.
    for (const Node* root : roots)
        if (root) collector.visit(root, -1, true);
    return collector.nodes;
}

std::vector<const NodeInfo*> SceneProbe::frontToBack(const std::vector<NodeInfo>& drawOrder) {
    std::vector<const NodeInfo*> order;
    for (const NodeInfo& node : drawOrder) order.push_back(&node);
    // Sorting upwards and then reversing puts the later drawn node first among equals. For A, B, C
    // with global z 0, 1, 0 the sort gives A, C, B and the reversal B, C, A; a stable downward
    // sort would leave A before C.
    std::stable_sort(order.begin(), order.end(),
                     [](const NodeInfo* a, const NodeInfo* b) { return a->globalZ < b->globalZ; });
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace engine
