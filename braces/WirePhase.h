#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Button;
class Sprite;
class Touch;
}  // namespace engine

class BracesPhaseHost;
class ObjectClone;

// The wire phase of the wire-and-bands scene: a wire fitted on each braced
// arch, by dragging the style in view onto the arch or by tracing the dotted
// path from either end; twelve styles browsed one at a time, all but the
// first behind a rewarded video.
class WirePhase {
public:
    enum Arch { kLower = 0, kUpper = 1 };
    static constexpr float kPageLock = 0.55f;
    static constexpr float kStyleSlide = 0.5f;

    // What one arch's wire phase keeps.
    struct ArchWire {
        bool braced = false;
        bool fitted = false;
        bool has_badges = false;  // the row whose badges lock its styles (the lower one with both arches)
        engine::RefVector<engine::Sprite> style_pictures;
        engine::Vec2 row_rest;
        ObjectClone* target_spark = nullptr;
        engine::Sprite* target = nullptr;
        engine::Sprite* start_left = nullptr;
        engine::Sprite* goal_right = nullptr;
        engine::Sprite* start_right = nullptr;
        engine::Sprite* goal_left = nullptr;
        engine::RefVector<engine::Sprite> path_dots;
        engine::RefVector<engine::Sprite> path_zones;
        engine::Vec2 trace_point;
        bool tracing = true;
        engine::Sprite* runner = nullptr;
        int style = 0;
        engine::Sprite* fitted_wire = nullptr;
    };

    // The dotted path of an arch in design pixels from the mouth.
    static const std::vector<engine::Vec2>& pointsOf(Arch arch);

    explicit WirePhase(BracesPhaseHost* host);

    // Which arches wear braces in this run (Lib::number_of_band_teeth).
    void setBraced(bool lower, bool upper);
    // The style rows, the dotted paths and the arrows.
    void build();

    static bool checkTouchInString(const engine::RefVector<engine::Sprite>& list, const engine::Vec2& point);
    static void removePathString(engine::RefVector<engine::Sprite>& list);
    void prevString();
    void nextString();
    void setPositionForToolString();
    // The wires done: the style arrows go and the rows hide.
    void removeStyleArrows();
    void hideStyleRows();
    void hideFittedWires();
    std::string wireKey(Arch arch, const std::string& style) const;

    const ArchWire& getArch(Arch arch) const { return arches_[arch]; }
    bool isSingleArch() const { return !(arches_[kLower].braced && arches_[kUpper].braced); }
    engine::Button* getPrevStyleArrow() const { return prev_style_arrow_; }
    engine::Button* getNextStyleArrow() const { return next_style_arrow_; }
    int getStylePage() const { return style_page_; }
    int getWiresFitted() const { return wires_fitted_; }

private:
    void addStyleRow(Arch arch, float rowY, bool badges, bool eitherKey);
    void addStyleArrows();
    void createString(Arch arch);
    void touchForString(Arch arch);
    void touchForStart(Arch arch, engine::Sprite* area, bool fromLeft);
    bool onStyleBegan(Arch arch, engine::Sprite* picture, engine::Touch* touch);
    void onStyleMoved(Arch arch, engine::Sprite* picture, engine::Touch* touch);
    bool onStartBegan(Arch arch, engine::Sprite* area, engine::Touch* touch);
    void onStartMoved(Arch arch, bool fromLeft, engine::Touch* touch);
    void onStartEnded();
    void setPositionForGuide(Arch arch);
    void setDoneString(Arch arch);
    void turnStylePage(int step, engine::Button* pressed);
    engine::Vec2 scenePoint(engine::Touch* touch) const;

    BracesPhaseHost* host_;
    std::array<ArchWire, 2> arches_;
    int runner_index_ = 0;
    int wires_fitted_ = 0;
    int style_page_ = 0;
    engine::Button* prev_style_arrow_ = nullptr;
    engine::Button* next_style_arrow_ = nullptr;
    bool badge_still_ = true;
};
