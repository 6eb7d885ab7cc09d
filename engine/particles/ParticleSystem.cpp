/*
 * Simulates a particle emitter: it reads settings from a designer file, emits particles at a
 * steady rate and moves each one until its life runs out. initWithFile loads the map and
 * initWithDictionary sizes the pool before reading the settings, because the emission rate depends
 * on that size. On stage, update() emits, then moves, then checks whether the node should remove
 * itself. A particle's random values and rates of change are fixed at birth, so later steps need
 * little more than the elapsed time.
 */
#include "particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "particles/ParticleTextureData.h"
#include "base/Log.h"
#include "base/NumberCast.h"
#include "base/Random.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "platform/PathGuard.h"

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180;

// The fallback is for a missing key only; a value that is present is converted as it stands.
float number(const ValueMap& map, const char* key, float fallback = 0) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.asFloat();
}

std::string text(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? "" : it->second.asString();
}

// Each channel falls back by itself, so a file that gives only "startColorRed" keeps the
// fallback's green, blue and alpha.
Color4F color(const ValueMap& map, const std::string& prefix, const Color4F& fallback) {
    return Color4F(number(map, (prefix + "Red").c_str(), fallback.r), number(map, (prefix + "Green").c_str(), fallback.g),
                   number(map, (prefix + "Blue").c_str(), fallback.b), number(map, (prefix + "Alpha").c_str(), fallback.a));
}

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// value + variance x [-1, 1).
float vary(float value, float variance) { return value + variance * Random::minusOneToOne(); }

// Drawn in separate statements because C++ leaves the order of evaluating arguments open; this way
// a repeated random sequence gives the same colours. A red of 0.9 varied by +0.15 is cut to 1.
Color4F varyColor(const Color4F& value, const Color4F& variance) {
    const float r = clamp01(vary(value.r, variance.r));
    const float g = clamp01(vary(value.g, variance.g));
    const float b = clamp01(vary(value.b, variance.b));
    const float a = clamp01(vary(value.a, variance.a));
    return Color4F(r, g, b, a);
}

// Maps OpenGL's numeric blend constants to the engine's factors. For an unknown number it returns
// false and leaves factor as it was.
bool blendFactorFromGL(int gl, BlendFactor& factor) {
    switch (gl) {
        case 0: factor = BlendFactor::ZERO; return true;
        case 1: factor = BlendFactor::ONE; return true;
        case 0x300: factor = BlendFactor::SRC_COLOR; return true;
        case 0x301: factor = BlendFactor::ONE_MINUS_SRC_COLOR; return true;
        case 0x302: factor = BlendFactor::SRC_ALPHA; return true;
        case 0x303: factor = BlendFactor::ONE_MINUS_SRC_ALPHA; return true;
        case 0x304: factor = BlendFactor::DST_ALPHA; return true;
        case 0x305: factor = BlendFactor::ONE_MINUS_DST_ALPHA; return true;
        case 0x306: factor = BlendFactor::DST_COLOR; return true;
        case 0x307: factor = BlendFactor::ONE_MINUS_DST_COLOR; return true;
        default: return false;
    }
}

// Splits at either kind of slash, so a path written on Windows also gives its last part.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the trailing slash: "fx/fire.plist" gives "fx/", and a bare file name gives an empty
// folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// More than any designer file asks for; a damaged count must not take the
// memory of the whole game.
constexpr int kMaxParticles = 10000;

int particleCount(const ValueMap& map) {
    // The fallback is one above the limit, so a number that doesn't fit an int takes the same
    // logged path as one that is merely too large, such as 12000, and becomes 10000.
    const int count = integerFromFloating<int>(number(map, "maxParticles"), kMaxParticles + 1);
    if (count <= kMaxParticles) return count;
    log("ParticleSystem: maxParticles %g is out of range; using %d", number(map, "maxParticles"), kMaxParticles);
    return kMaxParticles;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// --- set-up ---

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    particles_.clear();
    setTotalParticles(count);
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    // Stored before loading, because the log messages of the readers name this file.
    sourceFile_ = plistFile;
    const ValueMap map =
        FileUtils::getInstance()->isFileExist(plistFile) ? FileUtils::getInstance()->getValueMapFromFile(plistFile)
                                                         : ValueMap();
    // A missing or empty file is not a failure: the result is true and the system has room for no
    // particles, so callers still get a usable node.
    if (map.empty()) {
        log("ParticleSystem: no emitter in '%s'; the system stays empty", plistFile.c_str());
        initWithTotalParticles(0);
        return true;
    }
    return initWithDictionary(map, folderOf(plistFile));
}

