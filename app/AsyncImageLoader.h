#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace engine {
class Texture2D;
}

// Preloads a list of pictures into the texture cache one after another, in
// list order: each completion asks for the next entry, so never two are in
// flight. Main thread only.
class AsyncImageLoader : public engine::Ref {
public:
    using ImageCallback = std::function<void(int index)>;
    // true: every entry loaded; false: an entry could not be loaded.
    using FinishedCallback = std::function<void(bool ok)>;

    static AsyncImageLoader* create(const std::vector<std::string>& files, ImageCallback onImage,
                                    FinishedCallback onFinished);

    // The value handed to addImageAsyncCallback to start the chain: a texture
    // object of its own that no cache ever returns.
    static engine::Texture2D* startMarker();

    // Starts the chain once; later calls do nothing.
    void start();
    // Both the starter (with startMarker()) and the texture cache's
    // completion: nullptr ends the chain with false.
    void addImageAsyncCallback(engine::Texture2D* texture);
    // No callback is made any more, and a pending completion ends the chain
    // quietly; the owner calls it before it goes away.
    void cancel();

    bool isStarted() const { return started_; }
    int getIndex() const { return index_; }

private:
    AsyncImageLoader(const std::vector<std::string>& files, ImageCallback onImage, FinishedCallback onFinished);

    void finish(bool ok);
    void requestNext();

    std::vector<std::string> files_;
    int index_ = -1;
    bool started_ = false;
    ImageCallback onImage_;
    FinishedCallback onFinished_;
};
