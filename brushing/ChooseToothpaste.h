/*
 * Holds the state and the steps of the toothpaste scene in one object, so a method passes its
 * result to the next one through members, not through return values. Flags such as tube_placed_,
 * blender_full_ and cream_started_ record how far the player has come, and update() carries the
 * work that depends on time. The const getters let outside code read that progress without
 * changing it. The two base classes reach the scene through its overrides, with stageSceneId()
 * giving the id for dispatch and stageParts() giving write access to the shared parts.
 */
#pragma once

#include <string>
#include <vector>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "frontend/StageSceneHooks.h"
#include "frontend/StageSceneParts.h"
#include "hostapi/ScopedStateProvider.h"
#include "services/AdsScene.h"
#include "stage/ListCentre.h"
#include "stage/NextStageButton.h"
#include "ui/ListView.h"

namespace engine {
// Pointers to these types are enough for most of this header. ListView also has its full header
// included, because the nested ListView::EventType can't be named from a forward declaration.
class Button;
class ListView;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

// The toothpaste scene, first of the brushing stage: a shuffled list of
// toothpaste tubes (the first two free, the others behind a rewarded video),
// an empty tube that is dragged beside the blender, six ingredients on two
// shelves of which the recipe note asks for three, and the blender button
// that makes the cream. A celebration and the next-stage button lead, after
// an interstitial, to the brush choice.
class ChooseToothpaste : public AdsScene, public StageSceneHooks {
public:
    // The gap between the two values leaves room for other layers: a popup placed at 1500 sorts
    // above a menu at 20 under the same parent.
    static constexpr int kMenuZ = 20;
    static constexpr int kPopupZ = 1500;

    static engine::Scene* createScene();
    // The constructor is protected, so outside code can't put a scene on the stack or call new on
    // it. It has to come through the create functions.
    ENGINE_CREATE_FUNC(ChooseToothpaste)

    bool init() override;
    std::string getClassName() const override { return "ChooseToothpaste"; }
    // On stage the scene hands its progress to the host's state dump.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    // The menu hooks, reached through the scene-id dispatch.
    SceneId stageSceneId() const override { return SceneId::ChooseToothpaste; }
    void closeSnapshot() override;
    void showPopupNetWork();
    void showPopupFailAds();

    // The toothpaste list and the empty tube.
    void selectedItemEventToothpaste(engine::Ref* sender, engine::ListView::EventType type);
    void repeatMoveButtonToothpaste(engine::Node* item);
    void clearActionToothPaste();
    void nextToothpaste();
    void prevToothpaste();
    void setPositionForMainToothpaste();
    void enableListView();
    void clearVideoForToothpaste(const std::string& name);

    // The ingredients, the blender and the cream.
    void createListResourceToothpaste();
    bool checkItemResourceExist(int index) const;
    void actionForAllItemResource();
    void repeatMoveItemResource(engine::Node* item);
    void clearActionItemResource();
    void isCheckDoneProcess();
    void createCreamToothpaste();
    void createNextStageButton();
    void goToChooseBrushTeeth();

    // The getters that return references give the live members, not copies. The reference ends
    // with the scene and its contents change as the game goes on, so a caller that needs a fixed
    // picture has to copy it.
    const StageSceneParts& getParts() const { return parts_; }
    const std::vector<std::string>& getToothpasteList() const { return toothpaste_list_; }
    const engine::RefVector<engine::Button>& getToothpasteItems() const { return toothpaste_items_; }
    engine::ListView* getListView() const { return list_view_; }
    const std::string& getChosenToothpaste() const { return chosen_toothpaste_; }
    const std::vector<std::string>& getRecipe() const { return recipe_; }
    const std::vector<std::string>& getShelfNames() const { return shelf_names_; }
    const engine::RefVector<engine::Sprite>& getShelfItems() const { return shelf_items_; }
    // The node pointers start as null, so these getters return null until the build step for that
    // node has run.
    engine::Sprite* getEmptyTube() const { return empty_tube_; }
    engine::Sprite* getFullTube() const { return full_tube_; }
    engine::Sprite* getWhiteTarget() const { return white_target_; }
    engine::Sprite* getBlenderBody() const { return blender_body_; }
    engine::Button* getBlenderButton() const { return blender_button_; }
    engine::Sprite* getGuideHand() const { return guide_hand_; }
    const NextStageButton& getNextStageButton() const { return next_stage_; }
    int getCentreIndex() const { return centre_.getIndex(); }
    int getDroppedCount() const { return dropped_count_; }
    int getCorrectItemsInPlay() const { return correct_items_in_play_; }
    bool isTubePlaced() const { return tube_placed_; }
    bool isBlenderFull() const { return blender_full_; }
    bool isCreamStarted() const { return cream_started_; }

protected:
    // Protected rather than private, so a derived scene can still be constructed and destroyed.
    ChooseToothpaste();
    ~ChooseToothpaste() override;

private:
    // These steps take few arguments and return nothing. They meet in the members below, so a step
    // that reads a node pointer has to run after the step that sets it.
    void pushResourceToothpaste();
    void addScenery();
    void addListView();
    void createListToothpaste();
    void addRecipeNote();
    void addBlender();
    void addArrows();
    void addBlenderInsides();
    void addTube();
    void createParticleToothpaste(const engine::Vec2& point);
    void createParticleToothpasteFull();
    void createParticleToothpasteFullDone();
    void touchForToothpaste();
    void touchForItemResource(engine::Sprite* item);
    void tryTakeIntoBlender(engine::Sprite* item);
    void releaseShelfItem(engine::Sprite* item);
    void shelfTouchEnded();
    void moveOfSpriteResource(engine::Sprite* display);
    void moveOfBottleResource();
    void createDroplet(const std::string& frame);
    void showBottleInListView();
    void openLid();
    void closeLid();
    void removeGuideHand();
    void showTick(int index);
    void startBlenderPulse();
    void setListTouch(bool on);
    void updateShelfHint(float dt);

