#pragma once

#include <string>

#include "image/EncryptedTexture.h"

// The memory game's encrypted sprite sheet and its key, which is the game's
// setting GameSettings::kTextureKey (never a value in the code, never
// logged).
class MemoryCardSheet {
public:
    static const char* const kPlist;
    static const char* const kTexture;

    // 32 hex digits, parts 0 to 3 in order; false for anything else.
    static bool parseKey(const std::string& text, engine::EncryptedTexture::Key& key);
    // Hands the engine the configured key and adds the sheet's frames; the
    // key is taken back once the texture is decoded. False, logged, when the
    // sheet cannot be loaded (a wrong key, a damaged or missing file).
    static bool load();
};
