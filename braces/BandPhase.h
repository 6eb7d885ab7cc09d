/*
 * Keeps the bands, their rests, the fitted copies and the page state apart from the scene, which
 * the phase reaches only through its host.
 */
#pragma once

#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"

namespace engine {
class Button;
class Sprite;
class Touch;
}  // namespace engine

class BracesPhaseHost;

// The band phase of the wire-and-bands scene: fifteen rubber bands on two
// pages (the last five behind a rewarded video) dragged onto the brackets;
// once every bracket has one the next button shows.
class BandPhase {
public:
    static constexpr int kBands = 15;
    // Bands from this index up start on the second page and need an unlock.
    static constexpr int kFreeBands = 10;
    // Design pixels, scaled by Lib::scale_of_sprite when a band is picked up.
    static constexpr float kBandLift = 200;
    static constexpr float kBandOnBracket = 0.7529f;
    static constexpr float kBandPageSlide = 0.55f;

    explicit BandPhase(BracesPhaseHost* host);

    // Must run before any page turn, which sets the opacity of both arrows.
    void addBandArrows();
    void createRubber();
    void prevRubber();
    void nextRubber();
    bool checkDoneBandTeeth() const;
    void setDoneBandTeeth();
    void hideFittedBands();

    const engine::RefVector<engine::Sprite>& getRubberBands() const { return rubber_bands_; }
    const engine::RefVector<engine::Sprite>& getFittedBands() const { return fitted_bands_; }
    const std::vector<engine::Vec2>& getBandRests() const { return band_rests_; }
    engine::Button* getPrevBandArrow() const { return prev_band_arrow_; }
    engine::Button* getNextBandArrow() const { return next_band_arrow_; }
    int getBandPage() const { return band_page_; }
    int getBandsInHand() const { return bands_in_hand_; }

private:
    void addBand(int index);
    void touchForRubber();
    bool onBandBegan(engine::Sprite* band, engine::Touch* touch);
    void onBandEnded(engine::Sprite* band, bool dropped);
    void fitBandOn(engine::Sprite* band, size_t bracket);
    void turnBandPage(int step);
    engine::Vec2 scenePoint(engine::Touch* touch) const;

    BracesPhaseHost* host_;
    bool bands_open_ = true;
    // Ten entries, one for each free band; the other five bands share the first five.
    std::vector<engine::Vec2> band_rests_;
    engine::RefVector<engine::Sprite> rubber_bands_;
    engine::RefVector<engine::Sprite> fitted_bands_;
    // Rises when a touch is accepted and falls once the band has settled, not at release.
    int bands_in_hand_ = 0;
    engine::Button* prev_band_arrow_ = nullptr;
    // 0 for the first ten bands, 1 for the last five.
    int band_page_ = 0;
    engine::Button* next_band_arrow_ = nullptr;
};
