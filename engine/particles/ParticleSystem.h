#pragma once

#include <string>
#include <vector>

#include "particles/Particle.h"
#include "base/Color4F.h"
#include "base/Rect.h"
#include "base/RefPtr.h"
#include "base/Value.h"
#include "core/scene/BlendFunc.h"
#include "core/scene/Node.h"

namespace engine {

class Texture2D;

// An emitter and the simulation of its particles, configured from a
// particle-designer property list or by setters; ParticleSystemQuad draws it.
//
// While on stage it runs every frame: it emits emissionRate particles per
// second (never more than totalParticles alive at once) until `duration`
// seconds have passed (DURATION_INFINITY: for ever), and moves, turns, grows
// and fades each particle from its start to its end values over its life.
// Every variance is value + variance x a draw in [-1, 1) from engine::Random,
// so runs repeat under the same seed. A system that has stopped and whose
// last particle has died removes itself from its parent when auto-remove is
// on.
//
// Modes: GRAVITY (speed along `angle`, gravity, radial and tangential
// acceleration) and RADIUS (particles circle the emitter at a radius going
// from the start to the end radius).
//
// Position types: FREE particles stay where they were emitted in the world
// when the emitter (or any of its ancestors) moves; RELATIVE ones stay put in
// the parent's space (they follow the parent, not the emitter); GROUPED ones
// move with the emitter.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

    std::string getClassName() const override { return "ParticleSystem"; }

    // The file's folder is where its texture is looked for first. A missing
    // or empty file is logged and gives an empty system that never emits.
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& folder);
    bool initWithTotalParticles(int count);
    // 150 particles, nothing else set.
    bool init() override { return initWithTotalParticles(150); }

    ~ParticleSystem() override;  // out of line, as the constructor: Texture2D is only declared here

    // --- running ---
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void stopSystem();
    // Starts over: no particles, elapsed time 0, emitting.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particles_.size() >= static_cast<size_t>(totalParticles_); }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    float getElapsed() const { return elapsed_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // --- emission ---
    void setTotalParticles(int count) { totalParticles_ = count > 0 ? count : 0; }
    int getTotalParticles() const { return totalParticles_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond > 0 ? perSecond : 0; }
    float getEmissionRate() const { return emissionRate_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    // Degrees, counter-clockwise from +x.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    // Where particles start, relative to the emitter, and its spread.
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    Mode getEmitterMode() const { return mode_; }

    // --- look over life ---
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    // START_SIZE_EQUAL_TO_END_SIZE keeps the start size.
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    // Degrees, clockwise.
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& color) { endColorVar_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // --- gravity mode ---
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    // Particles turn to face where they fly.
    void setRotationIsDir(bool follow) { rotationIsDir_ = follow; }
    bool getRotationIsDir() const { return rotationIsDir_; }

    // --- radius mode ---
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float radius) { startRadiusVar_ = radius; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    // START_RADIUS_EQUAL_TO_END_RADIUS keeps the start radius.
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float radius) { endRadiusVar_ = radius; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    // Degrees per second, counter-clockwise.
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

    // --- picture ---
    // The whole texture; nullptr draws nothing.
    void setTexture(Texture2D* texture);
    // A region of the texture, in its pixels from the top-left corner.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getTextureRect() const { return textureRect_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    // Additive: {source alpha, one}; off: normal alpha blending.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return blendFunc_ == BlendFunc::ADDITIVE; }

protected:
    ParticleSystem();

    // Maps particles' startPos into the system's own space (see drawPosition).
    AffineTransform emissionToNode() const;
    // Where a particle is drawn, in the system's own space.
    Vec2 drawPosition(const Particle& particle, const AffineTransform& emissionToNode) const;

private:
    void readEmission(const ValueMap& map);
    void readLook(const ValueMap& map);
    void readModes(const ValueMap& map);
    void readBlend(const ValueMap& map);
    void readTexture(const ValueMap& map, const std::string& folder);
    void emit(int count);
    void addParticle();
    void initMotion(Particle& p);
    void updateParticles(float dt);
    void moveParticle(Particle& p, float dt) const;
    bool finishIfDone();

    std::string sourceFile_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool autoRemoveOnFinish_ = false;

    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float duration_ = DURATION_INFINITY;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 sourcePosition_, posVar_;
    PositionType positionType_ = PositionType::FREE;
    Mode mode_ = Mode::GRAVITY;

    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0;
    float endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0};
    Color4F endColor_, endColorVar_{0, 0, 0, 0};

    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    bool rotationIsDir_ = false;

    float startRadius_ = 0, startRadiusVar_ = 0;
    float endRadius_ = START_RADIUS_EQUAL_TO_END_RADIUS, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
