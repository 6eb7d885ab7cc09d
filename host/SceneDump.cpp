/*
 * Writes the flat node list as a nested JSON tree. toJson writes the header and starts writeNode
 * at each root, and writeNode follows the child indices back into the same list. The parent and
 * children links of the nodes must therefore agree.
 */
#include "SceneDump.h"

#include <cmath>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace engine {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Rounded so that dumps compare across machines and stay readable.
double rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

// Passes the length along, so a zero byte inside the text does not cut it short.
void text(Writer& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void number(Writer& w, const char* key, double value) {
    w.Key(key);
    w.Double(rounded(value));
}

void writeNode(Writer& w, const std::vector<NodeInfo>& nodes, int index) {
    // The index is not checked: children must hold valid indices and form no loop, or the
    // recursion would not end.
    const NodeInfo& n = nodes[index];
    w.StartObject();
    text(w, "class", n.className);
    text(w, "name", n.name);
    w.Key("tag");
    w.Int(n.tag);
    if (!n.picture.empty()) text(w, "picture", n.picture);
    if (!n.frame.empty()) text(w, "frame", n.frame);
    // Depends on the flag and not on the string, so an empty label still gets a "text" key.
    if (n.hasText) text(w, "text", n.text);
    w.Key("position");
    w.StartObject();
    number(w, "x", n.worldPosition.x);
    number(w, "y", n.worldPosition.y);
    w.EndObject();
    w.Key("box");
    w.StartObject();
    number(w, "x", n.worldBox.origin.x);
    number(w, "y", n.worldBox.origin.y);
    number(w, "width", n.worldBox.size.width);
    number(w, "height", n.worldBox.size.height);
    w.EndObject();
    w.Key("visible");
    w.Bool(n.visible);
    w.Key("shown");
    w.Bool(n.shown);
    w.Key("opacity");
    w.Int(n.opacity);
    number(w, "rotation", n.rotation);
    number(w, "scaleX", n.scaleX);
    number(w, "scaleY", n.scaleY);
    number(w, "rotationX", n.rotationX);
    number(w, "rotationY", n.rotationY);
    if (n.isSprite) {
        w.Key("flippedX");
        w.Bool(n.flippedX);
        w.Key("flippedY");
        w.Bool(n.flippedY);
    }
    w.Key("z");
    w.Int(n.z);
    if (n.globalZ != 0) number(w, "globalZ", n.globalZ);
    w.Key("children");
    w.StartArray();
    for (int child : n.children) writeNode(w, nodes, child);
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string SceneDump::toJson(const std::vector<NodeInfo>& drawOrder, long long frame, double seconds,
                              const std::string& sceneClass) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 1);
    // The writer cuts digits off where rounded() rounds: 0.9996 would come out as 0.999 without
    // the rounding before it, and comes out as 1.0 with it.
    w.SetMaxDecimalPlaces(3);
    w.StartObject();
    w.Key("frame");
    w.Int64(frame);
    number(w, "t", seconds);
    text(w, "scene", sceneClass);
    w.Key("nodes");
    w.StartArray();
    // A child drawn behind its root comes earlier in the list, but its parent index keeps it from
    // being written as a root.
    for (size_t i = 0; i < drawOrder.size(); ++i)
        if (drawOrder[i].parent == -1) writeNode(w, drawOrder, static_cast<int>(i));
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace engine
