/*
 * Puts a CPU-drawn frame, or a plain ad panel, into a desktop window through SDL's renderer.
 * open() sizes the window with WindowFit and makes a texture as large as the frame, so present()
 * uploads the frame unscaled and the renderer does the scaling. open() must succeed before
 * present(), which uses the renderer and texture unchecked. The font serves only the panel, and
 * the window works without it.
 */
#include "LiveWindow.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "image/Image.h"

namespace engine {
namespace {

// Debian's fonts-dejavu-core; without it the panel shows no text and the
// unit is named in the window title only.
constexpr const char* kPanelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const SDL_Color kPanelText = {255, 255, 255, 255};

}  // namespace

// Stands for one TTF_Init() as well as the font: it is created only after that call succeeds, so
// TTF_Quit() is due even when the font file did not open. The font must be closed first.
struct LiveWindow::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
};

LiveWindow::LiveWindow() = default;

// The renderer's texture goes before the renderer, and that before its window; the null checks
// cover an open() that stopped halfway.
LiveWindow::~LiveWindow() {
    font_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool LiveWindow::open(int frameWidth, int frameHeight, const std::string& title, std::string& error) {
    SDL_Rect usable = {0, 0, 0, 0};
    // Unknown bounds become 0 x 0, for which WindowFit keeps the scale at 1.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    fit_ = std::make_unique<WindowFit>(frameWidth, frameHeight, usable.w, usable.h);
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    // Smooth when the frame is scaled down; a 1:1 copy is exact either way.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, fit_->windowWidth(),
                               fit_->windowHeight(), 0);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frameWidth,
                                     frameHeight);
    }
    if (!texture_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    // The pixels are copied as they are; blending would mix a see-through frame with what was
    // drawn before.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    if (TTF_Init() == 0) {
        font_ = std::make_unique<Font>();
        font_->font = TTF_OpenFont(kPanelFont, std::max(12, fit_->windowWidth() / 16));
        if (!font_->font) std::fprintf(stderr, "window: no font for the ad panel (%s)\n", TTF_GetError());
    }
    return true;
}

void LiveWindow::upload(const Image& frame) {
    if (frame.getWidth() != frameWidth_ || frame.getHeight() != frameHeight_) return;
    SDL_UpdateTexture(texture_, nullptr, frame.getData(), frameWidth_ * 4);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void LiveWindow::present(const Image& frame, const std::string& adUnit, Image* shown) {
    if (adUnit.empty()) upload(frame);
    else drawPanel(adUnit);
    // Read before presenting, because SDL leaves the back buffer's contents undefined afterwards.
    if (shown) readBack(*shown);
    SDL_RenderPresent(renderer_);
}

void LiveWindow::drawPanel(const std::string& unit) {
    SDL_SetRenderDrawColor(renderer_, 40, 40, 90, 255);
    SDL_RenderClear(renderer_);
    if (!font_ || !font_->font) return;
    const std::string text = "ad: " + unit;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_->font, text.c_str(), kPanelText);
    if (!surface) return;
    if (SDL_Texture* label = SDL_CreateTextureFromSurface(renderer_, surface)) {
        // Centres the label; one wider than the window gets a negative start and is cut on both
        // sides: 900 in 750 gives -75.
        SDL_Rect at = {(fit_->windowWidth() - surface->w) / 2, (fit_->windowHeight() - surface->h) / 2, surface->w,
                       surface->h};
        SDL_RenderCopy(renderer_, label, nullptr, &at);
        SDL_DestroyTexture(label);
    }
    SDL_FreeSurface(surface);
}

// The size used is the renderer's output, not the frame's. On failure `into` is left untouched, so
// a newly created image stays empty.
bool LiveWindow::readBack(Image& into) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        std::fprintf(stderr, "window: cannot read the window back: %s\n", SDL_GetError());
        return false;
    }
    into.setPixels(width, height, std::move(pixels), false, Image::Format::Raw);
    return true;
}

}  // namespace engine
