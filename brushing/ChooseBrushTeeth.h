#pragma once

#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "frontend/StageSceneParts.h"
#include "hostapi/ScopedStateProvider.h"
#include "services/AdsScene.h"
#include "stage/ListCentre.h"
#include "stage/RenderCoverage.h"
#include "ui/ListView.h"

namespace engine {
class Button;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class OverwriteRenderTexture;
class PopupFailAds;
class PopupNetWork;

// The brush choice, second scene of the brushing stage: a shuffled list of
// brushes (the first three free, the others behind a rewarded video), the
// chosen brush large on the table with the paste on its head under a shadow,
// and the big tube that is dragged over the head: each move wipes the shadow
// under the tube's nozzle until nothing of it is left. A celebration follows,
// then the brushing scene; the back button returns to the toothpaste scene.
class ChooseBrushTeeth : public AdsScene {
public:
    static constexpr int kPopupZ = 1500;
    static constexpr int kBackZ = 15;
    static constexpr int kListZ = 10;
    static constexpr int kBrushZ = 45;
    static constexpr int kCreamZ = 50;
    static constexpr int kMaskZ = 51;
    static constexpr int kTubeZ = 55;
    static constexpr double kItemScale = 0.5082872928176796;

    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(ChooseBrushTeeth)

    bool init() override;
    std::string getClassName() const override { return "ChooseBrushTeeth"; }
    // On stage the scene hands its progress to the host's state dump.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void showPopupNetWork();
    void showPopupFailAds();

    void setPositionForAllBrushTeeth();
    void clearActionBrushTeeth();
    void repeatMoveButtonBrushTeeth(engine::Node* button);
    void selectedItemEventBrushTeeth(engine::Ref* sender, engine::ListView::EventType type);
    void prevBrushTeeth();
    void nextBrushTeeth();
    void setPositionForGuideToothpaste();
    void clearVideo(const std::string& name);
    bool myIsDataClear(engine::RenderTexture* texture);
    bool myIsDataClearByCountPixcel(engine::RenderTexture* texture);
    void goToBrushTeeth();
    void goToChooseToothPaste();

    const std::vector<std::string>& getBrushNames() const { return brush_names_; }
    const engine::RefVector<engine::Button>& getListButtons() const { return list_buttons_; }
    engine::ListView* getBrushList() const { return brush_list_; }
    engine::Sprite* getChosenBrush() const { return chosen_brush_; }
    engine::Sprite* getTube() const { return tube_; }
    engine::Sprite* getLid() const { return lid_; }
    engine::Sprite* getCream() const { return cream_; }
    OverwriteRenderTexture* getPasteMask() const { return paste_mask_; }
    engine::Sprite* getChallengeGuide() const { return challenge_guide_; }
    engine::Sprite* getFingerGuide() const { return finger_guide_; }
    engine::Button* getBackButton() const { return back_button_; }
    int getCentreIndex() const { return centre_.getIndex(); }
    bool isPasteDone() const { return paste_done_; }
    float getItemGap() const { return item_gap_; }

protected:
    ChooseBrushTeeth();
    ~ChooseBrushTeeth() override;

private:
    void addScenery();
    void addBrushList();
    void createListBrushTeeth();
    void addArrows();
    void addBrushAndTube();
    void addPasteMask();
    void addFingerGuide();
    void touchForMainToothpaste();
    void stopHints();
    void tubeBegan(engine::Touch* touch);
    void tubeMoved(engine::Touch* touch);
    void tubeEnded();
    void stampPaste();
    void pasteDone();
    void removeFingerGuide();

    StageSceneParts parts_;
    engine::Sprite* cream_ = nullptr;
    engine::Sprite* shadow_ = nullptr;
    OverwriteRenderTexture* paste_mask_ = nullptr;
    engine::Button* back_button_ = nullptr;
    bool hints_stopped_ = false;
    bool paste_done_ = false;
    engine::ListView* brush_list_ = nullptr;
    ListCentre centre_;
    float item_scale_ = 0;
    float item_gap_ = 0;
    std::vector<std::string> brush_names_;
    engine::RefVector<engine::Button> list_buttons_;
    engine::Button* next_arrow_ = nullptr;
    engine::Button* prev_arrow_ = nullptr;
    engine::Sprite* table_ = nullptr;
    engine::Sprite* chosen_brush_ = nullptr;
    engine::Sprite* tube_ = nullptr;
    engine::Vec2 tube_home_;
    engine::Sprite* lid_ = nullptr;
    engine::RefVector<engine::Sprite> last_stamps_;
    RenderCoverage coverage_;
    engine::Vec2 mask_origin_;
    std::string pending_item_;
    engine::Sprite* challenge_guide_ = nullptr;
    engine::Sprite* finger_guide_ = nullptr;
    PopupNetWork* net_work_ = nullptr;
    PopupFailAds* fail_ads_ = nullptr;

    // The progress as "ChooseBrushTeeth::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    engine::ScopedStateProvider state_provider_;
};