    // Gives the base class the same object that getParts() shows read-only, but open to change.
    StageSceneParts& stageParts() override { return parts_; }
    StageSceneParts parts_;
    engine::Sprite* delay_node_ = nullptr;
    engine::Button* next_button_ = nullptr;
    engine::Button* prev_button_ = nullptr;
    engine::Button* blender_button_ = nullptr;
    ListCentre centre_;
    // Progress flags start false, so a new scene begins with nothing built, placed or filled.
    bool shelf_built_ = false;
    bool list_hop_cleared_ = false;
    bool tube_placed_ = false;
    bool blender_full_ = false;
    bool busy_ = false;
    bool tube_pulse_started_ = false;
    bool blender_pulse_started_ = false;
    bool cream_started_ = false;
    float shelf_gap_ = 0;
    float table_y_ = 0;
    int dropped_count_ = 0;
    int water_tag_ = 0;
    // Unlike the flags above this one starts true: the hint is armed from the start, with its
    // timer at 0 and its delay at 2.0.
    bool hint_armed_ = true;
    float hint_timer_ = 0;
    float hint_delay_ = 2.0f;
    float list_item_margin_ = 150;
    // Both names are empty in a new scene. The tapped name is kept apart from the chosen one, so a
    // tap can be remembered without counting as a choice.
    std::string chosen_toothpaste_;
    std::string last_tapped_toothpaste_;
    // Zero is also the index of a first element, so the value 0 alone doesn't tell whether an
    // index has been picked yet.
    int first_flavour_index_ = 0;
    int second_flavour_index_ = 0;
    int water_index_ = 0;
    std::string first_flavour_;
    std::string second_flavour_;
    std::string water_;
    engine::RefVector<engine::Sprite> shelf_items_;
    engine::RefVector<engine::Button> toothpaste_items_;
    std::vector<std::string> toothpaste_list_;
    std::vector<std::string> shelf_names_;
    std::vector<std::string> ingredient_pool_;
    engine::ListView* list_view_ = nullptr;
    engine::Sprite* recipe_note_ = nullptr;
    // These two vectors hold bare pointers and neither keep the sprites alive nor delete them.
    // Code that removes such a sprite must also drop its entry here.
    std::vector<engine::Sprite*> recipe_icons_;
    std::vector<engine::Sprite*> recipe_ticks_;
    engine::Sprite* blender_body_ = nullptr;
    engine::Sprite* blender_glass_ = nullptr;
    engine::Sprite* blender_lid_ = nullptr;
    engine::Sprite* blender_hinge_ = nullptr;
    engine::Sprite* rest_spot_ = nullptr;
    engine::Sprite* empty_tube_ = nullptr;
    engine::Sprite* full_tube_ = nullptr;
    engine::Sprite* first_display_ = nullptr;
    engine::Sprite* second_display_ = nullptr;
    engine::Sprite* bottle_carrier_ = nullptr;
    engine::Sprite* bottle_picture_ = nullptr;
    float bottle_tilt_ = 120;
    engine::Sprite* blender_water_ = nullptr;
    engine::ProgressTimer* cream_bar_ = nullptr;
    engine::Sprite* white_target_ = nullptr;
    std::vector<engine::Vec2> shelf_homes_;
    // Kept apart from dropped_count_, so the two counts can differ.
    int correct_items_in_play_ = 0;
    int shelf_touches_ = 0;
    engine::Vec2 water_home_;
    std::vector<std::string> recipe_;
    engine::Vec2 drop_point_;
    engine::Vec2 pour_point_;
    engine::Sprite* guide_hand_ = nullptr;
    NextStageButton next_stage_;

    // The progress as "ChooseToothpaste::<member>" fields.
    void addState(engine::StateRegistry::Fields& f) const;
    // Declared last and therefore destroyed first, while the members declared above it still
    // exist.
    engine::ScopedStateProvider state_provider_;
};
