#pragma once

#include "base/Vec2.h"

namespace engine {
class Event;
class ParticleSystemQuad;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class ParticleRemind;
class ToolHost;

// The two tools of every treatment run: the sprayer fills the water in the
// mouth while its nozzle is over the mouth, the dental suction empties it
// while its tip is; left alone for 10 s the mouth fills again by itself.
// They count for nothing, carry no lock and have no place in the row.
class SprayerAndSuction {
public:
    static constexpr float kStepPerPoll = 0.5555555555555556f;  // percent
    static constexpr float kPollInterval = 0.016666668f;
    static constexpr float kWaterDelay = 10.0f;
    static constexpr float kRefillSeconds = 3.0f;
    static constexpr float kRefillBelow = 20.0f;
    static constexpr float kSprayerTop = 870.0f;         // design pixels
    static constexpr float kSuctionLeftFromRight = 600.0f;  // design pixels
    static const char* const kSprayerName;
    static const char* const kSuctionName;

    explicit SprayerAndSuction(ToolHost* host);

    // The hint, the water, both tools with their companions and polls.
    void setUp();
    // The refill, once per frame.
    void updateWater(float dt);

    void contactForSpray();
    void contactForSuction();

    bool onSprayerBegan(engine::Touch* touch, engine::Event* event);
    void onSprayerMoved(engine::Touch* touch, engine::Event* event);
    void onSprayerEnded(engine::Touch* touch, engine::Event* event);
    bool onSuctionBegan(engine::Touch* touch, engine::Event* event);
    void onSuctionMoved(engine::Touch* touch, engine::Event* event);
    void onSuctionEnded(engine::Touch* touch, engine::Event* event);

    engine::Sprite* getSprayer() const { return tool_sprayer_; }
    engine::Sprite* getSuction() const { return tool_suction_; }
    engine::ProgressTimer* getWater() const { return water_; }
    ParticleRemind* getHintWater() const { return hint_water_; }
    engine::ParticleSystemQuad* getSprayParticle() const { return spray_particle_; }
    engine::Sprite* getWind1() const { return wind_suction_1_; }
    engine::Sprite* getWind2() const { return wind_suction_2_; }
    const engine::Vec2& getSprayerHome() const { return sprayer_home_; }
    const engine::Vec2& getSuctionHome() const { return suction_home_; }
    bool isSpraying() const { return spraying_; }
    bool isSucking() const { return sucking_; }
    bool isWaterBusy() const { return water_busy_; }
    float getWaterIdleTime() const { return water_idle_time_; }

private:
    void touchForToolSprayer();
    void touchForToolDentalSuction();
    void runPoll(engine::Sprite* tool, void (SprayerAndSuction::*poll)());
    bool touchesMouth(const engine::Sprite* tool) const;
    void addWater(float change);
    bool takesTouch(engine::Sprite* tool, const char* marker, engine::Touch* touch) const;
    void flyHome(engine::Sprite* tool, const char* marker, const engine::Vec2& home);

    ToolHost* host_;
    ParticleRemind* hint_water_ = nullptr;
    bool sprayer_hint_shown_ = false;
    bool suction_hint_shown_ = false;
    engine::ProgressTimer* water_ = nullptr;
    bool water_busy_ = false;
    float water_idle_time_ = 0;
    float water_delay_ = kWaterDelay;
    bool spraying_ = false;
    bool sucking_ = false;
    engine::Sprite* tool_sprayer_ = nullptr;
    engine::Vec2 sprayer_home_;
    int sprayer_sound_id_ = 0;
    engine::ParticleSystemQuad* spray_particle_ = nullptr;
    engine::Sprite* tool_suction_ = nullptr;
    engine::Vec2 suction_home_;
    int suction_sound_id_ = 0;
    engine::Sprite* wind_suction_1_ = nullptr;
    engine::Sprite* wind_suction_2_ = nullptr;
    engine::Vec2 wind_home_;
};
