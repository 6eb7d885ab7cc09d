/*
 * Translates the few attributes of a catalogue entry into a full emitter description. The
 * attributes are checked first, and the first bad one ends the work with its message; only then is
 * the map filled, partly from the attributes and partly from fixed values, and turned into XML.
 * The keys of both emitter types are written whatever the mode, so emitterType alone tells them
 * apart.
 */
#include "ParticleWriter.h"

#include <filesystem>

#include "Palette.h"
#include "Sizes.h"
#include "base/Value.h"
#include "platform/Plist.h"

namespace resgen {

namespace {

// An absent key is fine and leaves the fallback in value; a key that is present but not numeric is
// an error that names the key.
bool numberAttribute(const CatalogueEntry& entry, const std::string& key, double fallback, double& value,
                     std::string& error) {
    value = fallback;
    if (!entry.has(key)) return true;
    if (Sizes::number(entry.get(key), value)) return true;
    error = key + "= must be a number";
    return false;
}

// A colour as the designer files keep it: four numbers of 0..1 under
// PREFIXRed, PREFIXGreen, PREFIXBlue and PREFIXAlpha.
void putColour(engine::ValueMap& map, const std::string& prefix, double red, double green, double blue,
               double alpha) {
    map[prefix + "Red"] = red;
    map[prefix + "Green"] = green;
    map[prefix + "Blue"] = blue;
    map[prefix + "Alpha"] = alpha;
}

}  // namespace

std::string ParticleWriter::plist(const CatalogueEntry& entry, std::string& error) {
    std::string texture = entry.get("texture");
    if (texture.empty()) {
        error = "a particle needs texture=";
        return "";
    }
    std::string mode = entry.get("mode", "gravity");
    if (mode != "gravity" && mode != "radius") {
        error = "mode must be gravity or radius";
        return "";
    }
    double duration = 0, count = 0, life = 0, speed = 0, size = 0, endSize = 0;
    // The chain stops at the first failure, so error holds the message of the first bad attribute
    // in this order.
    if (!numberAttribute(entry, "duration", -1, duration, error) || !numberAttribute(entry, "count", 50, count, error) ||
        !numberAttribute(entry, "life", 1, life, error) || !numberAttribute(entry, "speed", 100, speed, error) ||
        !numberAttribute(entry, "size", 32, size, error) || !numberAttribute(entry, "endsize", 8, endSize, error)) {
        return "";
    }
    Rgba colour{255, 255, 255, 255};
    // Without color= the particles stay white, which leaves the tint to the texture.
    if (entry.has("color") && !Palette::parse(entry.get("color"), colour)) {
        error = "color must be RRGGBB";
        return "";
    }
    engine::ValueMap map;
    // The file name without folder and extension: "fx/spark.plist" gives "spark".
    map["configName"] = std::filesystem::path(entry.path).stem().string();
    // The cast drops any fraction, so count=12.7 gives 12.
    map["maxParticles"] = static_cast<int>(count);
    map["duration"] = duration;
    map["emitterType"] = mode == "gravity" ? 0 : 1;
    map["particleLifespan"] = life;
    // Lifespan, speed and start size each vary by a quarter of their value: the defaults 1, 100
    // and 32 get 0.25, 25 and 8.
    map["particleLifespanVariance"] = life / 4;
    map["angle"] = 90.0;
    // A variance of 180 to either side of the angle covers the full circle, so particles leave in
    // all directions.
    map["angleVariance"] = 180.0;
    map["speed"] = speed;
    map["speedVariance"] = speed / 4;
    // Gravity and both accelerations are zero, so in gravity mode particles keep a straight
    // course.
    map["gravityx"] = 0.0;
    map["gravityy"] = 0.0;
    map["radialAcceleration"] = 0.0;
    map["radialAccelVariance"] = 0.0;
    map["tangentialAcceleration"] = 0.0;
    map["tangentialAccelVariance"] = 0.0;
    map["maxRadius"] = 80.0;
    map["maxRadiusVariance"] = 10.0;
    map["minRadius"] = 0.0;
    map["minRadiusVariance"] = 0.0;
    map["rotatePerSecond"] = 180.0;
    map["rotatePerSecondVariance"] = 30.0;
    map["sourcePositionx"] = 0.0;
    map["sourcePositiony"] = 0.0;
    map["sourcePositionVariancex"] = 4.0;
    map["sourcePositionVariancey"] = 4.0;
    map["startParticleSize"] = size;
    map["startParticleSizeVariance"] = size / 4;
    map["finishParticleSize"] = endSize;
    map["finishParticleSizeVariance"] = 0.0;
    map["rotationStart"] = 0.0;
    map["rotationStartVariance"] = 0.0;
    map["rotationEnd"] = 0.0;
    map["rotationEndVariance"] = 0.0;
    // Bytes become the 0..1 range of the format: 255 gives 1.0 and 51 gives 0.2.
    const double red = colour.r / 255.0, green = colour.g / 255.0, blue = colour.b / 255.0;
    putColour(map, "startColor", red, green, blue, 1.0);
    putColour(map, "startColorVariance", 0.1, 0.1, 0.1, 0.0);
    // The same colour as at the start but with alpha 0, so particles fade out without changing
    // hue. Both alpha variances are 0, which keeps the fade equal for all of them.
    putColour(map, "finishColor", red, green, blue, 0.0);
    putColour(map, "finishColorVariance", 0.0, 0.0, 0.0, 0.0);
    map["blendFuncSource"] = 770;       // source alpha
    map["blendFuncDestination"] = 1;    // one: additive
    // Works on the path text alone, so the texture need not exist yet. For "fx/spark.plist", the
    // texture "fx/dot.png" becomes "dot.png" and "images/dot.png" becomes "../images/dot.png".
    map["textureFileName"] =
        std::filesystem::path(texture).lexically_relative(std::filesystem::path(entry.path).parent_path()).generic_string();
    return engine::Plist::toXml(engine::Value(map));
}

}  // namespace resgen
