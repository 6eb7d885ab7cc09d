/*
 * Walks a list of picture files one at a time, with its own completion callback as the loop.
 * start() feeds that callback a marker texture, which moves index_ from -1 to 0 and requests the
 * first file. Each completion then reports its entry, advances and requests again, until index_
 * reaches the list size or a null texture ends the chain.
 */
#include "app/AsyncImageLoader.h"

#include <new>
#include <utility>

#include "base/Create.h"
#include "base/RefPtr.h"
#include "image/Texture2D.h"
#include "image/TextureCache.h"

using namespace engine;

AsyncImageLoader* AsyncImageLoader::create(const std::vector<std::string>& files, ImageCallback onImage,
                                           FinishedCallback onFinished) {
    return finishCreate(new (std::nothrow) AsyncImageLoader(files, std::move(onImage), std::move(onFinished)));
}

AsyncImageLoader::AsyncImageLoader(const std::vector<std::string>& files, ImageCallback onImage,
                                   FinishedCallback onFinished)
    : files_(files), onImage_(std::move(onImage)), onFinished_(std::move(onFinished)) {}

Texture2D* AsyncImageLoader::startMarker() {
    static Texture2D marker;
    return &marker;
}

void AsyncImageLoader::start() {
    if (started_) return;
    started_ = true;
    addImageAsyncCallback(startMarker());
}

void AsyncImageLoader::addImageAsyncCallback(Texture2D* texture) {
    if (!texture) {
        finish(false);
        return;
    }
    // index_ still names the entry that has just loaded; the marker stands for no entry, so it is
    // not reported.
    if (texture != startMarker() && onImage_) onImage_(index_);
    // onImage_ may have called cancel(), so the flag is checked again before another file is
    // requested.
    if (!started_) return;
    ++index_;
    // With two files index_ goes 0, 1, 2 and ends here; an empty list ends here at once, inside
    // start().
    if (index_ == static_cast<int>(files_.size())) {
        finish(true);
        return;
    }
    requestNext();
}

void AsyncImageLoader::cancel() {
    started_ = false;
    onImage_ = nullptr;
    onFinished_ = nullptr;
}

void AsyncImageLoader::finish(bool ok) {
    // Taken out first: the callback may cancel or drop this loader.
    FinishedCallback onFinished = std::move(onFinished_);
    onFinished_ = nullptr;
    if (onFinished) onFinished(ok);
}

void AsyncImageLoader::requestNext() {
    // The pending completion keeps the loader alive until it has run.
    RefPtr<AsyncImageLoader> self(this);
    TextureCache::getInstance()->addImageAsync(files_[index_], [self](Texture2D* texture) {
        self->addImageAsyncCallback(texture);
    });
}
