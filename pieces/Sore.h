#pragma once

#include <string>

#include "core/scene/Sprite.h"

// The sore left where the laser burnt an acne. It starts hidden by its scene,
// neither enabled nor clean: the laser shows and enables it, the cream star
// acts on it once, and cleanSore marks it healed.
class Sore : public engine::Sprite {
public:
    static Sore* createSore(const std::string& image);
    // Loads the picture again and puts the fields back to their starting values.
    void initSore(const std::string& image);

    void cleanSore();
    void startEnableCleanSore();
    void showSore();
    // The cream acts only on a sore that is not clean, is enabled and still
    // needs cream; it clears is_need_cream when it does.
    bool isReadyForCream() const { return !is_clean && is_enable_clean && is_need_cream; }

    std::string getClassName() const override { return "Sore"; }

    bool is_clean = false;
    bool is_enable_clean = false;
    bool is_need_cream = true;
    // The in-mouth popup keeps the sore's rotation in degrees here.
    int count_clean = 0;

protected:
    Sore() = default;
    ~Sore() override;  // out of line, where the texture types are complete
};
