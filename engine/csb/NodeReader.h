#pragma once

#include <string>

#include <rapidjson/document.h>

namespace engine {

class Node;

// Builds the node tree of a scene file's "root" object (the format is
// described in FORMAT.md): the node of its "type" with the common
// properties, then its "children" in order, each added at its "z".
//
// Every node gets cascading opacity and colour, as the editor makes them, so
// fading a group fades what it holds.
class NodeReader {
public:
    // The autoreleased root, or nullptr with `error` naming the node at fault
    // by its path of names ("root/Panel/bottle_1").
    static Node* read(const rapidjson::Value& object, std::string& error);

    // Deeper trees than this are refused (a file is data, not a stack test).
    static constexpr int MAX_DEPTH = 64;

private:
    using Value = rapidjson::Value;

    static Node* readNode(const Value& object, const std::string& path, int depth, std::string& error);
    static Node* createOfType(const std::string& type, const Value& object, std::string& error);
    static Node* createPlainNode(const Value& object, std::string& error);
    static Node* createSprite(const Value& object, std::string& error);
    static Node* createButton(const Value& object, std::string& error);
    static Node* createImageView(const Value& object, std::string& error);
    static Node* createPanel(const Value& object, std::string& error);
    static Node* createBitmapFontText(const Value& object, std::string& error);
    static Node* createText(const Value& object, std::string& error);
    static bool applyCommon(Node* node, const Value& object, std::string& error);
    static bool readChildren(Node* parent, const Value& object, const std::string& path, int depth,
                             std::string& error);
    // "picture" (a file) or "frame" (a sheet frame, its "sheet" loaded first
    // when named); false when both are given.
    static bool readPicture(const Value& object, std::string& name, bool& isFrame, std::string& error);
    static bool loadSheet(const Value& object, std::string& error);
};

}  // namespace engine
