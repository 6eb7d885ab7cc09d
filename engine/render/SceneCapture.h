#pragma once

#include <functional>
#include <string>

#include "image/Image.h"

namespace engine {

class Node;

// Pictures of what the scene graph shows.
class SceneCapture {
public:
    using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

    // The node and its subtree drawn at once into an image of the node's
    // content size times `scale` (the node's own space, its bottom-left
    // corner at the image's bottom-left), over transparent black, after
    // everything queued before; rows top first. The caller owns the image.
    // nullptr (logged) for a null node or an empty size.
    static Image* captureNode(Node* node, float scale = 1);

    // Queues a picture of the running scene at the window size, written by
    // the next render pass to `fileName` under the writable folder (JPEG for
    // ".jpg"/".jpeg", else PNG, without alpha), then afterCaptured.
    static void captureScreen(CaptureCallback afterCaptured, const std::string& fileName);

    // What is on stage (the running scene, or both scenes of a transition)
    // drawn at once over opaque black into a width x height image, the window
    // fitted to it, after everything queued before. The caller owns the
    // image; nullptr (logged) for an empty size. A picture its caller has
    // released is drawn into again by the next call (no new buffer per frame).
    static Image* renderRunningScene(int width, int height);
};

}  // namespace engine
