/*
 * Loads an encrypted sprite sheet: load() turns the key text from the settings into 32-bit words,
 * hands them to EncryptedTexture, adds the frames and clears the key again. Success is judged by
 * asking the frame cache, so a malformed key text is logged but does not stop the attempt.
 */
#include "minigames/MemoryCardSheet.h"

#include <cctype>

#include "base/Log.h"
#include "image/SpriteFrameCache.h"
#include "services/GameSettings.h"

using namespace engine;

namespace {

const size_t kHexDigits = 32;
const size_t kPartDigits = 8;

}  // namespace

const char* const MemoryCardSheet::kPlist = "plistFile/cartoon.plist";
const char* const MemoryCardSheet::kTexture = "plistFile/cartoon.pvr.ccz";

bool MemoryCardSheet::parseKey(const std::string& text, EncryptedTexture::Key& key) {
    if (text.size() != kHexDigits) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // The checks above run before the first write, so a rejected text leaves key untouched. Eight
    // hex digits fit 32 bits; part 1 comes from characters 8 to 15.
    for (size_t part = 0; part < key.size(); ++part)
        key[part] = static_cast<uint32_t>(std::stoul(text.substr(part * kPartDigits, kPartDigits), nullptr, 16));
    return true;
}

bool MemoryCardSheet::load() {
    EncryptedTexture::Key key{};
    if (!parseKey(GameSettings::get(GameSettings::kTextureKey), key))
        log("MemoryCardSheet: the setting %s is not 32 hex digits; only an unencrypted sheet can load",
            GameSettings::kTextureKey);
    EncryptedTexture::setEncryptionKey(key[0], key[1], key[2], key[3]);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kPlist, kTexture);
    EncryptedTexture::clearEncryptionKey();
    if (frames->isSpriteFramesWithFileLoaded(kPlist)) return true;
    log("MemoryCardSheet: cannot load the card sheet %s", kPlist);
    return false;
}
