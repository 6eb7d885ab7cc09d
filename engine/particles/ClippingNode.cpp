/*
 * Draws a node's content clipped by a stencil node, by placing the stencil's and the content's
 * visits between the renderer's clip calls. The stencil is not in the child list, so this code
 * also transforms and visits it and passes stage events and cleanup on to it by hand.
 */
#include "particles/ClippingNode.h"

#include <new>

#include "core/scene/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new (std::nothrow) ClippingNode();
    if (node && node->init(stencil)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // Holds the new stencil while the old one exits and is released, in case the old one was what
    // kept it alive.
    RefPtr<Node> keep = stencil;
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        // A stencil set while the node is running has missed both enter events, so it gets them
        // now.
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

// --- drawing ---

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) visitContent(renderer, nodeToWorld);
        return;
    }
    const float z = getGlobalZOrder();
    renderer.beginClipStencil(alphaThreshold_, inverted_, z);
    stencil_->visit(renderer, nodeToWorld);
    renderer.beginClipContent(z);
    visitContent(renderer, nodeToWorld);
    renderer.endClip(z);
}

// The node's own drawing and its children, as Node::visit orders them.
void ClippingNode::visitContent(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A copy, so a visit that changes the child list can't upset these loops. With local orders
    // -1, 0 and 3, the first child is drawn before the node itself and the others after it.
    const RefVector<Node> children = getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) children.at(i)->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children.size(); ++i) children.at(i)->visit(renderer, nodeToWorld);
}

// --- the stencil's stage life follows the clipping node's ---

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // The reverse of entering: the stencil leaves before its owner.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace engine
