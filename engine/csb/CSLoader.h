#pragma once

#include <string>

#include "csb/ActionTimeline.h"
#include "core/scene/Node.h"

namespace engine {

// Loads the UI-editor scene files. They keep the editor's ".csb" paths but
// hold our own JSON format (FORMAT.md): a node tree and, optionally, one
// timeline of keyframes.
//
// A file that is missing, is not JSON or breaks the format is logged with
// the reason and yields nullptr; nothing half-built is returned.
class CSLoader {
public:
    // The file's node tree, autoreleased.
    static Node* createNode(const std::string& path);
    // A fresh timeline of the file, autoreleased, not playing yet: run it on
    // the file's node tree (or an ancestor) and call gotoFrameAndPlay or play.
    // nullptr (logged) when the file has no timeline.
    static ActionTimeline* createTimeline(const std::string& path);

    // The same from the text of a file; `origin` names it in log lines.
    static Node* createNodeFromText(const std::string& text, const std::string& origin);
    static ActionTimeline* createTimelineFromText(const std::string& text, const std::string& origin);

    // The first node named `name` below `root` (depth first), or nullptr
    // with a logged error, for callers that rely on a file's named nodes.
    static Node* findNode(const Node* root, const std::string& name);
    template <typename T>
    static T* findNode(const Node* root, const std::string& name) {
        Node* node = findNode(root, name);
        T* typed = dynamic_cast<T*>(node);
        if (node && !typed) logWrongType(name, node);
        return typed;
    }

private:
    static std::string readFile(const std::string& path, bool& found);
    static void logWrongType(const std::string& name, const Node* node);
};

}  // namespace engine
