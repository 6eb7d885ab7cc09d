// Cost of showing a full device frame in the live window: the CPU renderer's
// picture of the running scene, its upload into the window, and both (the
// share of the 0.02 s frame a live run spends on the picture). Needs a
// display (run it under xvfb-run on a machine without one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "LiveWindow.h"
#include "base/AutoreleasePool.h"
#include "core/director/Director.h"
#include "core/scene/LayerColor.h"
#include "core/scene/Scene.h"
#include "core/scene/Sprite.h"
#include "image/Image.h"
#include "image/Texture2D.h"
#include "render/CpuRenderer.h"
#include "render/SceneCapture.h"

using namespace engine;

namespace {

constexpr int kWidth = 750;
constexpr int kHeight = 1334;

Texture2D* picture(int width, int height, uint8_t shade, uint8_t alpha) {
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {shade, static_cast<uint8_t>(x), static_cast<uint8_t>(y), alpha});
    Image* image = Image::create();
    image->initWithRawData(bytes.data(), bytes.size(), width, height);
    return Texture2D::createWithImage(image);
}

// A screen like the game's: a full-window background, a dozen
// half-transparent buttons and a dimmer over all of it.
void runScreen() {
    Director* director = Director::getInstance();
    director->setFrameSize(Size(kWidth, kHeight));
    CpuRenderer::getInstance();
    Scene* scene = Scene::create();
    Sprite* background = Sprite::createWithTexture(picture(kWidth, kHeight, 40, 255));
    background->setPosition(kWidth / 2.f, kHeight / 2.f);
    scene->addChild(background);
    Texture2D* button = picture(160, 160, 200, 200);
    for (int i = 0; i < 12; ++i) {
        Sprite* sprite = Sprite::createWithTexture(button);
        sprite->setPosition(120.f + 170.f * (i % 4), 300.f + 250.f * (i / 4));
        scene->addChild(sprite);
    }
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 96)));
    director->runWithScene(scene);
    director->mainLoop();
}

Image* blankFrame() {
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 4, 128);
    Image* frame = Image::create();
    frame->initWithRawData(pixels.data(), pixels.size(), kWidth, kHeight);
    frame->retain();
    return frame;
}

// The window, or a skipped benchmark without a display.
LiveWindow* openWindow(benchmark::State& state) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return nullptr;
    }
    static LiveWindow* window = nullptr;
    if (!window) {
        window = new LiveWindow;
        std::string error;
        if (!window->open(kWidth, kHeight, "window bench", error)) {
            state.SkipWithError(error.c_str());
            delete window;
            window = nullptr;
        }
    }
    return window;
}

void BM_FrameDrawn(benchmark::State& state) {
    runScreen();
    for (auto _ : state) {
        Image* frame = SceneCapture::renderRunningScene(kWidth, kHeight);
        benchmark::DoNotOptimize(frame->getData());
        frame->release();
    }
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMillisecond);

void BM_FrameUploadedAndShown(benchmark::State& state) {
    LiveWindow* window = openWindow(state);
    if (!window) return;
    Image* frame = blankFrame();
    for (auto _ : state) window->present(*frame, "");
    frame->release();
}
BENCHMARK(BM_FrameUploadedAndShown)->Unit(benchmark::kMillisecond);

void BM_FrameDrawnAndShown(benchmark::State& state) {
    LiveWindow* window = openWindow(state);
    if (!window) return;
    runScreen();
    for (auto _ : state) {
        Image* frame = SceneCapture::renderRunningScene(kWidth, kHeight);
        window->present(*frame, "");
        frame->release();
    }
}
BENCHMARK(BM_FrameDrawnAndShown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
