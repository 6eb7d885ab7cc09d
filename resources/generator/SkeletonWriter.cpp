/*
 * Builds a placeholder skeleton in two stages: fromEntry checks a catalogue entry and fills a
 * Spec, and write turns that Spec into a page picture, an atlas and a skeleton JSON. One region
 * list, made by regionsOf, feeds all three files, which is what keeps atlas names and attachment
 * paths equal. The isFigure test decides between one part and a body with a head, and the bone,
 * slot and animation writers ask it again so that they name the same parts.
 */
#include "SkeletonWriter.h"

#include <filesystem>
#include <sstream>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "Palette.h"
#include "Placeholder.h"
#include "SheetPacker.h"
#include "Sizes.h"

namespace resgen {

namespace {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// One picture on the atlas page together with the slot and bone that show it. Skins add further
// regions for the same slot, so slot names can repeat while name tells the pictures apart.
struct Region {
    std::string slot;
    std::string bone;
    std::string name;  // atlas region and attachment path
    int width = 0;
    int height = 0;
    double y = 0;      // attachment centre in its bone's space
    Shape shape = Shape::Rounded;
    Rgba colour;
    std::string label;
};

// Empty items are dropped, so "a,,b" gives two items and an empty text gives none.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// A 40x80 box with its origin at the bottom counts as a figure, since 80 exceeds 48; the same box
// with a centred origin does not.
bool isFigure(const SkeletonWriter::Spec& spec) {
    return spec.feetAtOrigin && spec.height > spec.width * 1.2;
}

// The lower edge of the bounding box in root space. A centred skeleton 100 high starts at -50, one
// standing on its origin at 0.
double baseOf(const SkeletonWriter::Spec& spec) {
    return spec.feetAtOrigin ? 0.0 : -spec.height / 2.0;
}

// Centre of the head, chosen to suit the 62% head height in regionsOf: at height 100 the head is
// 62 high around 69, so it reaches from 38 to 100 and ends at the top of the box.
double headY(const SkeletonWriter::Spec& spec) {
    return baseOf(spec) + spec.height * 0.69;
}

// The bone the animations turn. It carries the region that regionsOf puts last among the
// skeleton's own, the same one the skins replace.
std::string mainBone(const SkeletonWriter::Spec& spec) {
    return isFigure(spec) ? "head" : "body";
}

// The skeleton's own regions come first, the main one last among them, then one region per skin in
// the order of spec.skins. writeSkins finds its regions by this order alone.
std::vector<Region> regionsOf(const SkeletonWriter::Spec& spec, const std::string& label) {
    std::vector<Region> regions;
    double base = baseOf(spec);
    if (isFigure(spec)) {
        Rgba body = Palette::darker(spec.colour);
        body.a = 255;
        // The body bone sits at the root, so this centre is measured from the root: the lower half
        // of the box. At height 100 it covers 0 to 50 and the head overlaps its top 12 units,
        // leaving no gap at the neck.
        regions.push_back({"body", "body", "body", spec.width * 8 / 10, spec.height / 2, base + spec.height * 0.25,
                           Shape::Rounded, body, ""});
        // The centre is 0 because the head bone already stands at headY; adding the height here
        // too would lift the head twice.
        regions.push_back({"head", "head", "head", spec.width, spec.height * 62 / 100, 0, Shape::Ellipse, spec.colour,
                           label});
    } else {
        regions.push_back({"body", "body", "body", spec.width, spec.height, base + spec.height / 2.0, Shape::Ellipse,
                           spec.colour, label});
    }
    for (const std::string& skin : spec.skins) {
        // From the second skin on, this copies the previous skin's region. That works because
        // name, colour and label are all replaced below, while slot, bone, size and position are
        // the main region's throughout.
        Region swapped = regions.back();
        swapped.name = skin + "/" + swapped.slot;
        // The skin's name is joined to the path, so the colour is looked up under a different text
        // for each skin name.
        swapped.colour = Palette::forPath(spec.jsonPath + "#" + skin);
        swapped.label = skin;
        regions.push_back(swapped);
    }
    return regions;
}

// The outer key is the slot and the inner one the attachment, both spelled alike. Skins keep that
// attachment name and differ only in "path", so a slot's setup attachment resolves in whichever
// skin is active.
void writeAttachment(JsonWriter& json, const Region& region) {
    json.Key(region.slot.c_str());
    json.StartObject();
    json.Key(region.slot.c_str());
    json.StartObject();
    json.Key("type");
    json.String("region");
    json.Key("path");
    json.String(region.name.c_str());
    json.Key("x");
    json.Double(0);
    json.Key("y");
    json.Double(region.y);
    json.Key("width");
    json.Int(region.width);
    json.Key("height");
    json.Int(region.height);
    json.EndObject();
    json.EndObject();
}

// Parents are written before their children: root, then body, then head.
void writeBones(JsonWriter& json, const SkeletonWriter::Spec& spec) {
    json.Key("bones");
    json.StartArray();
    json.StartObject();
    json.Key("name");
    json.String("root");
    json.EndObject();
    json.StartObject();
    json.Key("name");
    json.String("body");
    json.Key("parent");
    json.String("root");
    json.EndObject();
    if (isFigure(spec)) {
        json.StartObject();
        json.Key("name");
        json.String("head");
        json.Key("parent");
        json.String("body");
        json.Key("y");
        json.Double(headY(spec));
        json.EndObject();
    }
    for (size_t i = 0; i < spec.bones.size(); ++i) {
        json.StartObject();
        json.Key("name");
        json.String(spec.bones[i].c_str());
        json.Key("parent");
        json.String("root");
        json.Key("x");
        json.Double(0);
        json.Key("y");
        // Extra bones are spread evenly up the box without touching either end: two bones on a
        // skeleton 90 high with its origin at the bottom land at 30 and 60.
        json.Double(baseOf(spec) + spec.height * (i + 1.0) / (spec.bones.size() + 1.0));
        json.EndObject();
    }
    json.EndArray();
}

void writeSlots(JsonWriter& json, const SkeletonWriter::Spec& spec) {
    json.Key("slots");
    json.StartArray();
    // In Spine's format slot order is drawing order, so the head comes after the body to cover the
    // overlap at the neck. Slots and bones share names here, which is why one string serves all
    // three keys.
    std::vector<std::string> slots = isFigure(spec) ? std::vector<std::string>{"body", "head"}
                                                    : std::vector<std::string>{"body"};
    for (const std::string& slot : slots) {
        json.StartObject();
        json.Key("name");
        json.String(slot.c_str());
        json.Key("bone");
        json.String(slot.c_str());
        json.Key("attachment");
        json.String(slot.c_str());
        json.EndObject();
    }
    json.EndArray();
}

void writeSkins(JsonWriter& json, const SkeletonWriter::Spec& spec, const std::vector<Region>& regions) {
    // Counts the regions that belong to the default skin. A figure with two skins has four
    // regions, so 0 and 1 are its own and 2 and 3 go to the skins.
    size_t own = regions.size() - spec.skins.size();
    json.Key("skins");
    json.StartObject();
    json.Key("default");
    json.StartObject();
    for (size_t i = 0; i < own; ++i) writeAttachment(json, regions[i]);
    json.EndObject();
    for (size_t i = 0; i < spec.skins.size(); ++i) {
        json.Key(spec.skins[i].c_str());
        json.StartObject();
        writeAttachment(json, regions[own + i]);
        json.EndObject();
    }
    json.EndObject();
}

void writeAnimations(JsonWriter& json, const SkeletonWriter::Spec& spec) {
    json.Key("animations");
    json.StartObject();
    for (const auto& [name, seconds] : spec.animations) {
        json.Key(name.c_str());
        json.StartObject();
        json.Key("bones");
        json.StartObject();
        json.Key(mainBone(spec).c_str());
        json.StartObject();
        json.Key("rotate");
        json.StartArray();
        // The turn starts and ends at angle 0, so a repeated animation joins without a jump. The
        // last key sits at the full duration: for 1.5 seconds the times are 0, 0.75 and 1.5.
        const double keys[3][2] = {{0, 0}, {seconds / 2, 4}, {seconds, 0}};
        for (const auto& key : keys) {
            json.StartObject();
            json.Key("time");
            json.Double(key[0]);
            json.Key("angle");
            json.Double(key[1]);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        json.EndObject();
        json.EndObject();
    }
    json.EndObject();
}

std::string skeletonJson(const SkeletonWriter::Spec& spec, const std::vector<Region>& regions) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.SetIndent(' ', 1);
    json.StartObject();
    json.Key("skeleton");
    json.StartObject();
    json.Key("width");
    json.Int(spec.width);
    json.Key("height");
    json.Int(spec.height);
    json.EndObject();
    writeBones(json, spec);
    writeSlots(json, spec);
    writeSkins(json, spec, regions);
    if (!spec.events.empty()) {
        json.Key("events");
        json.StartObject();
        for (const std::string& event : spec.events) {
            json.Key(event.c_str());
            json.StartObject();
            json.EndObject();
        }
        json.EndObject();
    }
    writeAnimations(json, spec);
    json.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace

// Expects a fresh Spec, because animations and skins are appended to what it holds. On failure the
// fields read so far stay filled, so the caller should use spec only after true.
bool SkeletonWriter::fromEntry(const CatalogueEntry& entry, Spec& spec, std::string& error) {
    spec.jsonPath = entry.path;
    if (!Sizes::pixels(entry.size, spec.width, spec.height)) {
        error = "size must be WxH, not " + entry.size;
        return false;
    }
    spec.atlasPath = entry.get("atlas");
    if (spec.atlasPath.empty()) {
        error = "a skeleton needs atlas=";
        return false;
    }
    std::string origin = entry.get("origin", "center");
    if (origin != "bottom" && origin != "center") {
        error = "origin must be bottom or center";
        return false;
    }
    spec.feetAtOrigin = origin == "bottom";
    for (const std::string& item : splitList(entry.get("anims"))) {
        size_t colon = item.find(':');
        double seconds = 0;
        // "walk:1.5" becomes walk with 1.5 seconds. "walk" fails for want of a colon, "walk:"
        // because number refuses empty text, and "walk:0" because a duration must be positive.
        if (colon == std::string::npos || !Sizes::number(item.substr(colon + 1), seconds) || seconds <= 0) {
            error = "animation " + item + " needs name:seconds";
            return false;
        }
        spec.animations.emplace_back(item.substr(0, colon), seconds);
    }
    for (const std::string& skin : splitList(entry.get("skins", "default"))) {
        // writeSkins writes the default skin itself, so keeping it here would produce the key
        // twice and add a needless region.
        if (skin != "default") spec.skins.push_back(skin);
    }
    spec.bones = splitList(entry.get("bones"));
    spec.events = splitList(entry.get("events"));
    // The colour derived from the path stands unless the entry gives its own; a given colour that
    // cannot be parsed is an error, not a reason to fall back.
    spec.colour = Palette::forPath(entry.path);
    if (entry.has("color") && !Palette::parse(entry.get("color"), spec.colour)) {
        error = "color must be RRGGBB";
        return false;
    }
    return true;
}

bool SkeletonWriter::write(const Spec& spec, GlyphRasterizer& glyphs, OutputFolder& out, std::string& error) {
    std::filesystem::path atlasPath(spec.atlasPath);
    std::string label = std::filesystem::path(spec.jsonPath).stem().string();
    std::vector<Region> regions = regionsOf(spec, label);

    std::vector<SheetPacker::Box> boxes;
    // Boxes and regions share their index, which the drawing loop below depends on.
    for (const Region& region : regions) boxes.push_back({region.width, region.height, 0, 0});
    int width = 0;
    int height = 0;
    SheetPacker().pack(boxes, width, height);
    Canvas page(width, height);
    // The atlas names its page without a folder, and the picture is stored beside the atlas under
    // that name: "spine/a.atlas" gets "spine/a.png".
    std::string pageName = atlasPath.stem().string() + ".png";
    std::ostringstream atlas;
    atlas << "\n" << pageName << "\nsize: " << width << "," << height
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (size_t i = 0; i < regions.size(); ++i) {
        const Region& region = regions[i];
        Placeholder look;
        look.width = region.width;
        look.height = region.height;
        look.shape = region.shape;
        look.fill = region.colour;
        look.label = region.label;
        page.blit(look.draw(glyphs), boxes[i].x, boxes[i].y);
        // "orig" repeats "size" and the offset is zero because regions are packed untrimmed; a
        // trimmed region would need its full size and offset here.
        atlas << region.name << "\n  rotate: false\n  xy: " << boxes[i].x << ", " << boxes[i].y << "\n  size: "
              << region.width << ", " << region.height << "\n  orig: " << region.width << ", " << region.height
              << "\n  offset: 0, 0\n  index: -1\n";
    }
    std::string pagePath = (atlasPath.parent_path() / pageName).generic_string();
    std::vector<unsigned char> png = page.encodePng();
    if (png.empty()) {
        error = "cannot encode " + pagePath;
        return false;
    }
    // Picture, atlas and JSON are written in the order they depend on each other, and the first
    // failure stops the rest.
    return out.write(pagePath, png, error) && out.write(spec.atlasPath, atlas.str(), error) &&
           out.write(spec.jsonPath, skeletonJson(spec, regions), error);
}

}  // namespace resgen
