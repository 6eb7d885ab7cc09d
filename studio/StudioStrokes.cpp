/*
 * Turns a finger's path into painted textures: begin() adds a window-sized texture, move() stamps
 * a line into it and end() finishes a patterned stroke. Each recent stroke keeps its own texture,
 * so undo can simply drop the newest, while older ones are merged into a shared base to limit how
 * many textures exist. The pencil chosen beforehand decides between a plain brush and a line with
 * pictures along it.
 */
#include "studio/StudioStrokes.h"

#include <cmath>

#include "core/scene/Sprite.h"
#include "pieces/OverwriteRenderTexture.h"
#include "render/CpuRenderer.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kBrushStamp = "images/brush.png";
const char* const kMaskStamp = "images/mask.png";

}  // namespace

void StudioStrokes::attach(Node* scene, float patternDistance) {
    scene_ = scene;
    distance_parttern = patternDistance;
}

void StudioStrokes::setPencil(const Color3B& colour) {
    color_pencil = colour;
    is_color = true;
}

// The picture string goes to the sprite loader as it is, so it must be a complete path with its
// extension.
void StudioStrokes::setPatternPencil(const Color3B& lineColour, const std::string& patternPicture) {
    is_color = false;
    string_parttern = patternPicture;
    color_parttern = lineColour;
}

// About one stamp per unit of distance, rounded down: 3.7 gives 3, while 1 or less gives none.
int StudioStrokes::stampCount(float distance) { return distance > 1 ? static_cast<int>(std::floor(distance)) : 0; }

OverwriteRenderTexture* StudioStrokes::newTexture() const {
    const Size window = Lib::window_object;
    OverwriteRenderTexture* texture = OverwriteRenderTexture::createNew(
        static_cast<int>(window.width), static_cast<int>(window.height), PixelFormat::RGBA8888);
    if (!texture) return nullptr;
    texture->setContentSize(window);
    texture->setPosition(window.width / 2, window.height / 2);
    return texture;
}

void StudioStrokes::begin(const Vec2& at) {
    if (!scene_) return;
    OverwriteRenderTexture* texture = newTexture();
    if (!texture) return;
    // Done after the new texture exists, so a failed allocation leaves the earlier strokes as they
    // were. Merging before the push keeps the list within kKeptStrokes.
    if (static_cast<int>(vector_render_texture.size()) >= kKeptStrokes) mergeOldestIntoBase();
    scene_->addChild(texture, kStrokeZ);
    vector_render_texture.pushBack(texture);
    // A plain pencil leaves a dot at once, so a tap paints. A patterned one just remembers the
    // point; its first picture is drawn by move() or end().
    if (is_color) {
        drawStamp(texture, kBrushStamp, at, color_pencil);
    } else {
        point_parttern = at;
    }
}

void StudioStrokes::mergeOldestIntoBase() {
    OverwriteRenderTexture* oldest = vector_render_texture.at(0);
    if (!base_) {
        // The oldest stroke becomes the base: it already lies below the others.
        base_ = oldest;
        vector_render_texture.erase(0);
        return;
    }
    // Drawing the oldest stroke over the base keeps the painting order, since the base holds
    // strokes older still.
    base_->begin();
    oldest->visit();
    base_->end();
    // Drawn now: the oldest stroke is freed right after.
    CpuRenderer::getInstance()->render();
    oldest->removeFromParentAndCleanup(true);
    vector_render_texture.erase(0);
}

void StudioStrokes::move(const Vec2& current, const Vec2& previous) {
    if (vector_render_texture.empty()) return;
    OverwriteRenderTexture* texture = vector_render_texture.back();
    const float d = current.distance(previous);
    texture->begin();
    if (d > 1) {
        // The list holds the stamps of the latest long step, keeping them alive until the next
        // such step replaces them.
        for (Sprite* stamp : vector_brush) stamp->removeFromParent();
        vector_brush.clear();
        const int n = stampCount(d);
        const char* picture = is_color ? kBrushStamp : kMaskStamp;
        const Color3B& colour = is_color ? color_pencil : color_parttern;
        for (int i = 0; i < n; ++i) {
            Sprite* stamp = Sprite::create(picture);
            stamp->setScale(Lib::scale_of_sprite);
            stamp->setColor(colour);
            // Stamps run from the current point back towards the previous one. From x = 6 to x =
            // 10 the distance is 4, giving stamps at 10, 9, 8 and 7; 6 is left to the step before.
            stamp->setPosition(current + (previous - current) * (static_cast<float>(i) / d));
            vector_brush.pushBack(stamp);
            stamp->visit();
        }
    }
    if (!is_color) {
        point_previous = previous;
        // The picture goes to the remembered point once the finger is far enough away, so pictures
        // lag behind the line. With a distance of 50 and a start at 0, a previous point at 60
        // draws a picture at 0 and remembers 60.
        if (previous.distance(point_parttern) >= distance_parttern) {
            ++number_parttern;
            drawPattern(point_parttern);
            point_parttern = previous;
        }
    }
    texture->end();
}

void StudioStrokes::end() {
    if (is_color) return;
    if (!vector_render_texture.empty()) {
        OverwriteRenderTexture* texture = vector_render_texture.back();
        texture->begin();
        // If no picture was drawn on the way, one goes at the starting point, so a tap or short
        // stroke still shows one. Otherwise the last goes near where the finger lifted.
        drawPattern(number_parttern == 0 ? point_parttern : point_previous);
        texture->end();
    }
    number_parttern = 0;
}

bool StudioStrokes::undo() {
    if (!vector_render_texture.empty()) {
        vector_render_texture.back()->removeFromParentAndCleanup(true);
        vector_render_texture.erase(vector_render_texture.size() - 1);
        return true;
    }
    // Reached when no separate strokes are left: the base goes as a whole, with all the strokes
    // merged into it. False means there was nothing to undo.
    if (!base_) return false;
    base_->removeFromParentAndCleanup(true);
    base_ = nullptr;
    return true;
}

void StudioStrokes::drawStamp(OverwriteRenderTexture* texture, const std::string& picture, const Vec2& at,
                              const Color3B& colour) {
    Sprite* stamp = Sprite::create(picture);
    stamp->setScale(Lib::scale_of_sprite);
    stamp->setColor(colour);
    stamp->setPosition(at);
    texture->begin();
    stamp->visit();
    texture->end();
}

// Between the caller's begin and end of the stroke's texture.
void StudioStrokes::drawPattern(const Vec2& at) {
    Sprite* picture = Sprite::create(string_parttern);
    picture->setScale(Lib::scale_of_sprite);
    picture->setPosition(at);
    picture->visit();
}

// Counts 4 bytes per pixel, as RGBA8888 uses, with the base included: a texture of 1000 by 500
// adds 2,000,000 bytes.
size_t StudioStrokes::textureBytes() const {
    size_t bytes = 0;
    for (const OverwriteRenderTexture* texture : vector_render_texture)
        bytes += static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
    if (base_) bytes += static_cast<size_t>(base_->getPixelsWide()) * base_->getPixelsHigh() * 4;
    return bytes;
}
