#pragma once

namespace engine {

// Base of the game's application object. The host creates exactly one,
// calls initGLContextAttrs() and applicationDidFinishLaunching() at launch,
// and the background/foreground hooks when the app leaves and returns.
//
// Constructing an application makes it the instance and deletes the previous
// one, as the Android holder does; so applications live on the heap.
class Application {
public:
    struct GLContextAttrs {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 24;
        int stencilBits = 8;
        int multisamplingCount = 0;

        bool operator==(const GLContextAttrs& o) const {
            return redBits == o.redBits && greenBits == o.greenBits && blueBits == o.blueBits &&
                   alphaBits == o.alphaBits && depthBits == o.depthBits &&
                   stencilBits == o.stencilBits && multisamplingCount == o.multisamplingCount;
        }
    };

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application object, or nullptr.
    static Application* getInstance();
    static void destroyInstance();

    // False stops the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // Requests the surface attributes; the default asks for RGBA 8888,
    // depth 24, stencil 8, no multisampling.
    virtual void initGLContextAttrs();

    // The request recorded by initGLContextAttrs (no GL here: it is kept for
    // the host and tests).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace engine
