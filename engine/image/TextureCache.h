#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "base/RefPtr.h"
#include "image/DecodedPictureCache.h"
#include "image/Image.h"
#include "image/Texture2D.h"

namespace engine {

// Owns the loaded textures, one per key (the resolved full path of the file,
// or the key given with an Image). Main thread only; asynchronous loads decode
// on a worker thread and complete on the main thread.
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();

    // Loads (or returns the cached) texture of a picture file. nullptr when the
    // file is missing or undecodable; such a path is logged once.
    Texture2D* addImage(const std::string& path);
    // Adds a texture made from `image` under `key` (an existing one wins).
    Texture2D* addImage(Image* image, const std::string& key);
    // Decodes on a worker thread; `callback` runs on the main thread at the
    // frame after the request (MainThreadQueue's drain), with the texture or
    // nullptr. Each request completes with exactly one callback, in request
    // order, also when the texture is already cached.
    void addImageAsync(const std::string& path, Callback callback);

    // By key or by the path the texture was loaded from.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the textures that nobody but the cache holds (sprites and sprite
    // frames retain theirs).
    void removeUnusedTextures();
    // Also forgets which missing pictures were already logged, and every kept
    // decoded picture.
    void removeAllTextures();

    // Decoded pixels of dropped pictures stay below the cache, under the
    // budget of DecodedPictureCache::BUDGET_SETTING (default 64 MiB), so
    // that a picture asked for again is not decoded again.
    const DecodedPictureCache& getDecodedPictures() const { return decoded_; }
    size_t getTextureCount() const { return textures_.size(); }

    // The key a path is cached under (its resolved full path, or the path as
    // given when it does not resolve).
    static std::string keyForPath(const std::string& path);

private:
    TextureCache() = default;
    Texture2D* insert(const std::string& key, const std::string& path, Image* image, bool fromFile);
    // A dropped texture of a file leaves its pixels to the decoded pictures.
    void retire(const std::string& key, Texture2D* texture);
    void logMissingOnce(const std::string& path, const std::string& reason);

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> reportedMissing_;
    std::set<std::string> fileKeys_;  // keys of the textures decoded from files
    DecodedPictureCache decoded_;
};

}  // namespace engine
