// tooth_bench: the figures ./bench prints, one line each:
//   ratio NAME VALUE REFERENCE
//   tooth_bench frame NAME SCENARIO   frames of the scene SCENARIO ends on
//   tooth_bench hash NAME SCENARIO    the FNV-1a hash of its last frame's bytes
//   tooth_bench stamp | alpha_count   a full-window render texture
//   tooth_bench preload               the loading scene's pictures
#include <png.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Host.h"
#include "Options.h"
#include "PixmanReplay.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "Timing.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/ThreadCount.h"
#include "base/Value.h"
#include "core/director/Director.h"
#include "core/scene/Sprite.h"
#include "image/Image.h"
#include "image/TextureCache.h"
#include "platform/FileUtils.h"
#include "render/CpuRenderer.h"
#include "render/RenderTexture.h"
#include "render/SceneCapture.h"

using namespace engine;

namespace {

// Measures the engine's own work against a plainer job run in the same process, such as a pixman
// replay, a memory copy, a word scan or libpng, and prints the results as ratio lines. The first
// argument picks one set of figures, and the function behind it returns the exit status. Scene
// figures run a script first, record the scene it ends on, check the replay against the real
// frame, and only then start timing. The other figures set up the engine without a script and
// build their own texture or picture list. Director, renderer and thread count are shared by the
// whole process, so changes to them last until undone.
constexpr int WIDTH = 750, HEIGHT = 1334;

void printRatio(const std::string& name, double value, const char* reference) {
    // Three significant digits: 1.2345 prints as 1.23, and 1234.5 as 1.23e+03. The flush sends the
    // line out at once, so finished figures survive if a later measurement dies.
    std::printf("ratio %s %.3g %s\n", name.c_str(), value, reference);
    std::fflush(stdout);
}

// Copies of a frame's bytes between two buffers.
struct FrameCopy {
    // Must stay declared before `to`, whose size is read from it. At 750 x 1334 with 4 bytes a
    // pixel, each buffer holds 4,002,000 bytes.
    std::vector<unsigned char> from = std::vector<unsigned char>(static_cast<size_t>(WIDTH) * HEIGHT * 4, 1);
    std::vector<unsigned char> to = std::vector<unsigned char>(from.size());
    void operator()() {
        std::memcpy(to.data(), from.data(), from.size());
        // Tells the compiler that the copied bytes may be read here; without it the memcpy could
        // be dropped, as nothing else looks at `to`.
        asm volatile("" : : "r"(to.data()) : "memory");
    }
};

// The plain 64-bit read of a buffer's bytes.
uint64_t scan(const unsigned char* bytes, size_t size) {
    const auto* words = reinterpret_cast<const uint64_t*>(bytes);
    uint64_t sum = 0;
    // Whole words only: up to 7 trailing bytes are skipped. A 4,002,000 byte window is exactly
    // 500,250 words. The sum may wrap, which does no harm, as it serves only to keep the reads
    // alive.
    for (size_t i = 0; i < size / 8; ++i) sum += words[i];
    return sum;
}

// Threads that keep every core busy while they live.
class Spinners {
public:
    explicit Spinners(int count) {
        for (int i = 0; i < count; ++i) {
            // The threads start in the constructor's body, when `stop_` is already initialised.
            // The empty asm keeps the compiler from treating the loop as free of effects, and
            // relaxed loads suffice because the flag guards no other data.
            threads_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) asm volatile("");
            });
        }
    }
    // The flag has to be set before the joins, or the first join would wait forever. Once the
    // destructor returns, the cores are free for the next measurement.
    ~Spinners() {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// The replay is a fair reference only where it draws what the frame shows:
// beyond this share of differing pixels its figures are left out.
constexpr double MAX_REPLAY_DIFF_PCT = 1;
// Two roundings apart (a tint, then the blend) is still the same pixel.
constexpr int ROUNDING = 3;

// Share of the pixels whose colour differs beyond rounding between the
// frame and the pixman replay (the screen's alpha is not shown: left out).
double replayDiffPercent(PixmanReplay& replay, Image& screen, int w, int h) {
    Image* frame = SceneCapture::renderRunningScene(w, h);
    // Copied because the frame is released on the next line, while the comparison comes only after
    // the replay.
    const std::vector<unsigned char> drawn(frame->getData(), frame->getData() + frame->getDataLen());
    frame->release();
    replay.replay();
    const unsigned char* replayed = screen.getData();
    size_t differing = 0;
    const size_t pixels = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c) {
            // The bytes are promoted to int, so the difference can be negative before abs. A
            // channel 3 apart still matches and one 4 apart does not; the break counts a pixel
            // once however many of its channels differ.
            if (std::abs(drawn[4 * i + c] - replayed[4 * i + c]) > ROUNDING) {
                ++differing;
                break;
            }
        }
    }
    return 100.0 * static_cast<double>(differing) / static_cast<double>(pixels);
}

