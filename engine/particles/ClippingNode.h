#pragma once

#include <string>

#include "base/RefPtr.h"
#include "core/scene/Node.h"

namespace engine {

// Draws its children only where its stencil node draws: where the stencil's
// alpha is above the alpha threshold, or, inverted, where it is not. With a
// threshold of 1 or more (the default) every pixel the stencil covers counts.
//
// The stencil is drawn each frame in the clipping node's own space, so it can
// be moved, scaled or animated like any node; it is not a child (it is not
// drawn in colour) but enters and leaves the stage with the clipping node,
// so its actions run. Without a stencil, or with a hidden one, nothing of the
// children is drawn, or everything when inverted.
//
// The work is the renderer's (Renderer::beginClipStencil, beginClipContent,
// endClip).
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    std::string getClassName() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    using Node::visit;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    void visitContent(Renderer& renderer, const AffineTransform& nodeToWorld);

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
