#pragma once

#include <string>

#include "base/Color3B.h"
#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

#include "pieces/OverwriteRenderTexture.h"

// The photo studio's free painting. Each stroke is drawn into a window-sized
// render texture of its own, so undo removes the newest stroke as a whole.
// To keep memory bounded only the newest kKeptStrokes strokes stay separate;
// an older one is drawn into one base texture below them and freed. Undo
// takes the newest stroke, and the base once only it is left.
//
// A plain pencil draws "images/brush.png" stamps in its colour; a pattern
// pencil draws "images/mask.png" stamps in the line colour and a pattern
// picture every `distance` along the stroke.
class StudioStrokes {
public:
    static constexpr int kKeptStrokes = 8;
    static constexpr int kStrokeZ = 340;

    // Strokes are added to `scene` (a layer at the origin) at z 340.
    void attach(engine::Node* scene, float patternDistance);

    void setPencil(const engine::Color3B& colour);
    void setPatternPencil(const engine::Color3B& lineColour, const std::string& patternPicture);
    bool isColorPencil() const { return is_color; }
    const engine::Color3B& getPencilColour() const { return color_pencil; }

    // The stroke's events, in the scene's coordinates.
    void begin(const engine::Vec2& at);
    void move(const engine::Vec2& current, const engine::Vec2& previous);
    void end();
    // Removes the newest stroke; false when there is none.
    bool undo();

    // Stamps a move of distance d draws: one per whole pixel, none for 1 or less.
    static int stampCount(float distance);

    // The separate strokes, oldest first, and the base (null until a merge).
    const engine::RefVector<OverwriteRenderTexture>& getStrokes() const { return vector_render_texture; }
    OverwriteRenderTexture* getBase() const { return base_; }
    const engine::RefVector<engine::Sprite>& getLastMoveStamps() const { return vector_brush; }
    int getPatternCount() const { return number_parttern; }
    // Pixel bytes held by the stroke textures, the base included.
    size_t textureBytes() const;

private:
    OverwriteRenderTexture* newTexture() const;
    void mergeOldestIntoBase();
    void drawStamp(OverwriteRenderTexture* texture, const std::string& picture, const engine::Vec2& at,
                   const engine::Color3B& colour);
    void drawPattern(const engine::Vec2& at);

    engine::Node* scene_ = nullptr;
    engine::RefVector<OverwriteRenderTexture> vector_render_texture;
    OverwriteRenderTexture* base_ = nullptr;
    engine::RefVector<engine::Sprite> vector_brush;
    engine::Vec2 point_parttern;
    engine::Vec2 point_previous;
    float distance_parttern = 50;
    engine::Color3B color_pencil{174, 0, 255};
    bool is_color = true;
    std::string string_parttern;
    engine::Color3B color_parttern{255, 255, 255};
    int number_parttern = 0;
};
