#pragma once

namespace engine {

// A command that objects other than the renderer own and queue with
// CpuRenderer::addCommand (the renderer's own drawing needs none). A queued
// command that is destroyed before its render pass is dropped from the
// queues.
class RenderCommand {
public:
    enum class Type { Triangles, Custom, Group };

    RenderCommand(const RenderCommand&) = delete;
    RenderCommand& operator=(const RenderCommand&) = delete;
    virtual ~RenderCommand();

    Type getType() const { return type_; }
    float getGlobalZ() const { return globalZ_; }

protected:
    explicit RenderCommand(Type type) : type_(type) {}
    void setGlobalZ(float z) { globalZ_ = z; }

private:
    friend class CpuRenderer;
    Type type_;
    float globalZ_ = 0;
    int queuedCount_ = 0;
};

}  // namespace engine