bool ParticleSystem::initWithDictionary(const ValueMap& map, const std::string& folder) {
    // Must come first: it sets totalParticles_, from which readEmission derives the rate.
    if (!initWithTotalParticles(particleCount(map))) return false;
    readEmission(map);
    readLook(map);
    readModes(map);
    readBlend(map);
    readTexture(map, folder);
    return true;
}

// The rate is the pool size over the mean lifespan: 100 particles living 2 seconds give 50 per
// second. Without a positive lifespan the pool size itself is used as the rate, which avoids a
// division by zero.
void ParticleSystem::readEmission(const ValueMap& map) {
    duration_ = number(map, "duration", DURATION_INFINITY);
    life_ = number(map, "particleLifespan");
    lifeVar_ = number(map, "particleLifespanVariance");
    angle_ = number(map, "angle");
    angleVar_ = number(map, "angleVariance");
    // Designer files place the emitter itself with the source position.
    setPosition(number(map, "sourcePositionx"), number(map, "sourcePositiony"));
    posVar_ = Vec2(number(map, "sourcePositionVariancex"), number(map, "sourcePositionVariancey"));
    // A missing type reads as 0 and so means FREE, as does any number other than 1 and 2.
    const int type = integerFromFloating<int>(number(map, "positionType"));
    positionType_ = type == 1 ? PositionType::RELATIVE : type == 2 ? PositionType::GROUPED : PositionType::FREE;
    // Enough to keep the pool full over one life.
    emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : static_cast<float>(totalParticles_);
}

