/*
 * Turns the JSON of a timeline into an ActionTimeline, checking it piece by piece. Tracks are read
 * first, then animations, and both raise one running lastFrame; the duration comes last because
 * that number is its default. Each level puts its own context in front of the error from below, so
 * a message reads from the timeline down to the faulty key. The first fault ends the read, and
 * what was built so far is not returned.
 */
#include "csb/TimelineReader.h"

#include <algorithm>

#include "csb/ActionTimeline.h"
#include "csb/SceneJson.h"

namespace engine {

namespace {

// Tells three cases apart: an array gives its pointer, an absent member gives nullptr with ok
// true, and a member of another type gives nullptr with ok false.
const rapidjson::Value* arrayMember(const rapidjson::Value& object, const char* key, bool& ok) {
    auto it = object.FindMember(key);
    ok = it == object.MemberEnd() || it->value.IsArray();
    return ok && it != object.MemberEnd() ? &it->value : nullptr;
}

bool readFrame(const rapidjson::Value& object, const char* key, int& frame, std::string& error) {
    // SceneJson::readInt takes an absent member as success, so a missing frame would pass as the
    // default 0 without this check.
    if (!object.HasMember(key)) {
        error = std::string("\"") + key + "\" is missing";
        return false;
    }
    if (!SceneJson::readInt(object, key, frame, error)) return false;
    if (frame < 0) {
        error = std::string("\"") + key + "\" must not be negative";
        return false;
    }
    return true;
}

// Packs a key's value into a Vec2 so that one interpolation serves all properties. Single values
// fill both halves: opacity 128 becomes (128, 128), true becomes (1, 1). The forms accepted here
// must match the wording in valueForm.
bool keyValue(const rapidjson::Value& value, TimelineTrack::Property property, Vec2& out) {
    switch (property) {
        case TimelineTrack::Property::POSITION: return SceneJson::toVec2(value, out);
        case TimelineTrack::Property::SCALE: return SceneJson::toScale(value, out);
        case TimelineTrack::Property::ROTATION:
            if (!value.IsNumber()) return false;
            out = Vec2(value.GetFloat(), value.GetFloat());
            return true;
        case TimelineTrack::Property::VISIBLE:
            if (!value.IsBool()) return false;
            out = value.GetBool() ? Vec2(1, 1) : Vec2::ZERO;
            return true;
        case TimelineTrack::Property::OPACITY: {
            uint8_t opacity = 0;
            if (!SceneJson::toByte(value, opacity)) return false;
            out = Vec2(opacity, opacity);
            return true;
        }
    }
    return false;
}

// Completes the message about a key's bad value, as in: needs a "value" of [x, y].
const char* valueForm(TimelineTrack::Property property) {
    switch (property) {
        case TimelineTrack::Property::POSITION: return "[x, y]";
        case TimelineTrack::Property::SCALE: return "a number or [sx, sy]";
        case TimelineTrack::Property::ROTATION: return "degrees";
        case TimelineTrack::Property::VISIBLE: return "true or false";
        case TimelineTrack::Property::OPACITY: return "0..255";
    }
    return "";
}

}  // namespace

ActionTimeline* TimelineReader::read(const Value& object, std::string& error) {
    if (!object.IsObject()) {
        error = "\"timeline\" must be an object";
        return nullptr;
    }
    ActionTimeline* timeline = ActionTimeline::create();
    int lastFrame = 0;
    if (!readTracks(object, *timeline, lastFrame, error) || !readAnimations(object, *timeline, lastFrame, error)) {
        error = "timeline: " + error;
        return nullptr;
    }
    // Without a "duration" the timeline ends at the last frame used: keys up to 30 and an
    // animation ending at 45 give 45. A given duration replaces that, even when it is smaller.
    int duration = lastFrame;
    if (!SceneJson::readInt(object, "duration", duration, error) || duration < 0) {
        error = "timeline: \"duration\" must be a frame count";
        return nullptr;
    }
    timeline->setDuration(duration);
    return timeline;
}

bool TimelineReader::readAnimations(const Value& object, ActionTimeline& timeline, int& lastFrame,
                                    std::string& error) {
    bool ok = false;
    const Value* animations = arrayMember(object, "animations", ok);
    if (!ok) {
        error = "\"animations\" must be an array";
        return false;
    }
    // Animations are optional; none at all is a valid timeline.
    if (!animations) return true;
    for (const Value& item : animations->GetArray()) {
        AnimationInfo info;
        // The type check must come first, since member lookup needs an object. A missing name
        // leaves info.name empty, so it is caught along with an empty one.
        if (!item.IsObject() || !SceneJson::readString(item, "name", info.name, error) || info.name.empty()) {
            error = "an animation needs a \"name\"";
            return false;
        }
        if (!readFrame(item, "start", info.startFrame, error) || !readFrame(item, "end", info.endFrame, error)) {
            error = "animation " + info.name + ": " + error;
            return false;
        }
        // Start and end may be equal, which makes an animation of a single frame.
        if (info.endFrame < info.startFrame) {
            error = "animation " + info.name + ": \"end\" is before \"start\"";
            return false;
        }
        lastFrame = std::max(lastFrame, info.endFrame);
        timeline.addAnimationInfo(info);
    }
    return true;
}

bool TimelineReader::readTracks(const Value& object, ActionTimeline& timeline, int& lastFrame, std::string& error) {
    bool ok = false;
    const Value* tracks = arrayMember(object, "tracks", ok);
    if (!ok) {
        error = "\"tracks\" must be an array";
        return false;
    }
    if (!tracks) return true;
    for (const Value& item : tracks->GetArray()) {
        if (!readTrack(item, timeline, lastFrame, error)) return false;
    }
    return true;
}

bool TimelineReader::readTrack(const Value& object, ActionTimeline& timeline, int& lastFrame, std::string& error) {
    std::string node;
    std::string propertyName;
    if (!object.IsObject() || !SceneJson::readString(object, "node", node, error) || node.empty()) {
        error = "a track needs the \"node\" it animates";
        return false;
    }
    TimelineTrack::Property property;
    // An absent property leaves propertyName empty, which matches no known name, so absent,
    // mistyped and unknown all end in this message. The property variable is set only when the
    // lookup succeeds.
    if (!SceneJson::readString(object, "property", propertyName, error) ||
        !TimelineTrack::propertyFromName(propertyName, property)) {
        error = "track of " + node + ": \"property\" must be position, scale, rotation, visible or opacity";
        return false;
    }
    bool ok = false;
    const Value* keys = arrayMember(object, "keys", ok);
    // Unlike the tracks and animations lists, keys are required, so ok is not looked at: nullptr
    // is an error whether the member is absent or of the wrong type.
    if (!keys || keys->Empty()) {
        error = "track of " + node + " " + propertyName + ": \"keys\" must be a non-empty array";
        return false;
    }
    TimelineTrack track(node, property);
    // Keys may stand in any order in the file, since addKey sorts them in.
    for (const Value& item : keys->GetArray()) {
        TimelineTrack::Key key;
        const std::string where = "track of " + node + " " + propertyName + ": ";
        if (!item.IsObject()) {
            error = where + "a key is an object";
            return false;
        }
        // The frame is read before the value so that the message about a bad value can name it.
        // Without "tween" the key keeps its default, true.
        if (!readFrame(item, "frame", key.frame, error) || !SceneJson::readBool(item, "tween", key.tween, error)) {
            error = where + error;
            return false;
        }
        auto value = item.FindMember("value");
        if (value == item.MemberEnd() || !keyValue(value->value, property, key.value)) {
            error = where + "the key at frame " + std::to_string(key.frame) + " needs a \"value\" of " +
                    valueForm(property);
            return false;
        }
        lastFrame = std::max(lastFrame, key.frame);
        track.addKey(key);
    }
    // The track is added only once all its keys have been read.
    timeline.addTrack(track);
    return true;
}

}  // namespace engine
