#pragma once

#include <cstddef>

#include "base/AffineTransform.h"
#include "base/Color4B.h"
#include "base/Rect.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Quad.h"

namespace engine {

class Texture2D;

// Where nodes send their drawing. Node::visit walks a subtree and hands each
// node's draw() this interface together with the node's node-to-world
// transform; an implementation (the CPU renderer of engine/render) queues the
// calls and draws them in order of global z, then in call order.
//
// Vertices are in the drawing node's own space (points, y up); texture
// coordinates are 0..1 of the texture (u right, v down from its top); vertex
// colours are the tint (rgb) and the opacity (alpha). A null texture draws
// the vertex colours alone; an empty (0 x 0) texture, the stand-in for a
// missing picture, draws nothing.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void drawQuad(Texture2D* texture, const Quad& quad, const AffineTransform& nodeToWorld,
                          const BlendFunc& blend, float globalZ) = 0;
    // Every three vertices make one triangle.
    virtual void drawTriangles(Texture2D* texture, const QuadVertex* vertices, size_t count,
                               const AffineTransform& nodeToWorld, const BlendFunc& blend, float globalZ) = 0;
    // `rect` of the node's space filled with one colour.
    virtual void drawSolidRect(const Rect& rect, const Color4B& color, const AffineTransform& nodeToWorld,
                               const BlendFunc& blend, float globalZ) = 0;

    // Clipping (clipping nodes). Between beginClipStencil and
    // beginClipContent draws write no colour: they mark the clip mask where
    // their alpha (texel alpha times vertex alpha) is above alphaThreshold
    // (every covered pixel when the threshold is 1 or more). Between beginClipContent and endClip draws land
    // only where the mask is marked, or, inverted, only where it is not. Clips
    // nest: an inner clip cuts within the outer one. Each call takes its place
    // among the draws like a draw of `globalZ`. These defaults ignore clipping
    // (everything is drawn).
    virtual void beginClipStencil(float /*alphaThreshold*/, bool /*inverted*/, float /*globalZ*/) {}
    virtual void beginClipContent(float /*globalZ*/) {}
    virtual void endClip(float /*globalZ*/) {}

    // Where a visit without a parent transform starts (the model-view top).
    virtual AffineTransform getModelView() const { return AffineTransform::IDENTITY; }

    // The renderer Node::visit() without arguments draws into; set by the
    // render module. nullptr: such visits draw nothing.
    static Renderer* getDefault();
    static void setDefault(Renderer* renderer);
};

}  // namespace engine
