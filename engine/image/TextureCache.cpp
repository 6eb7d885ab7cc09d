/*
 * Shares one texture per key and avoids decoding a picture twice. addImage looks in textures_,
 * then among the kept pixels in decoded_, and reads the file last; addImageAsync leaves the
 * reading to a worker and inserts on the main thread. Textures removed singly or as unused pass
 * through retire, which may hand their pixels to decoded_, and fileKeys_ tells which of them
 * qualify.
 */
#include "image/TextureCache.h"

#include <memory>

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "platform/FileUtils.h"

namespace engine {
namespace {

// What a worker hands back for one asynchronous request.
struct AsyncResult {
    RefPtr<Image> image;
    // Stays empty when no work was queued, which the completion takes as its cue to call addImage.
    std::string error;
};

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache;  // lives for the process, like the frame loop
    return cache;
}

std::string TextureCache::keyForPath(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

Texture2D* TextureCache::insert(const std::string& key, const std::string& path, Image* image, bool fromFile) {
    // A key reused for a caller's Image must leave fileKeys_, or retire would later keep those
    // pixels as the file's.
    if (fromFile) fileKeys_.insert(key);
    else fileKeys_.erase(key);
    auto* texture = new Texture2D;
    texture->initWithImage(image);
    texture->setPath(path);
    texture->setKey(key);
    textures_[key] = texture;
    texture->release();  // the cache's RefPtr is now the only owner
    return texture;
}

void TextureCache::logMissingOnce(const std::string& path, const std::string& reason) {
    if (!reportedMissing_.insert(path).second) return;
    log("TextureCache: cannot load picture \"%s\": %s", path.c_str(), reason.c_str());
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string key = keyForPath(path);
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    if (RefPtr<Image> kept = decoded_.take(key)) return insert(key, path, kept.get(), true);
    RefPtr<Image> image;
    image = new Image;
    image->release();
    std::string error;
    if (!image->initWithImageFile(key, error)) {
        logMissingOnce(path, error);
        return nullptr;
    }
    return insert(key, path, image.get(), true);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    if (!image || image->isEmpty()) {
        log("TextureCache: no picture to add under \"%s\"", key.c_str());
        return nullptr;
    }
    return insert(key, key, image, false);
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    std::string key = keyForPath(path);
    auto result = std::make_shared<AsyncResult>();
    std::function<void()> work;
    // Work may stay empty, but the request is still queued, so the callback never runs inside this
    // call.
    if (!getTextureForKey(key) && !decoded_.contains(key)) {
        work = [key, result] {
            auto* image = new Image;
            // The worker touches just its key and the shared result, never the cache's maps, which
            // have no lock.
            if (image->initWithImageFile(key, result->error)) result->image = image;
            image->release();
        };
    }
    auto completion = [this, path, key, result, callback = std::move(callback)] {
        // Looks again because things may have changed meanwhile: of two requests for one new
        // picture both may decode, the first inserts, and the second finds that texture here.
        Texture2D* texture = getTextureForKey(key);
        if (!texture && result->image) texture = insert(key, path, result->image.get(), true);
        if (!texture && result->error.empty()) texture = addImage(path);  // was cached at request, removed since
        if (!texture && !result->error.empty()) logMissingOnce(path, result->error);
        result->image.reset();
        if (callback) callback(texture);
    };
    MainThreadQueue::getInstance().runAsync(std::move(work), std::move(completion));
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyForPath(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

// Must run before the texture is erased from textures_. Pixels are kept when the cache is the last
// owner; the key leaves fileKeys_ either way, since the caller erases the texture next.
void TextureCache::retire(const std::string& key, Texture2D* texture) {
    if (fileKeys_.erase(key) == 0 || !texture || texture->getReferenceCount() != 1) return;
    decoded_.setBudget(DecodedPictureCache::budgetFromSettings());
    decoded_.keep(key, texture->getImage());
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyForPath(key));
    if (it == textures_.end()) return;
    retire(it->first, it->second.get());
    textures_.erase(it);
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            retire(it->first, texture);
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            retire(it->first, it->second.get());
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Bypasses retire on purpose of the final clear: no pixels are kept.
void TextureCache::removeAllTextures() {
    textures_.clear();
    reportedMissing_.clear();
    fileKeys_.clear();
    decoded_.clear();
}

}  // namespace engine
