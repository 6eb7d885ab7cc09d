/*
 * Builds a node tree from parsed JSON, depth first. For each object readNode has createOfType make
 * the node from its type's own members, applyCommon set what all types share, and readChildren
 * recurse and attach the finished children. The first error ends the whole read: each level
 * returns nullptr or false and the message, prefixed with the path of the failing node, passes up
 * unchanged. The create methods read and check their members before they make a node, so a bad
 * member leaves no node behind, though a sprite sheet may already have been loaded into the shared
 * cache.
 */
#include "csb/NodeReader.h"

#include "csb/SceneJson.h"
#include "image/SpriteFrameCache.h"
#include "core/scene/Node.h"
#include "core/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace engine {

namespace {

// Gives paths such as "root/menu/[2]", where an unnamed node is shown by its position among its
// siblings, counted from 0.
std::string childPath(const std::string& parentPath, const std::string& name, unsigned index) {
    return parentPath + "/" + (name.empty() ? "[" + std::to_string(index) + "]" : name);
}

// A sheet frame's name, or a picture file's path.
bool readPictureName(const rapidjson::Value& object, const char* key, bool frame, std::string& out,
                     std::string& error) {
    return frame ? SceneJson::readString(object, key, out, error)
                 : SceneJson::readResourcePath(object, key, out, error);
}

// An unknown name also returns LEFT, so the caller has to check ok before using the result.
TextHAlignment alignmentFromName(const std::string& name, bool& ok) {
    ok = true;
    if (name == "center") return TextHAlignment::CENTER;
    if (name == "right") return TextHAlignment::RIGHT;
    ok = name == "left";
    return TextHAlignment::LEFT;
}

}  // namespace

// The top node is always "root" in error paths, whatever its own name is, and has depth 0.
Node* NodeReader::read(const Value& object, std::string& error) { return readNode(object, "root", 0, error); }

