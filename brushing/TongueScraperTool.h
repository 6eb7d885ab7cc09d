#pragma once

#include "base/Rect.h"
#include "brushing/BrushingTool.h"
#include "stage/ContactSound.h"

namespace engine {
class Node;
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

// The tongue scraper of the brushing scene: its tip scrapes the coated tongue
// in four contacts, at least a second apart, and a scraping sound runs while
// the tip is on a tongue not yet clean.
class TongueScraperTool : public BrushingTool {
public:
    static const char* const kWord;

    explicit TongueScraperTool(BrushToolHost* host);

    void addTongueScraper();
    void touchForToolTongueScraper();
    bool checkContactTongueScraper() const;
    void setSoundTongueScraper();
    void doneForTongueScraper();

private:
    void dragTongueScraper();
    engine::Rect tipBox() const;

    ContactSound sound_;
    engine::Sprite* tip_ = nullptr;
    engine::ParticleSystemQuad* tongue_particle_ = nullptr;
};
