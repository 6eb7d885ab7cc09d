/*
 * Turns skeleton JSON text into a SkeletonData in one pass over a parsed document. Bones come
 * first, then slots, skins, event defaults and animations, because later sections look up names
 * that earlier ones have added. Faults in bones or slots stop the load with an error text, while
 * later sections skip the entries they cannot use. The small helpers at the top make missing or
 * wrongly typed members read as defaults, so the section readers need few checks of their own.
 */
#include "spine/SkeletonJson.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "spine/RotateTimeline.h"
#include "spine/ScaleTimeline.h"
#include "spine/SkeletonData.h"
#include "spine/TranslateTimeline.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// A member of the wrong type counts as missing: "x": "5" gives the fallback, not 5.
float number(const Json& object, const char* key, float fallback) {
    if (!object.IsObject()) return fallback;
    auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsNumber()) return fallback;
    return static_cast<float>(found->value.GetDouble());
}

std::string text(const Json& object, const char* key, const std::string& fallback = "") {
    if (!object.IsObject()) return fallback;
    auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsString()) return fallback;
    return std::string(found->value.GetString(), found->value.GetStringLength());
}

// The pointer leads into the parsed document and is valid only while that document lives and is
// unchanged.
const Json* member(const Json& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Bezier curves come as numbers or arrays, not strings, so they fail the string test and read as
// not stepped.
bool isStepped(const Json& key) {
    const Json* curve = member(key, "curve");
    return curve && curve->IsString() && std::string(curve->GetString()) == "stepped";
}

// A file without "bones" is accepted, but a nameless bone or an unknown parent ends the load. On
// failure, bones already added stay in data, which the caller drops.
bool readBones(const Json& root, float scale, SkeletonData& data, std::string& error) {
    const Json* bones = member(root, "bones");
    if (!bones) return true;
    if (!bones->IsArray()) {
        error = "\"bones\" is not a list";
        return false;
    }
    for (const Json& entry : bones->GetArray()) {
        BoneData bone;
        bone.name = text(entry, "name");
        if (bone.name.empty()) {
            error = "a bone has no name";
            return false;
        }
        std::string parent = text(entry, "parent");
        if (!parent.empty()) {
            // The search sees just the bones added so far, so a parent must come earlier in the
            // list. This also rules out cycles and gives each child a higher index than its
            // parent.
            bone.parentIndex = data.findBoneIndex(parent);
            if (bone.parentIndex < 0) {
                error = "bone " + bone.name + " names an unknown parent " + parent;
                return false;
            }
        }
        // Lengths and positions take the load scale; rotation and the scale factors do not. At
        // scale 0.5 a length of 50 becomes 25, while a rotation of 90 stays 90.
        bone.length = number(entry, "length", 0) * scale;
        bone.x = number(entry, "x", 0) * scale;
        bone.y = number(entry, "y", 0) * scale;
        bone.rotation = number(entry, "rotation", 0);
        bone.scaleX = number(entry, "scaleX", 1);
        bone.scaleY = number(entry, "scaleY", 1);
        data.addBone(std::move(bone));
    }
    return true;
}

// Must run after readBones, as each slot needs the index of its bone. A missing "bone" fails as
// well: it reads as an empty name, which no bone can have.
bool readSlots(const Json& root, SkeletonData& data, std::string& error) {
    const Json* slots = member(root, "slots");
    if (!slots) return true;
    if (!slots->IsArray()) {
        error = "\"slots\" is not a list";
        return false;
    }
    for (const Json& entry : slots->GetArray()) {
        SlotData slot;
        slot.name = text(entry, "name");
        std::string bone = text(entry, "bone");
        slot.boneIndex = data.findBoneIndex(bone);
        if (slot.name.empty() || slot.boneIndex < 0) {
            error = "slot " + slot.name + " has no known bone";
            return false;
        }
        slot.attachmentName = text(entry, "attachment");
        data.addSlot(std::move(slot));
    }
    return true;
}

// Adds the region attachments of one skin, given a map from slot name to attachments. An unknown
// slot is logged and skipped, and the rest of the skin is still read.
void readSkinAttachments(const Json& slotsMap, float scale, const SkeletonData& data, Skin& skin) {
    if (!slotsMap.IsObject()) return;
    for (const auto& slotEntry : slotsMap.GetObject()) {
        std::string slotName = slotEntry.name.GetString();
        int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0) {
            log("SkeletonJson: skin %s names an unknown slot %s", skin.getName().c_str(), slotName.c_str());
            continue;
        }
        if (!slotEntry.value.IsObject()) continue;
        for (const auto& attachmentEntry : slotEntry.value.GetObject()) {
            const Json& value = attachmentEntry.value;
            // An attachment without a type counts as a region. Other types are passed over
            // silently.
            if (text(value, "type", "region") != "region") continue;
            RegionAttachment attachment;
            attachment.name = attachmentEntry.name.GetString();
            // The path falls back in steps: "path", then "name", then the attachment's own key.
            // For a key "body" with only "name": "virus1/body", the path is "virus1/body" while
            // attachment.name stays "body", which is what slots look up.
            attachment.path = text(value, "path", text(value, "name", attachment.name));
            attachment.x = number(value, "x", 0) * scale;
            attachment.y = number(value, "y", 0) * scale;
            attachment.rotation = number(value, "rotation", 0);
            attachment.scaleX = number(value, "scaleX", 1);
            attachment.scaleY = number(value, "scaleY", 1);
            // The default size is scaled like a given one, so at scale 0.5 a missing width becomes
            // 16.
            attachment.width = number(value, "width", 32) * scale;
            attachment.height = number(value, "height", 32) * scale;
            skin.addAttachment(slotIndex, attachment);
        }
    }
}