Node* NodeReader::readNode(const Value& object, const std::string& path, int depth, std::string& error) {
    // Bounds the recursion, and with it the stack a deeply nested file can use. The root is depth
    // 0, so a node at depth MAX_DEPTH is still accepted.
    if (depth > MAX_DEPTH) {
        error = path + ": nodes nested deeper than " + std::to_string(MAX_DEPTH);
        return nullptr;
    }
    if (!object.IsObject()) {
        error = path + ": a node must be an object";
        return nullptr;
    }
    std::string type;
    if (!SceneJson::readString(object, "type", type, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    if (type.empty()) {
        error = path + ": a node needs a \"type\"";
        return nullptr;
    }
    Node* node = createOfType(type, object, error);
    // A failure here or in createOfType leaves error without a path, so the block below adds it
    // once for both.
    if (node && !applyCommon(node, object, error)) node = nullptr;
    if (!node) {
        error = path + ": " + error;
        return nullptr;
    }
    // No prefix is added here: errors from readChildren already carry the path of the child or of
    // this node, and another would double it.
    return readChildren(node, object, path, depth, error) ? node : nullptr;
}

// The match is exact and case-sensitive. A new type needs a line here and a create method that
// leaves the shared members to applyCommon.
Node* NodeReader::createOfType(const std::string& type, const Value& object, std::string& error) {
    if (type == "Node") return createPlainNode(object, error);
    if (type == "Sprite") return createSprite(object, error);
    if (type == "Button") return createButton(object, error);
    if (type == "ImageView") return createImageView(object, error);
    if (type == "Panel") return createPanel(object, error);
    if (type == "TextBMFont") return createBitmapFontText(object, error);
    if (type == "Text") return createText(object, error);
    error = "unknown node type \"" + type + "\"";
    return nullptr;
}

Node* NodeReader::createPlainNode(const Value& object, std::string& error) {
    Size size;
    if (!SceneJson::readSize(object, "size", size, error)) return nullptr;
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

bool NodeReader::loadSheet(const Value& object, std::string& error) {
    std::string sheet;
    if (!SceneJson::readResourcePath(object, "sheet", sheet, error)) return false;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // The cache is asked first so that many nodes naming the same sheet load it once. An empty
    // sheet name loads nothing and still succeeds.
    if (!sheet.empty() && !frames->isSpriteFramesWithFileLoaded(sheet)) frames->addSpriteFramesWithFile(sheet);
    return true;
}

// Naming neither member is allowed: name comes back empty with isFrame false, and the callers then
// create a node without a picture. The sheet is read only for a frame, and before the caller
// creates anything by that frame's name.
bool NodeReader::readPicture(const Value& object, std::string& name, bool& isFrame, std::string& error) {
    std::string picture;
    std::string frame;
    if (!SceneJson::readResourcePath(object, "picture", picture, error) ||
        !SceneJson::readString(object, "frame", frame, error)) {
        return false;
    }
    if (!picture.empty() && !frame.empty()) {
        error = "give \"picture\" or \"frame\", not both";
        return false;
    }
    isFrame = !frame.empty();
    name = isFrame ? frame : picture;
    return !isFrame || loadSheet(object, error);
}

Node* NodeReader::createSprite(const Value& object, std::string& error) {
    std::string name;
    bool isFrame = false;
    bool flipX = false;
    bool flipY = false;
    if (!readPicture(object, name, isFrame, error) || !SceneJson::readBool(object, "flipX", flipX, error) ||
        !SceneJson::readBool(object, "flipY", flipY, error)) {
        return nullptr;
    }
    // An empty name is tested first because isFrame is false for it too, and it would otherwise be
    // taken for a file path.
    Sprite* sprite = name.empty() ? Sprite::create() : isFrame ? Sprite::createWithSpriteFrameName(name)
                                                               : Sprite::create(name);
    sprite->setFlippedX(flipX);
    sprite->setFlippedY(flipY);
    return sprite;
}

Node* NodeReader::createButton(const Value& object, std::string& error) {
    std::string normal, pressed, disabled, title, font;
    bool frames = false;
    bool pressedZoom = false;
    float fontSize = 0;
    Size size;
    // Remembers whether the file gives a size at all, which the value of size cannot tell: an
    // explicit size of zero is applied, an absent one is not.
    const bool sized = object.HasMember("size");
    // The order matters: frames must be known before the three picture names, as it decides
    // whether they are read as frame names or as file paths. loadSheet stands last so that a
    // button with a bad member does not load its sheet.
    if (!SceneJson::readBool(object, "frames", frames, error) ||
        !readPictureName(object, "normal", frames, normal, error) ||
        !readPictureName(object, "pressed", frames, pressed, error) ||
        !readPictureName(object, "disabled", frames, disabled, error) ||
        !SceneJson::readBool(object, "pressedZoom", pressedZoom, error) ||
        !SceneJson::readString(object, "text", title, error) ||
        !SceneJson::readResourcePath(object, "font", font, error) ||
        !SceneJson::readFloat(object, "fontSize", fontSize, error) ||
        !SceneJson::readSize(object, "size", size, error) || (frames && !loadSheet(object, error))) {
        return nullptr;
    }
    // One resource type covers all three pictures, so a button cannot mix sheet frames and picture
    // files.
    Button* button = Button::create(normal, pressed, disabled,
                                    frames ? Widget::TextureResType::PLIST : Widget::TextureResType::LOCAL);
    button->setPressedActionEnabled(pressedZoom);
    if (sized) {
        // Content adaptation is switched off before the size is set, so that the file's size
        // counts and not the picture's.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(size);
    }
    // Font and size matter only with a title; without text they are still read and checked, then
    // dropped. A fontSize of 0 or less is not an error here, unlike for a Text: the button keeps
    // its default.
    if (!title.empty()) {
        if (!font.empty()) button->setTitleFontName(font);
        if (fontSize > 0) button->setTitleFontSize(fontSize);
        button->setTitleText(title);
    }
    return button;
}

Node* NodeReader::createImageView(const Value& object, std::string& error) {
    std::string name;
    bool isFrame = false;
    bool scale9 = false;
    Rect insets;
    Size size;
    const bool sized = object.HasMember("size");
    // readPicture may load the sheet before the later members are checked, so a bad size here can
    // fail the node with the sheet already cached.
    if (!readPicture(object, name, isFrame, error) || !SceneJson::readBool(object, "scale9", scale9, error) ||
        !SceneJson::readRect(object, "capInsets", insets, error) || !SceneJson::readSize(object, "size", size, error)) {
        return nullptr;
    }
    ImageView* image = name.empty() ? ImageView::create()
                                    : ImageView::create(name, isFrame ? Widget::TextureResType::PLIST
                                                                      : Widget::TextureResType::LOCAL);
    image->setScale9Enabled(scale9);
    image->setCapInsets(insets);
    if (sized) {
        // Same rule as for a button: the view follows its picture unless the file gives a size.
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize(size);
    }
    return image;
}

Node* NodeReader::createPanel(const Value& object, std::string& error) {
    Size size;
    Color3B color;
    uint8_t colorOpacity = 255;
    bool clipping = false;
    // The presence of the colour decides whether the panel has a background. An opacity without a
    // colour is checked but has no effect.
    const bool coloured = object.HasMember("backgroundColor");
    if (!SceneJson::readSize(object, "size", size, error) ||
        !SceneJson::readColor(object, "backgroundColor", color, error) ||
        !SceneJson::readOpacity(object, "backgroundOpacity", colorOpacity, error) ||
        !SceneJson::readBool(object, "clipping", clipping, error)) {
        return nullptr;
    }
    Layout* panel = Layout::create();
    panel->setContentSize(size);
    if (coloured) {
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(color);
        panel->setBackGroundColorOpacity(colorOpacity);
    }
    panel->setClippingEnabled(clipping);
    return panel;
}

Node* NodeReader::createBitmapFontText(const Value& object, std::string& error) {
    std::string font;
    std::string text;
    if (!SceneJson::readResourcePath(object, "font", font, error) ||
        !SceneJson::readString(object, "text", text, error)) {
        return nullptr;
    }
    // Unlike the other types' fonts, this one is required, so an empty path is an error and not a
    // request for a default.
    if (font.empty()) {
        error = "a TextBMFont needs a \"font\" (.fnt)";
        return nullptr;
    }
    return TextBMFont::create(text, font);
}

Node* NodeReader::createText(const Value& object, std::string& error) {
    std::string font;
    std::string text;
    // Starts as a valid name, so the check below passes unless the file gives another one.
    std::string align = "left";
    float fontSize = 20;
    Size area;
    if (!SceneJson::readResourcePath(object, "font", font, error) ||
        !SceneJson::readString(object, "text", text, error) ||
        !SceneJson::readFloat(object, "fontSize", fontSize, error) ||
        !SceneJson::readString(object, "align", align, error) || !SceneJson::readSize(object, "size", area, error)) {
        return nullptr;
    }
    bool known = false;
    TextHAlignment alignment = alignmentFromName(align, known);
    // The alignment is reported first: with a bad align and a fontSize of 0 the message speaks of
    // align only.
    if (!known || fontSize <= 0) {
        error = known ? "\"fontSize\" must be above 0" : "\"align\" must be left, center or right";
        return nullptr;
    }
    Text* label = Text::create(text, font, fontSize);
    label->setTextHorizontalAlignment(alignment);
    // One positive side is enough, so a size of 200 by 0 still sets the text area. With both at 0
    // the label keeps its own.
    if (area.width > 0 || area.height > 0) label->setTextAreaSize(area);
    return label;
}

// Each value starts as the node's current one and is written back at the end, so a member its
// reader leaves alone keeps what the type's create method set up. For the same reason this must
// run after creation.
bool NodeReader::applyCommon(Node* node, const Value& object, std::string& error) {
    std::string name = node->getName();
    int tag = node->getTag();
    int z = node->getLocalZOrder();
    Vec2 position = node->getPosition();
    Vec2 anchor = node->getAnchorPoint();
    Vec2 scale(node->getScaleX(), node->getScaleY());
    float rotation = node->getRotation();
    bool visible = node->isVisible();
    uint8_t opacity = node->getOpacity();
    Color3B color = node->getColor();
    // Everything is read before the first setter runs, so on failure the node has not been
    // touched.
    if (!SceneJson::readString(object, "name", name, error) || !SceneJson::readInt(object, "tag", tag, error) ||
        !SceneJson::readInt(object, "z", z, error) || !SceneJson::readVec2(object, "position", position, error) ||
        !SceneJson::readVec2(object, "anchor", anchor, error) || !SceneJson::readScale(object, "scale", scale, error) ||
        !SceneJson::readFloat(object, "rotation", rotation, error) ||
        !SceneJson::readBool(object, "visible", visible, error) ||
        !SceneJson::readOpacity(object, "opacity", opacity, error) ||
        !SceneJson::readColor(object, "color", color, error)) {
        return false;
    }
    node->setName(name);
    node->setTag(tag);
    node->setLocalZOrder(z);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScale(scale.x, scale.y);
    node->setRotation(rotation);
    node->setVisible(visible);
    // Switched on for every node, with no member in the file to turn it off, so a parent's opacity
    // and colour carry down to its children.
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    node->setOpacity(opacity);
    node->setColor(color);
    return true;
}

bool NodeReader::readChildren(Node* parent, const Value& object, const std::string& path, int depth,
                              std::string& error) {
    auto children = object.FindMember("children");
    // Having no children member is normal for a leaf and counts as success; one that is not an
    // array is an error.
    if (children == object.MemberEnd()) return true;
    if (!children->value.IsArray()) {
        error = path + ": \"children\" must be an array of nodes";
        return false;
    }
    unsigned index = 0;
    for (const Value& item : children->value.GetArray()) {
        std::string name;
        std::string ignored;  // a bad name is reported by the child itself
        // The name is read ahead of the child itself because the path is needed before readNode
        // starts. If it cannot be read, the path shows the index instead.
        if (item.IsObject()) SceneJson::readString(item, "name", name, ignored);
        Node* child = readNode(item, childPath(path, name, index), depth + 1, error);
        // Stops at the first bad child. Earlier siblings are already attached to parent, but
        // readNode then returns nullptr for parent as well, so no partial tree gets out.
        if (!child) return false;
        // The child is complete, with its own subtree, when it is attached. The z that applyCommon
        // gave it is passed on explicitly.
        parent->addChild(child, child->getLocalZOrder());
        ++index;
    }
    return true;
}

}  // namespace engine
