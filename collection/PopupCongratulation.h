#pragma once

#include <string>

#include "core/scene/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

// Shows the stamp just earned with a spin and a sparkle, then, 2 s after its
// animation, hands over to the owner's album: the mini-game when
// Lib::is_playing_game is set, else the photo studio. The owner removes it.
class PopupCongratulation : public engine::Layer {
public:
    static constexpr float kStartScale = 0.3012f;
    static constexpr float kStartRotation = -20;
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kBumpSeconds = 0.1f;
    static constexpr float kBumpScale = 1.1f;
    static constexpr float kAlbumDelay = 2.0f;
    // The letter stamp's sparkle stops where its wings begin.
    static constexpr int kLastCountWithSparkle = 19;

    ENGINE_CREATE_FUNC(PopupCongratulation)
    bool init() override;
    std::string getClassName() const override { return "PopupCongratulation"; }

    void addParticleForStamp();
    void showPopupCollection();

    // The plain stamp's picture, or "" for the letter stamp.
    static std::string stampPicture();
    // The letter stamp's wing picture for a count, "" below 20.
    static std::string wingPicture(int count);

    engine::Sprite* getStamp() const { return sprite_stamp_; }
    int getStampCount() const { return count_stamp_; }

protected:
    PopupCongratulation() = default;
    ~PopupCongratulation() override;

private:
    void build();
    void buildStamp();
    void addWings(const std::string& picture);
    void animateStamp();

    engine::Sprite* shade_ = nullptr;
    engine::Sprite* sprite_stamp_ = nullptr;
    int count_stamp_ = 0;
};
