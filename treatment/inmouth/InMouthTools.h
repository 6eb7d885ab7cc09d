#pragma once

#include <array>
#include <string>

#include "base/Rect.h"
#include "base/Vec2.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

class InMouthToolHost;
struct InMouthTargets;

// The four tools of the in-mouth popup along the bottom of the screen: the
// laze burns acne away in three contacts (the sore under it then shows), the
// cream star covers a bared sore once, the light laze kills a virus with one
// touch, and the small suction fades a smell in four contacts. Their drag
// differs from the table tools': no padlock, no eyes, and the note panel
// shows with the first pick-up. The laze and the suction are tested by a
// poll while held, the other two on every move. The cleaning sequences run
// on their own and finish after a release too.
class InMouthTools {
public:
    enum Kind { Laze, CreamStar, LightLaze, SmallSuction };
    static constexpr int kKinds = 4;
    static constexpr float kReturnSeconds = 1.0f;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr int kHeldZ = 50;

    struct Tool {
        engine::Sprite* sprite = nullptr;
        std::string name;
        engine::Vec2 home;
        bool held = false;
        bool drag = true;
        bool done = false;
    };

    InMouthTools(InMouthToolHost* host, InMouthTargets& targets);

    // The four tools with their children, listeners and polls, in the order
    // laze, cream star, light laze, small suction.
    void setUp();

    bool onTouchBegan(Kind kind, engine::Touch* touch);
    void onTouchMoved(Kind kind, engine::Touch* touch);
    void onTouchEnded(Kind kind, engine::Touch* touch);

    void checkContactLaze();
    void checkContactSmallSuction();
    void checkLazeDone();
    void checkCreamStarDone();
    void checkLightLazeDone();
    void checkSmallSuctionDone();
    bool isCheckLazeDone() const;
    bool isCheckCreamStarDone() const;
    bool isCheckLightLazeDone() const;
    bool isCheckSmallSuctionDone() const;

    // The working area of a tool in window coordinates.
    engine::Rect workRect(Kind kind) const;

    const Tool& tool(Kind kind) const { return tools_[kind]; }
    engine::Sprite* getWorkNode(Kind kind) const;
    engine::Sprite* getLazeFlash(int index) const { return laze_flash_[index]; }
    engine::Sprite* getSuctionWind(int index) const { return suction_wind_[index]; }
    engine::Sprite* getLightBeam() const { return light_beam_; }
    int getLazeEffectId() const { return laze_effect_id_; }
    int getSuctionEffectId() const { return suction_effect_id_; }

private:
    engine::Sprite* addTool(Kind kind, const std::string& picture, const std::string& name, const engine::Vec2& at, int z);
    engine::Sprite* addChildAt(engine::Sprite* tool, const std::string& picture, const engine::Vec2& at, bool hidden);
    void installTouch(Kind kind);
    void startEffects(Kind kind);
    void stopEffects(Kind kind);
    void hideHints(Kind kind);
    void testCreamStar();
    void testLightLaze();
    // The done step of a tool, once: sound, flags, home, star tick, count.
    void finish(Kind kind);

    InMouthToolHost* host_;
    InMouthTargets& targets_;
    std::array<Tool, kKinds> tools_;
    std::array<engine::Sprite*, 2> laze_flash_{};
    std::array<engine::Sprite*, 2> suction_wind_{};
    engine::Sprite* laze_contact_ = nullptr;
    engine::Sprite* cream_contact_ = nullptr;
    engine::Sprite* light_beam_ = nullptr;
    engine::Sprite* suction_tip_ = nullptr;
    engine::Sprite* laze_runner_ = nullptr;
    engine::Sprite* suction_runner_ = nullptr;
    int laze_effect_id_ = 0;
    int suction_effect_id_ = 0;
};