void ParticleSystem::readLook(const ValueMap& map) {
    startSize_ = number(map, "startParticleSize");
    startSizeVar_ = number(map, "startParticleSizeVariance");
    // A missing finish size becomes the marker that makes addParticle keep the size constant.
    endSize_ = number(map, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    endSizeVar_ = number(map, "finishParticleSizeVariance");
    startSpin_ = number(map, "rotationStart");
    startSpinVar_ = number(map, "rotationStartVariance");
    endSpin_ = number(map, "rotationEnd");
    endSpinVar_ = number(map, "rotationEndVariance");
    // Missing variances must mean no variation, so they fall back to zero in every channel and not
    // to the default colour.
    const Color4F none(0, 0, 0, 0);
    startColor_ = color(map, "startColor", Color4F());
    startColorVar_ = color(map, "startColorVariance", none);
    endColor_ = color(map, "finishColor", Color4F());
    endColorVar_ = color(map, "finishColorVariance", none);
}

void ParticleSystem::readModes(const ValueMap& map) {
    mode_ = integerFromFloating<int>(number(map, "emitterType")) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    gravity_ = Vec2(number(map, "gravityx"), number(map, "gravityy"));
    speed_ = number(map, "speed");
    speedVar_ = number(map, "speedVariance");
    radialAccel_ = number(map, "radialAcceleration");
    radialAccelVar_ = number(map, "radialAccelVariance");
    tangentialAccel_ = number(map, "tangentialAcceleration");
    tangentialAccelVar_ = number(map, "tangentialAccelVariance");
    auto follow = map.find("rotationIsDir");
    rotationIsDir_ = follow != map.end() && follow->second.asBool();
    // Particles in radius mode travel from maxRadius to minRadius, so the larger name is the
    // start. From 100 to 0 over 2 seconds the radius changes by -50 per second.
    startRadius_ = number(map, "maxRadius");
    startRadiusVar_ = number(map, "maxRadiusVariance");
    endRadius_ = number(map, "minRadius", START_RADIUS_EQUAL_TO_END_RADIUS);
    endRadiusVar_ = number(map, "minRadiusVariance");
    rotatePerSecond_ = number(map, "rotatePerSecond");
    rotatePerSecondVar_ = number(map, "rotatePerSecondVariance");
}

// Our pictures have straight alpha, so a source factor of ONE (written for
// premultiplied pictures) becomes SRC_ALPHA: the same look, without
// transparent texels lighting up.
void ParticleSystem::readBlend(const ValueMap& map) {
    // The defaults are OpenGL's source alpha and one minus source alpha. The fallback -1 is no
    // known factor, so a number that doesn't fit an int is rejected below.
    const int src = integerFromFloating<int>(number(map, "blendFuncSource", 0x302), -1);
    const int dst = integerFromFloating<int>(number(map, "blendFuncDestination", 0x303), -1);
    BlendFunc blend;
    if (!blendFactorFromGL(src, blend.src) || !blendFactorFromGL(dst, blend.dst)) {
        log("ParticleSystem: unknown blend function %d, %d in '%s'; using normal alpha blending", src, dst,
            sourceFile_.c_str());
        // Replaces both factors, since the check may have filled in just one of them.
        blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    // ONE with ONE becomes SRC_ALPHA with ONE, which still adds light. ONE with ZERO is a plain
    // overwrite and stays.
    if (blend.src == BlendFactor::ONE && blend.dst != BlendFactor::ZERO) blend.src = BlendFactor::SRC_ALPHA;
    blendFunc_ = blend;
}

// The named file next to the emitter file, else as named from the search
// paths, else the inline picture.
void ParticleSystem::readTexture(const ValueMap& map, const std::string& folder) {
    std::string name = text(map, "textureFileName");
    // A rejected path is cut to its last part and checked again. If "../art/spark.png" is refused,
    // "spark.png" is tried; if that is refused too, the emitter counts as having no texture name
    // and only the inline picture is left.
    if (!name.empty() && !PathGuard::isSafeRelativePath(name)) name = fileNameOf(name);
    if (!name.empty() && !PathGuard::isSafeRelativePath(name)) {
        log("ParticleSystem: refused texture name in '%s'", sourceFile_.c_str());
        name.clear();
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string besideFile = name.empty() ? "" : PathGuard::join(folder, name);
    Texture2D* texture = nullptr;
    if (!besideFile.empty() && files->isFileExist(besideFile)) texture = TextureCache::getInstance()->addImage(besideFile);
    else if (!name.empty() && files->isFileExist(name)) texture = TextureCache::getInstance()->addImage(name);

    const std::string inlineData = text(map, "textureImageData");
    if (!texture && !inlineData.empty()) {
        std::string error;
        RefPtr<Image> image = ParticleTextureData::decode(inlineData, error);
        // An unnamed inline picture gets a key made from its emitter file, so pictures from
        // different files don't share a cache entry.
        const std::string key = name.empty() ? sourceFile_ + "#textureImageData" : besideFile;
        if (image) texture = TextureCache::getInstance()->addImage(image.get(), key);
        else log("ParticleSystem: inline texture of '%s' unusable: %s", sourceFile_.c_str(), error.c_str());
    }
    if (!texture && !name.empty()) log("ParticleSystem: texture '%s' of '%s' not found", name.c_str(), sourceFile_.c_str());
    // May be null; the texture rectangle is then zero.
    setTexture(texture);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    setTextureWithRect(texture, texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    texture_ = texture;
    textureRect_ = rect;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    blendFunc_ = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// --- running ---

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    // Emission and motion pause off stage. Live particles are kept and go on when the node enters
    // again.
    unscheduleUpdate();
    Node::onExit();
}

// Ends emission only: live particles play out, and update() goes on moving them.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Unlike stopSystem(), this drops the live particles at once and starts the duration afresh.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// New particles first, then every particle moves by dt (the new ones too).
void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // No time is saved up while the pool is full; otherwise a burst would follow as soon as
        // places came free.
        if (!isFull()) emitCounter_ += dt;
        // The small slack keeps 0.02 s x 50 per second from rounding to 0.
        // A rate too high for an int (a tiny lifespan) fills the pool at once.
        const int due = integerFromFloating<int>(emitCounter_ * emissionRate_ + 1e-4f, totalParticles_);
        // At 50 per second, 0.1 s makes 5 due. With 98 of 100 places taken only 2 are emitted, and
        // the counter keeps 0.1 - 2/50 = 0.06 s.
        const int count = std::min(due, totalParticles_ - getParticleCount());
        if (count > 0) {
            emit(count);
            // The unused time carries over, so low rates add up across frames. The lower bound is
            // needed because the slack above can emit a particle slightly early.
            emitCounter_ = std::max(0.0f, emitCounter_ - static_cast<float>(count) / emissionRate_);
        }
        elapsed_ += dt;
        // A negative duration never ends the emission.
        if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
    }
    updateParticles(dt);
    // Has to stay last: removing the node from its parent may release the last reference to it, so
    // no member may be touched afterwards.
    finishIfDone();
}

bool ParticleSystem::finishIfDone() {
    // Waits for the last particle to die, so a stopped effect fades out before its node goes.
    if (active_ || !particles_.empty() || !autoRemoveOnFinish_) return false;
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
    return true;
}

// Doesn't check for room itself; update() has already limited count to the free places.
void ParticleSystem::emit(int count) {
    particles_.reserve(particles_.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) addParticle();
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, vary(life_, lifeVar_));
    // A zero lifespan gives zero rates instead of a division by zero. Such a particle is dropped
    // by updateParticles in the same update.
    const float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.pos.x = vary(sourcePosition_.x, posVar_.x);
    p.pos.y = vary(sourcePosition_.y, posVar_.y);

    const Color4F start = varyColor(startColor_, startColorVar_);
    const Color4F end = varyColor(endColor_, endColorVar_);
    p.color = start;
    // Change per second, so that the end colour is reached as life runs out: red from 1 to 0 over
    // 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                           (end.a - start.a) * perSecond);

    p.size = std::max(0.0f, vary(startSize_, startSizeVar_));
    // With the marker set, deltaSize stays 0 and the size never changes.
    if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE)
        p.deltaSize = (std::max(0.0f, vary(endSize_, endSizeVar_)) - p.size) * perSecond;

    p.rotation = vary(startSpin_, startSpinVar_);
    p.deltaRotation = (vary(endSpin_, endSpinVar_) - p.rotation) * perSecond;

    // Remembers where the emitter is now, so a FREE particle stays behind in the world and a
    // RELATIVE one in the parent when the emitter moves. GROUPED needs no start, as drawPosition
    // ignores it.
    if (positionType_ == PositionType::FREE) p.startPos = convertToWorldSpace(Vec2::ZERO);
    else if (positionType_ == PositionType::RELATIVE) p.startPos = getPosition();
    initMotion(p);
    particles_.push_back(p);
}