void readSkins(const Json& root, float scale, SkeletonData& data) {
    const Json* skins = member(root, "skins");
    if (!skins) return;
    // Both forms end in the same reader: the object form takes the skin's name from the key, the
    // list form from a "name" member. Two entries with one name fill the same skin.
    if (skins->IsObject()) {
        for (const auto& entry : skins->GetObject()) {
            readSkinAttachments(entry.value, scale, data, data.addSkin(entry.name.GetString()));
        }
    } else if (skins->IsArray()) {
        for (const Json& entry : skins->GetArray()) {
            std::string name = text(entry, "name");
            const Json* attachments = member(entry, "attachments");
            // A list entry without a name is dropped, while a named one without attachments still
            // registers an empty skin that can be found by name.
            if (name.empty()) continue;
            Skin& skin = data.addSkin(name);
            if (attachments) readSkinAttachments(*attachments, scale, data, skin);
        }
    }
}

// Must run before readAnimations, which takes missing values of event keys from here and drops
// keys whose event is not listed.
void readEventDefaults(const Json& root, SkeletonData& data) {
    const Json* events = member(root, "events");
    if (!events || !events->IsObject()) return;
    for (const auto& entry : events->GetObject()) {
        SpineEvent event;
        event.name = entry.name.GetString();
        // The number is cut towards zero, so 2.7 becomes 2.
        event.intValue = static_cast<int>(number(entry.value, "int", 0));
        event.floatValue = number(entry.value, "float", 0);
        event.stringValue = text(entry.value, "string");
        data.addEvent(std::move(event));
    }
}

// The largest "time" of any key anywhere below `value`.
float lastKeyTime(const Json& value) {
    // Starting from 0 means the result is never negative, and a value without keys gives 0.
    float last = 0;
    if (value.IsArray()) {
        for (const Json& item : value.GetArray()) {
            // A "time" counts only on an object that is directly a list item. The recursion also
            // reaches lists deeper down: rotate keys up to 0.5 and a slot key at 1.2 give 1.2.
            if (item.IsObject()) last = std::max(last, number(item, "time", 0));
            last = std::max(last, lastKeyTime(item));
        }
    } else if (value.IsObject()) {
        for (const auto& entry : value.GetObject()) last = std::max(last, lastKeyTime(entry.value));
    }
    return last;
}

// Reads keys of one or two numbers; `values` has room for no more, so valuesPerFrame must not
// exceed 2. `keys` must already be known to be an array. The factor is applied to defaults too,
// which changes nothing for a default of 0 or a factor of 1.
KeyframeCurve readCurve(const Json& keys, int valuesPerFrame, const char* const* names, const float* defaults,
                        float valueScale) {
    KeyframeCurve curve(valuesPerFrame);
    for (const Json& key : keys.GetArray()) {
        float values[2] = {0, 0};
        for (int i = 0; i < valuesPerFrame; ++i) values[i] = number(key, names[i], defaults[i]) * valueScale;
        curve.addFrame(number(key, "time", 0), values, isStepped(key));
    }
    return curve;
}