Image* blackScreen(int w, int h) {
    std::vector<unsigned char> black(static_cast<size_t>(w) * h * 4, 0);
    auto* screen = new Image();
    screen->initWithRawData(black.data(), black.size(), w, h);
    return screen;
}

// FNV-1a of a buffer: frames drawn the same have the same hash.
uint64_t fnv1a(const unsigned char* bytes, size_t size) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The figures of the frames of a scene, or with `hashOnly` the hash of its
// last frame.
int frames(const std::string& name, const std::string& scenario, bool hashOnly) {
    Options options;
    options.scenario = scenario;
    options.resources = TOOTH_DEFAULT_RESOURCES;
    options.out = "out/bench";
    Script script;
    std::vector<std::string> errors;
    if (!Script::load(options.scenario, script, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 2;
    }
    Host host(options);
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "tooth_bench: %s\n", error.c_str());
        return 2;
    }
    Log::setEchoToStderr(false);
    if (const int status = ScriptRunner(host, script).run()) return status;

    const Size window = Director::getInstance()->getWinSize();
    const int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
    auto frame = [&] { SceneCapture::renderRunningScene(w, h)->release(); };
    // The hash needs a single picture, so this path returns before any recording or timing is set
    // up.
    if (hashOnly) {
        Image* picture = SceneCapture::renderRunningScene(w, h);
        std::printf("hash %s %016llx\n", name.c_str(), static_cast<unsigned long long>(fnv1a(picture->getData(), picture->getDataLen())));
        picture->release();
        return 0;
    }

    // The screen is declared before the replay, which keeps a reference to it, so that the replay
    // is destroyed first. The release below gives up the reference held since `new`, leaving the
    // RefPtr as owner.
    RefPtr<Image> screen(blackScreen(w, h));
    screen->release();
    PixmanReplay replay(*screen);
    CpuRenderer* renderer = CpuRenderer::getInstance();
    // The observer is attached for exactly one pass. It must be detached before the timed frames,
    // which would otherwise report their drawing to it as well, and before `replay` goes out of
    // scope, since the renderer outlives this function.
    renderer->setPassObserver(&replay);
    for (Node* root : Director::getInstance()->getStageRoots()) root->visit(*renderer, renderer->getModelView());
    renderer->render(*screen);
    renderer->setPassObserver(nullptr);

    const double differing = replayDiffPercent(replay, *screen, w, h);
    printRatio("replay." + name + ".diff_pct", differing, "percent");
    // Strictly below the limit: of 1,000,500 pixels, 10,004 differing ones pass and 10,005,
    // exactly 1 %, do not. The memcpy figure does not depend on the replay and is printed either
    // way.
    const bool fair = differing < MAX_REPLAY_DIFF_PCT;
    if (!fair) {
        std::fprintf(stderr, "tooth_bench: frame.%s.vs_pixman left out: the pixman replay differs from the frame in %.2f %% of the pixels\n",
                     name.c_str(), differing);
    }
    FrameCopy copy;
    if (fair) printRatio("frame." + name + ".vs_pixman", pairedRatio(frame, [&] { replay.replay(); }), "pixman");
    printRatio("frame." + name + ".vs_memcpy", pairedRatio(frame, copy), "memcpy");
    if (fair) {
        // Set around the whole measurement, so the frame and the replay both run under the same
        // thread setting.
        ThreadCount::set(1);
        printRatio("frame." + name + ".1t.vs_pixman_1t", pairedRatio(frame, [&] { replay.replay(); }), "pixman_1t");
        ThreadCount::unset();
    }
    // NAME is otherwise just a label in the output, but these exact names switch on extra figures.
    // The spinners live until the end of this block, so the screenshot figure below runs without
    // them.
    if (name == "home" || name == "album" || name == "studio") {
        // Every core busy with spinning threads of the benchmark's own.
        Spinners busy(ThreadCount::automatic());
        // Each callable sets the thread count itself, so the result does not depend on the order
        // in which the two are called.
        auto allHelpers = [&] {
            ThreadCount::set(0);
            frame();
        };
        auto oneThread = [&] {
            ThreadCount::set(1);
            frame();
        };
        printRatio("frame." + name + ".busy.vs_1t", pairedRatio(allHelpers, oneThread), "1t");
        ThreadCount::unset();
    }
    if (name == "home") {
        auto screenshot = [&] {
            Image* picture = SceneCapture::renderRunningScene(w, h);
            std::vector<unsigned char> bytes = picture->encodePng(false, Image::PngEncoding::Fast);
            picture->release();
            asm volatile("" : : "r"(bytes.data()) : "memory");
        };
        printRatio("screenshot.home.vs_frame", pairedRatio(screenshot, frame, 5), "frame");
    }
    return 0;
}

