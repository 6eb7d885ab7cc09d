/*
 * Pops matrices down to a last remaining entry and builds projections onto -1..1.
 */
#include "render/MatrixStack.h"

#include "base/Log.h"

namespace engine {

void MatrixStack::pop() {
    if (stack_.size() <= 1) {
        log("MatrixStack::pop: nothing pushed; the stack keeps its last entry");
        return;
    }
    stack_.pop_back();
}

AffineTransform MatrixStack::orthographic(float left, float right, float bottom, float top) {
    // With left 0 and right 200, sx is 0.01 and the offset -1, so x 200 lands on 1; opposite edges
    // must differ.
    const float sx = 2 / (right - left), sy = 2 / (top - bottom);
    return {sx, 0, 0, sy, -(right + left) / (right - left), -(top + bottom) / (top - bottom)};
}

}  // namespace engine
