/*
 * Turns a list of frames into a packed picture and the plist that describes it. The boxes are
 * packed first, because both the page size and each frame's rectangle come from the result.
 * Drawing and describing then run in one loop, so picture and plist agree on positions. The
 * texture's file ending picks the encoding, and both files go out through the output folder.
 */
#include "SheetWriter.h"

#include <filesystem>

#include "SheetPacker.h"
#include "base/Value.h"
#include "image/EncryptedTexture.h"
#include "image/Image.h"
#include "platform/Plist.h"

namespace resgen {

namespace {

std::string point(int x, int y) {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

// Nested braces hold origin and size: rect(2, 0, 10, 20) gives "{{2,0},{10,20}}".
std::string rect(int x, int y, int w, int h) {
    return "{" + point(x, y) + "," + point(w, h) + "}";
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<unsigned char> encodePicture(const Canvas& canvas, bool container, const SheetWriter::Key* key) {
    if (!container) return canvas.encodePng();
    engine::Image image;
    image.initWithRawData(canvas.pixels().data(), canvas.pixels().size(), canvas.width(), canvas.height());
    // With no key an all-zero one fills the argument, and the flag after it tells the encoder not
    // to encrypt.
    engine::EncryptedTexture::Key sealing = key ? *key : engine::EncryptedTexture::Key{};
    return engine::EncryptedTexture::encode(image, sealing, key != nullptr);
}

}  // namespace

bool SheetWriter::write(const std::string& plistPath, const std::string& texturePath, const std::vector<Frame>& frames,
                        const Key* key, GlyphRasterizer& glyphs, OutputFolder& out, std::string& error) {
    std::vector<SheetPacker::Box> boxes;
    // Boxes keep the order of the frames, so index i means the same picture in both lists below.
    for (const Frame& frame : frames) boxes.push_back({frame.look.width, frame.look.height, 0, 0});
    int width = 0;
    int height = 0;
    SheetPacker().pack(boxes, width, height);

    Canvas page(width, height);
    engine::ValueMap frameMap;
    for (size_t i = 0; i < frames.size(); ++i) {
        const SheetPacker::Box& box = boxes[i];
        page.blit(frames[i].look.draw(glyphs), box.x, box.y);
        engine::ValueMap entry;
        entry["frame"] = rect(box.x, box.y, box.width, box.height);
        entry["offset"] = point(0, 0);
        entry["rotated"] = false;
        entry["sourceColorRect"] = rect(0, 0, box.width, box.height);
        entry["sourceSize"] = point(box.width, box.height);
        frameMap[frames[i].name] = entry;
    }
    // The plist names its picture relative to its own folder: "ui/a.plist" with "ui/a.png" stores
    // "a.png".
    std::string textureName =
        std::filesystem::path(texturePath).lexically_relative(std::filesystem::path(plistPath).parent_path()).generic_string();
    engine::ValueMap metadata;
    metadata["format"] = 2;
    metadata["realTextureFileName"] = textureName;
    metadata["textureFileName"] = textureName;
    metadata["size"] = point(width, height);
    engine::ValueMap root;
    root["frames"] = frameMap;
    root["metadata"] = metadata;

    std::vector<unsigned char> picture = encodePicture(page, endsWith(texturePath, ".ccz"), key);
    if (picture.empty()) {
        error = "cannot encode " + texturePath;
        return false;
    }
    // The picture goes first; if writing it fails, the plist that refers to it is not written.
    return out.write(texturePath, picture, error) && out.write(plistPath, engine::Plist::toXml(engine::Value(root)), error);
}

}  // namespace resgen
