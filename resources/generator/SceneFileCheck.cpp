/*
 * Walks the node tree of a scene and looks up each name it finds in the catalogue. check parses
 * the text and hands the "root" node to Walk, whose node method tests one object's references and
 * then calls itself for the children. The walk stops at the first problem, and the path passed
 * down puts the place of the node at the front of the message.
 */
#include "SceneFileCheck.h"

#include <rapidjson/document.h>

#include "base/JsonText.h"

namespace resgen {

namespace {

using Value = rapidjson::Value;

class Walk {
public:
    explicit Walk(const Catalogue& catalogue) : catalogue_(catalogue) {}

    // A node is tested before its children, so the error reported is the first in document order,
    // parents first.
    bool node(const Value& object, const std::string& path, std::string& error) const {
        if (!object.IsObject()) {
            error = path + ": a node must be an object";
            return false;
        }
        // Only a literal true counts. The type is tested before GetBool, which RapidJSON allows on
        // booleans alone.
        const bool frames = object.HasMember("frames") && object["frames"].IsBool() && object["frames"].GetBool();
        if (!named(object, "picture", "picture", path, error) || !named(object, "frame", "frame", path, error) ||
            !named(object, "sheet", "sheet", path, error)) {
            return false;
        }
        // The three state images are sheet frames when "frames" is true and single pictures
        // otherwise, so the same name can pass in one case and fail in the other.
        for (const char* key : {"normal", "pressed", "disabled"}) {
            if (!named(object, key, frames ? "frame" : "picture", path, error)) return false;
        }
        // Only names ending in ".fnt" are looked up; another font, such as "Arial.ttf", is not
        // checked against the catalogue.
        if (endsWith(text(object, "font"), ".fnt") && !named(object, "font", "font", path, error)) return false;
        auto children = object.FindMember("children");
        if (children == object.MemberEnd()) return true;
        if (!children->value.IsArray()) {
            error = path + ": \"children\" must be an array";
            return false;
        }
        for (const Value& child : children->value.GetArray()) {
            // A child that is no object must not reach text, since FindMember needs one. It gets
            // the name "?" and the recursive call refuses it with a path such as "root/panel/?".
            std::string name = child.IsObject() ? text(child, "name") : "";
            if (!node(child, path + "/" + (name.empty() ? "?" : name), error)) return false;
        }
        return true;
    }

private:
    // Missing, non-string and empty members all read as "", which named takes as nothing to check.
    static std::string text(const Value& object, const char* key) {
        auto it = object.FindMember(key);
        return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
    }
    static bool endsWith(const std::string& s, const std::string& tail) {
        // The length test comes first, so the subtraction cannot wrap around for a short string.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    // The member, when present, names a catalogue entry of `kind`.
    bool named(const Value& object, const char* key, const char* kind, const std::string& path,
               std::string& error) const {
        std::string value = text(object, key);
        if (value.empty()) return true;
        const CatalogueEntry* entry = catalogue_.find(value);
        // Existing is not enough: a "picture" that names an entry of kind "sheet" is refused.
        if (!entry || entry->kind != kind) {
            error = path + ": " + key + " " + value + " is not a " + kind + " of the catalogue";
            return false;
        }
        return true;
    }

    // Held by reference, so the catalogue must outlive the walk; check uses the walk only within
    // one expression.
    const Catalogue& catalogue_;
};

}  // namespace

bool SceneFileCheck::check(const std::string& text, const Catalogue& catalogue, std::string& error) {
    rapidjson::Document document;
    if (!engine::JsonText::parse(text, document, error)) return false;
    // HasMember may only be called on an object, so the order of the two tests matters.
    if (!document.IsObject() || !document.HasMember("root")) {
        error = "a scene file is an object with a \"root\" node";
        return false;
    }
    return Walk(catalogue).node(document["root"], "root", error);
}

}  // namespace resgen