// Appends one timeline for each non-empty rotate, translate or scale list. An unknown bone loses
// its timelines, but the animation is kept.
void readBoneTimelines(const Json& bonesMap, float scale, const SkeletonData& data, const std::string& animation,
                       std::vector<std::unique_ptr<Timeline>>& timelines) {
    if (!bonesMap.IsObject()) return;
    static const char* const xy[] = {"x", "y"};
    static const float zero[] = {0, 0};
    static const float one[] = {1, 1};
    for (const auto& boneEntry : bonesMap.GetObject()) {
        int boneIndex = data.findBoneIndex(boneEntry.name.GetString());
        if (boneIndex < 0) {
            log("SkeletonJson: animation %s names an unknown bone %s", animation.c_str(), boneEntry.name.GetString());
            continue;
        }
        if (!boneEntry.value.IsObject()) continue;
        for (const auto& timelineEntry : boneEntry.value.GetObject()) {
            const Json& keys = timelineEntry.value;
            // Skipping empty lists means a timeline is never built on a curve without keys.
            if (!keys.IsArray() || keys.Empty()) continue;
            std::string kind = timelineEntry.name.GetString();
            if (kind == "rotate") {
                KeyframeCurve curve(RotateTimeline::kValues);
                for (const Json& key : keys.GetArray()) {
                    // "value" wins over "angle" when both are present, and a key with neither
                    // means 0 degrees.
                    float angle = number(key, "value", number(key, "angle", 0));
                    curve.addFrame(number(key, "time", 0), &angle, isStepped(key));
                }
                timelines.push_back(std::make_unique<RotateTimeline>(boneIndex, std::move(curve)));
            } else if (kind == "translate") {
                timelines.push_back(std::make_unique<TranslateTimeline>(
                    boneIndex, readCurve(keys, TranslateTimeline::kValues, xy, zero, scale)));
            } else if (kind == "scale") {
                // Scale keys are factors, so they default to 1 and are not multiplied by the load
                // scale, unlike the translate keys above.
                timelines.push_back(std::make_unique<ScaleTimeline>(
                    boneIndex, readCurve(keys, ScaleTimeline::kValues, xy, one, 1)));
            }
        }
    }
}

// Builds an animation's events from its keys. Events keep file order here; SpineAnimation sorts
// them by time.
std::vector<SpineEvent> readEventKeys(const Json& keys, const SkeletonData& data, const std::string& animation) {
    std::vector<SpineEvent> events;
    if (!keys.IsArray()) return events;
    for (const Json& key : keys.GetArray()) {
        std::string name = text(key, "name");
        const SpineEvent* defaults = data.findEvent(name);
        if (!defaults) {
            log("SkeletonJson: animation %s keys an unknown event %s", animation.c_str(), name.c_str());
            continue;
        }
        // Starts from a copy of the defaults, then overrides what the key gives. With a default
        // int of 3, a key holding just "float": 0.5 keeps the 3.
        SpineEvent event = *defaults;
        event.time = number(key, "time", 0);
        event.intValue = static_cast<int>(number(key, "int", static_cast<float>(defaults->intValue)));
        event.floatValue = number(key, "float", defaults->floatValue);
        event.stringValue = text(key, "string", defaults->stringValue);
        events.push_back(std::move(event));
    }
    return events;
}

void readAnimations(const Json& root, float scale, SkeletonData& data) {
    const Json* animations = member(root, "animations");
    if (!animations || !animations->IsObject()) return;
    for (const auto& entry : animations->GetObject()) {
        std::string name = entry.name.GetString();
        std::vector<std::unique_ptr<Timeline>> timelines;
        std::vector<SpineEvent> events;
        if (const Json* bones = member(entry.value, "bones")) readBoneTimelines(*bones, scale, data, name, timelines);
        if (const Json* keys = member(entry.value, "events")) events = readEventKeys(*keys, data, name);
        // Measured over the whole entry rather than the timelines kept, so keys of skipped bones
        // and unsupported timelines still lengthen the animation.
        float duration = lastKeyTime(entry.value);
        data.addAnimation(std::make_unique<SpineAnimation>(name, duration, std::move(timelines), std::move(events)));
    }
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::parse(const std::string& text, float scale, std::string& error) {
    rapidjson::Document document;
    // The iterative flag keeps the parser's nesting state off the call stack, so deeply nested
    // text does not exhaust it while parsing.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at offset " +
                std::to_string(document.GetErrorOffset());
        return nullptr;
    }
    if (!document.IsObject()) {
        error = "the top level is not an object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    // The || skips the slots once the bones have failed, which leaves the first error text in
    // place.
    if (!readBones(document, scale, *data, error) || !readSlots(document, *data, error)) return nullptr;
    readSkins(document, scale, *data);
    readEventDefaults(document, *data);
    readAnimations(document, scale, *data);
    return data;
}

// Both a missing file and a failed parse give nullptr, but the log tells them apart. An existing
// empty file takes the second path, since empty text is not JSON.
std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path, float scale) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("SkeletonJson: file not found: %s", path.c_str());
        return nullptr;
    }
    std::string error;
    std::shared_ptr<SkeletonData> data = parse(files->getStringFromFile(path), scale, error);
    if (!data) log("SkeletonJson: cannot read %s: %s", path.c_str(), error.c_str());
    return data;
}

}  // namespace engine
