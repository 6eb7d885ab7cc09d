#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine {

class ActionTimeline;

// Builds an ActionTimeline from a scene file's "timeline" object (see
// FORMAT.md): its duration, named animations and keyframe tracks.
class TimelineReader {
public:
    // Autoreleased, or nullptr with `error` saying what is wrong.
    static ActionTimeline* read(const rapidjson::Value& object, std::string& error);

private:
    using Value = rapidjson::Value;

    static bool readAnimations(const Value& object, ActionTimeline& timeline, int& lastFrame, std::string& error);
    static bool readTracks(const Value& object, ActionTimeline& timeline, int& lastFrame, std::string& error);
    static bool readTrack(const Value& object, ActionTimeline& timeline, int& lastFrame, std::string& error);
};

}  // namespace engine
