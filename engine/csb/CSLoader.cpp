/*
 * Turns scene files, or their text, into a node tree or a timeline. Both kinds take the same path:
 * readFile fetches the text, topMember parses it, checks the version and picks one top-level
 * member, and NodeReader or TimelineReader builds the result from that. Failures along the way
 * travel in one error string, which the two FromText methods log together with the origin. A file
 * is parsed anew on each call, so asking for both the tree and the timeline parses it twice.
 */
#include "csb/CSLoader.h"

#include <rapidjson/document.h>

#include "csb/NodeReader.h"
#include "csb/SceneJson.h"
#include "csb/TimelineReader.h"
#include "base/JsonText.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

// Parses the text and checks the top level: an object, of our version.
bool parseScene(const std::string& text, rapidjson::Document& document, std::string& error) {
    if (!JsonText::parse(text, document, error)) return false;
    // Must come before any member lookup, since rapidjson allows those on objects only.
    if (!document.IsObject()) {
        error = "the top level is not an object";
        return false;
    }
    // Starts as the accepted version, so the check below passes unless readInt stores another
    // number.
    int version = kFormatVersion;
    if (!SceneJson::readInt(document, "version", version, error)) return false;
    if (version != kFormatVersion) {
        error = "format version " + std::to_string(version) + " (this loader reads " +
                std::to_string(kFormatVersion) + ")";
        return false;
    }
    return true;
}

// The top-level member `name` of a scene file, or nullptr with `error` set
// (to `missing` when the file is sound but lacks the member).
const rapidjson::Value* topMember(const std::string& text, rapidjson::Document& document, const char* name,
                                  const char* missing, std::string& error) {
    if (!parseScene(text, document, error)) return nullptr;
    auto member = document.FindMember(name);
    if (member == document.MemberEnd()) {
        error = missing;
        return nullptr;
    }
    // Points into document, so the caller's document has to outlive every use of the result.
    return &member->value;
}

}  // namespace

// found tells a missing file from an empty one: both give an empty string, but an empty file goes
// on to the parser and fails there with a reason.
std::string CSLoader::readFile(const std::string& path, bool& found) {
    FileUtils* files = FileUtils::getInstance();
    found = files->isFileExist(path);
    if (!found) {
        log("CSLoader: scene file not found: %s", path.c_str());
        return "";
    }
    return files->getStringFromFile(path);
}

Node* CSLoader::createNode(const std::string& path) {
    bool found = false;
    std::string text = readFile(path, found);
    return found ? createNodeFromText(text, path) : nullptr;
}

ActionTimeline* CSLoader::createTimeline(const std::string& path) {
    bool found = false;
    std::string text = readFile(path, found);
    return found ? createTimelineFromText(text, path) : nullptr;
}

Node* CSLoader::createNodeFromText(const std::string& text, const std::string& origin) {
    rapidjson::Document document;
    std::string error;
    const rapidjson::Value* tree = topMember(text, document, "root", "no \"root\" node", error);
    // error holds the reason from whichever stage failed, so one log line serves both. document is
    // a local declared above and stays alive while the reader walks the tree.
    Node* root = tree ? NodeReader::read(*tree, error) : nullptr;
    if (!root) log("CSLoader: cannot read %s: %s", origin.c_str(), error.c_str());
    return root;
}

ActionTimeline* CSLoader::createTimelineFromText(const std::string& text, const std::string& origin) {
    rapidjson::Document document;
    std::string error;
    const rapidjson::Value* frames = topMember(text, document, "timeline", "the file has no timeline", error);
    ActionTimeline* timeline = frames ? TimelineReader::read(*frames, error) : nullptr;
    if (!timeline) log("CSLoader: cannot read the timeline of %s: %s", origin.c_str(), error.c_str());
    return timeline;
}

Node* CSLoader::findNode(const Node* root, const std::string& name) {
    if (!root) {
        log("CSLoader: no scene tree to find %s in", name.c_str());
        return nullptr;
    }
    // The search is handed straight to root's descendants; root's own name is not compared here,
    // unlike in the timeline's binding.
    Node* node = root->findChildByNameRecursive(name);
    if (!node) log("CSLoader: no node named %s under %s", name.c_str(), root->getName().c_str());
    return node;
}

// node must not be null; the typed findNode calls this only after a node was found and the cast
// failed.
void CSLoader::logWrongType(const std::string& name, const Node* node) {
    log("CSLoader: node %s is a %s, not of the kind asked for", name.c_str(), node->getClassName().c_str());
}

}  // namespace engine