void ParticleSystem::initMotion(Particle& p) {
    const float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    const float angle = vary(angle_, angleVar_) * DEGREES_TO_RADIANS;
    if (mode_ == Mode::GRAVITY) {
        const float speed = vary(speed_, speedVar_);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(radialAccel_, radialAccelVar_);
        p.tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
        // Overwrites the spin chosen in addParticle, which is why initMotion runs after it. The
        // sign flips because atan2 counts anticlockwise and rotation clockwise: a particle flying
        // straight up gets -90.
        if (rotationIsDir_) p.rotation = -std::atan2(p.dir.y, p.dir.x) / DEGREES_TO_RADIANS;
        return;
    }
    p.radius = vary(startRadius_, startRadiusVar_);
    // With the marker set, the end equals this particle's own varied start, so its radius stays
    // constant.
    const float endRadius = endRadius_ == START_RADIUS_EQUAL_TO_END_RADIUS ? p.radius : vary(endRadius_, endRadiusVar_);
    p.deltaRadius = (endRadius - p.radius) * perSecond;
    p.angle = angle;
    // Holds radians per second despite its name, because moveParticle adds it to an angle in
    // radians.
    p.degreesPerSecond = vary(rotatePerSecond_, rotatePerSecondVar_) * DEGREES_TO_RADIANS;
}

void ParticleSystem::updateParticles(float dt) {
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        // Life is reduced first, so a particle that has just expired is not moved. The erase below
        // then removes the dead in one pass and keeps the others in order.
        if (p.timeToLive > 0) moveParticle(p, dt);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());
}

void ParticleSystem::moveParticle(Particle& p, float dt) const {
    if (mode_ == Mode::GRAVITY) {
        // A particle at the very centre has no direction, so it gets neither radial nor tangential
        // pull in this step.
        const Vec2 radial = p.pos != Vec2::ZERO ? p.pos.getNormalized() : Vec2::ZERO;
        // The radial direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        // Speed changes before position, so this step's acceleration already counts in the move
        // below.
        p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity_) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Computed afresh from angle and radius, which replaces the random offset given at birth.
        // Angle 0 with radius 10 lies at (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    // Kept from going negative when the last step overshoots an end size of 0.
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// --- placement ---

AffineTransform ParticleSystem::emissionToNode() const {
    // Gives the transform from the space startPos was recorded in to the node's current space, so
    // the cases must match those in addParticle.
    switch (positionType_) {
        case PositionType::FREE: return getWorldToNodeTransform();
        case PositionType::RELATIVE: return getParentToNodeTransform();
        case PositionType::GROUPED: break;
    }
    return AffineTransform::IDENTITY;
}

Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& toNode) const {
    if (positionType_ == PositionType::GROUPED) return p.pos;
    // Only the birth point is transformed; the offset is already in node space. If an unrotated,
    // unscaled FREE emitter has moved 30 to the right since, its start maps to (-30, 0), and a
    // particle at offset (5, 0) is drawn at (-25, 0), unmoved in the world.
    return toNode.apply(p.startPos) + p.pos;
}

}  // namespace engine