void setUpEngine() {
    Director::getInstance()->setFrameSize(Size(WIDTH, HEIGHT));
    CpuRenderer::getInstance();
    FileUtils::getInstance()->setResourceRoot(TOOTH_DEFAULT_RESOURCES);
}

// A soft round 48 px stamp.
Texture2D* stampPicture() {
    const int side = 48;
    std::vector<unsigned char> bytes(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Offsets run from the centre of the pixel to the centre of the picture: x = 0 gives
            // -23.5 and x = 47 gives 23.5, which keeps the stamp symmetric.
            const float dx = x - side / 2.f + 0.5f, dy = y - side / 2.f + 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) / (side / 2.f);
            // Alpha falls off linearly with distance: 247 at the four middle pixels, 5 at x = 0, y
            // = 23, and 0 in the corners. Testing r >= 1 first keeps negative values out of the
            // conversion to unsigned char.
            bytes[(static_cast<size_t>(y) * side + x) * 4 + 3] = r >= 1 ? 0 : static_cast<unsigned char>(255 * (1 - r));
        }
    }
    Image* image = Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), side, side);
    return Texture2D::createWithImage(image);
}

RenderTexture* paintedWindow() {
    RenderTexture* texture = RenderTexture::create(WIDTH, HEIGHT);
    texture->clear(0.5f, 0.5f, 0.5f, 1);
    CpuRenderer::getInstance()->render();
    return texture;
}

