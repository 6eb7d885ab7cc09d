#pragma once

#include <memory>
#include <string>

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "core/scene/Layer.h"
#include "treatment/inmouth/InMouthTargets.h"
#include "treatment/inmouth/InMouthToolHost.h"

namespace engine {
class Button;
class ClippingNode;
class Event;
class Sprite;
class Touch;
}  // namespace engine

class InMouthTools;

// The close-up treatment over the in-mouth scene. The inside of the mouth is
// seen only through a glass the player drags: nine targets in nine slots
// (acne with a sore under each, travelling viruses, flickering smells) that
// four tools treat. Every target exists twice: a hidden hit copy on the popup
// that the tools test and that carries the state, and its view inside the
// magnifier. The fourth finished tool brings the celebration and a back
// button; its release, or 3 s without one, hands back to the scene once.
class PopupTreatmentInMouth : public engine::Layer, public InMouthToolHost, public InMouthTargets {
public:
    static constexpr int z_clip = 300;
    static constexpr int z_glass = 350;
    static constexpr int z_note = 400;
    static constexpr int z_clone = 520;
    static constexpr int z_virus = 50;
    static constexpr int kHitZ = 1500;
    static constexpr int kEffectZ = 1000;
    static constexpr int kTopZ = 1500;
    static constexpr int kToolCount = 4;
    static constexpr float kAutoLeaveSeconds = 3.0f;
    static constexpr float kVirusLegSeconds = 2.0f;
    static constexpr float kVirusRadius = 50;
    static constexpr float kGlassLowest = 400;

    ENGINE_CREATE_FUNC(PopupTreatmentInMouth)

    bool init() override;
    std::string getClassName() const override { return "PopupTreatmentInMouth"; }

    void touchForBackGround();
    void touchForGlass();
    void setNoteForTool();
    void addChildForTool(engine::Sprite* tool) override;

    // The endless triangle of a virus round its slot (the node's tag), in
    // window or in magnifier coordinates.
    static void runMove(engine::Node* virus);
    static void runMoveInClipping(engine::Node* virus);

    // --- marks ---
    void createStarTick(const std::string& name);
    void createParticleStar(const engine::Vec2& position);
    void showTickNote(const std::string& name);
    void hideStarTick(const std::string& name) override;
    void showAllStarTickDone() override;
    void showGuideForTool(const std::string& name) override;
    void hideGuide(const std::string& name) override;
    void showParticleRemind(const engine::RefVector<ParticleRemind>& hints) override;
    void hideParticleRemind(const engine::RefVector<ParticleRemind>& hints) override;

    // --- the end ---
    // Counts a finished tool once by name; the fourth brings the end.
    void completeTool(const std::string& name, const engine::Vec2& starTarget, const engine::Vec2& particlePos) override;
    void checkDoneGame();
    void createParticleDoneGame();
    void createParticleGreat();
    void createButtonBack();
    void autoBackToMainScene();
    void backToMainScene();

    // The glass's touch phases, bound by touchForGlass.
    bool onGlassBegan(engine::Touch* touch, engine::Event* event);
    void onGlassMoved(engine::Touch* touch, engine::Event* event);
    void onGlassEnded(engine::Touch* touch, engine::Event* event);

    // The screen and magnifier positions of slot k.
    static engine::Vec2 slotOnScreen(int slot);
    static engine::Vec2 slotInMagnifier(int slot);

    bool isShown() const override;
    engine::Node* toolLayer() override { return this; }
    bool canLeave() const { return can_leave_; }
    int getToolsDone() const { return tools_done_; }
    InMouthTools* getTools() const { return tools_.get(); }
    engine::Sprite* getGlass() const { return glass_; }
    engine::Sprite* getGlassStencil() const { return glass_stencil_; }
    engine::ClippingNode* getMagnifier() const override { return magnifier_; }
    engine::Sprite* getNotePanel() const override { return note_panel_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::Button* getBackButton() const { return back_button_; }
    int getGlassEffectId() const { return glass_effect_id_; }
    const engine::RefVector<engine::Sprite>& getListStarTick() const { return list_star_tick_; }
    const engine::RefVector<engine::Node>& getListNoteEntry() const { return list_note_entry_; }
    const engine::RefVector<engine::Sprite>& getListGuide() const { return list_guide_; }
    const engine::Vec2& getStarTickTarget() const { return star_tick_target_; }

protected:
    PopupTreatmentInMouth();
    ~PopupTreatmentInMouth() override;

private:
    void buildMagnifier();
    void drawTargets();
    void addAcne(std::vector<int>& slots, std::vector<int>& pictures);
    void addVirus(int number, std::vector<int>& slots, std::vector<int>& skins);
    void addSmell(std::vector<int>& slots);
    void buildGlass();
    // The leave of the back button (clicked) or of the automatic leave.
    void leave(bool clicked);

    bool can_leave_ = true;
    int tools_done_ = 0;
    std::vector<std::string> tools_counted_;
    int glass_effect_id_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* note_panel_ = nullptr;
    engine::ClippingNode* magnifier_ = nullptr;
    engine::Sprite* glass_stencil_ = nullptr;
    engine::Sprite* inner_background_ = nullptr;
    engine::Sprite* mouth_close_up_ = nullptr;
    engine::Sprite* glass_ = nullptr;
    engine::Button* back_button_ = nullptr;
    engine::RefVector<engine::Node> list_note_entry_;
    engine::RefVector<engine::Sprite> list_guide_;
    engine::RefVector<engine::Sprite> list_star_tick_;
    engine::Vec2 star_tick_target_;
    engine::Vec2 star_particle_pos_;
    std::unique_ptr<InMouthTools> tools_;
};
