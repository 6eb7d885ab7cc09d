#pragma once

#include <memory>
#include <string>

#include "WindowFit.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;

// The desktop window a live run is shown in: the device frame scaled to fit
// the screen, uploaded from the CPU renderer's picture every shown frame.
// An ad on screen is drawn as a plain panel with its unit's name instead.
// SDL's video must be initialised before open() and outlive the window.
class LiveWindow {
public:
    LiveWindow();
    ~LiveWindow();
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    // False with SDL's message when no window can be made.
    bool open(int frameWidth, int frameHeight, const std::string& title, std::string& error);
    const WindowFit& fit() const { return *fit_; }

    // Shows the frame (RGBA8, rows top first, the frame's size), or the ad
    // panel while adUnit is not empty. With `shown` given, what the window
    // shows is read back into it (RGBA8 at the window's size) as it is
    // presented.
    void present(const Image& frame, const std::string& adUnit, Image* shown = nullptr);

private:
    void upload(const Image& frame);
    void drawPanel(const std::string& unit);
    bool readBack(Image& into);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::unique_ptr<WindowFit> fit_;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    struct Font;
    std::unique_ptr<Font> font_;
};

}  // namespace engine