int stamp() {
    setUpEngine();
    RefPtr<RenderTexture> mask(paintedWindow());
    RefPtr<Sprite> eraser(Sprite::createWithTexture(stampPicture()));
    eraser->setBlendFunc(BlendFunc::ERASE);
    // Comes after both RefPtrs have taken hold, so the mask and the eraser survive when the pool
    // lets go of its objects.
    AutoreleasePool::getInstance().clear();
    CpuRenderer* renderer = CpuRenderer::getInstance();
    float x = 0;
    auto once = [&] {
        // Moves the stamp 7 px a call, so successive stamps land on different pixels: 7, 14 and so
        // on to 756, the first value beyond 750, then 0 again.
        x = x > WIDTH ? 0 : x + 7;
        eraser->setPosition(x, HEIGHT / 2.f);
        mask->begin();
        eraser->visit();
        mask->end();
        renderer->render();
    };
    const Image& pixels = *mask->getTexture()->getImage();
    // Reads the very pixels the stamp is drawn into, over the whole window, however small the
    // stamped area is.
    auto reference = [&] {
        const uint64_t sum = scan(pixels.getData(), pixels.getDataLen());
        asm volatile("" : : "r"(sum));
    };
    printRatio("stamp.vs_scan", pairedRatio(once, reference), "scan");
    return 0;
}

int alphaCount() {
    setUpEngine();
    RefPtr<RenderTexture> mask(paintedWindow());
    AutoreleasePool::getInstance().clear();
    const Image& pixels = *mask->getTexture()->getImage();
    auto count = [&] {
        const size_t n = mask->countPixelsWithAlphaAtMost(0);
        asm volatile("" : : "r"(n));
    };
    auto reference = [&] {
        const uint64_t sum = scan(pixels.getData(), pixels.getDataLen());
        asm volatile("" : : "r"(sum));
    };
    printRatio("alpha_count.vs_scan", pairedRatio(count, reference), "scan");
    return 0;
}

// libpng's simplified reader on the file's bytes, to RGBA.
void decodeWithLibpng(const std::string& path, std::vector<unsigned char>& pixels) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return;
    std::vector<unsigned char> bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    // Only the bytes really read are passed on to libpng. A file that cannot be opened or has no
    // readable PNG header leaves `pixels` empty.
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), got)) return;
    // Set after the header is read, because that call fills in the file's own format, and before
    // the size is computed, which depends on it: 100 x 50 pixels in RGBA take 20,000 bytes.
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    png_image_free(&image);
}

int preload() {
    setUpEngine();
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> names, paths;
    for (const Value& value : files->getValueVectorFromFile("ListOfImages.plist")) {
        names.push_back(value.asString());
        // Paths are looked up here, outside the timing, so the reference is charged for reading
        // and decoding only.
        paths.push_back(files->fullPathForFilename(value.asString()));
    }
    if (names.empty()) {
        std::fprintf(stderr, "tooth_bench: no pictures listed in ListOfImages.plist\n");
        return 2;
    }
    TextureCache* cache = TextureCache::getInstance();
    // Pictures decode at their first use: the preload is measured up to the
    // pixels of every picture, as the first frames after it need them.
    auto load = [&] {
        // Empties the cache on every run; otherwise later runs would find the pictures of the
        // first one and decode nothing.
        cache->removeAllTextures();
        for (const std::string& name : names) {
            Texture2D* texture = cache->addImage(name);
            if (texture && texture->getImage()) asm volatile("" : : "r"(texture->getImage()->getData()) : "memory");
        }
    };
    // Each picture decoded into memory of its own, as a loaded picture needs.
    auto reference = [&] {
        for (const std::string& path : paths) {
            std::vector<unsigned char> pixels;
            decodeWithLibpng(path, pixels);
            asm volatile("" : : "r"(pixels.data()) : "memory");
        }
    };
    printRatio("preload.vs_libpng", pairedRatio(load, reference, 5), "libpng");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so args[0] is the command. The argument count must match exactly:
    // `frame home` without a scenario falls through to the usage text and status 2.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "frame") return frames(args[1], args[2], false);
    if (args.size() == 3 && args[0] == "hash") return frames(args[1], args[2], true);
    if (args.size() == 1 && args[0] == "stamp") return stamp();
    if (args.size() == 1 && args[0] == "alpha_count") return alphaCount();
    if (args.size() == 1 && args[0] == "preload") return preload();
    std::fprintf(stderr, "usage: tooth_bench frame|hash NAME SCENARIO | stamp | alpha_count | preload\n");
    return 2;
}
