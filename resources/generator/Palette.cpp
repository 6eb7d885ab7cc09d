/*
 * Turns a path into a stable colour and derives related colours from a given one. The path is
 * hashed, parts of the hash choose hue, saturation and value within bounds, and the result is
 * converted to opaque RGB. The other methods work on their arguments alone, and nothing here keeps
 * state.
 */
#include "Palette.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace resgen {

namespace {

uint32_t fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    // Unsigned bytes keep the hash the same on platforms where char is signed.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Hue in degrees picks one of six sectors. For hue 120, saturation 0.5 and value 0.8, c is 0.4, h
// is 2 and x is 0, so green gets 0.4; adding m = 0.4 to each channel gives 102, 204, 102.
Rgba fromHsv(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = std::fmod(hue, 360.0f) / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1) { r = c; g = x; }
    else if (h < 2) { r = x; g = c; }
    else if (h < 3) { g = c; b = x; }
    else if (h < 4) { g = x; b = c; }
    else if (h < 5) { r = x; b = c; }
    else { r = c; b = x; }
    float m = value - c;
    auto channel = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {channel(r), channel(g), channel(b), 255};
}

}  // namespace

Rgba Palette::forPath(const std::string& path) {
    uint32_t hash = fnv1a(path);
    float hue = static_cast<float>(hash % 360);
    // Saturation falls in 0.45..0.64 and value in 0.82..0.95, so only the hue varies widely. The
    // shifts use other bits, so that the two do not simply follow the hue.
    float saturation = 0.45f + static_cast<float>((hash >> 9) % 20) / 100.0f;
    float value = 0.82f + static_cast<float>((hash >> 17) % 14) / 100.0f;
    return fromHsv(hue, saturation, value);
}

bool Palette::parse(const std::string& text, Rgba& colour) {
    if (text.size() != 6) return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit, so "12345g" ends early and is
    // refused. colour is untouched on failure.
    if (end != text.c_str() + 6) return false;
    colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
              static_cast<uint8_t>(value), 255};
    return true;
}

Rgba Palette::darker(Rgba colour) {
    auto shade = [](uint8_t v) { return static_cast<uint8_t>(v * 6 / 10); };
    return {shade(colour.r), shade(colour.g), shade(colour.b), colour.a};
}

Rgba Palette::contrasting(Rgba colour) {
    // The weights add up to 1000, so the result stays in 0..255. Pure green gives 149 and gets
    // dark text; pure red gives 76 and gets light text.
    int luminance = (299 * colour.r + 587 * colour.g + 114 * colour.b) / 1000;
    return luminance > 140 ? Rgba{30, 30, 30, 255} : Rgba{250, 250, 250, 255};
}

}  // namespace resgen
