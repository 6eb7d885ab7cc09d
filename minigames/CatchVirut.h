#pragma once

#include <string>
#include <vector>

#include "base/RefPtr.h"
#include "base/Size.h"
#include "minigames/MiniGameScene.h"

namespace engine {
class Button;
class EventListenerCustom;
class EventListenerPhysicsContact;
class Label;
class Node;
class PhysicsContact;
class Scene;
class Sprite;
class TextBMFont;
}  // namespace engine

class Doctor;

// The claw game: a doctor at the top swings a rope with a claw; a tap throws
// it along its angle, a virus it touches is caught and flies into the bottle
// for a point. 180 s of play; twenty points win, though play goes on to the
// end. Runs in a physics scene without gravity: the claw, the six virus
// holders and the panel's edge are bodies whose contacts decide catches.
class CatchVirut : public MiniGameScene {
public:
    static constexpr int kGameIndex = 1;
    static constexpr int kTarget = 20;
    static constexpr int kGameSeconds = 180;
    static constexpr int kHolderBodyTag = 234;
    static constexpr int kPanelBodyTag = 235;
    static constexpr int kBodyMask = 10;
    static const char* const kBestScoreKey;

    static engine::Scene* createScene();
    static CatchVirut* create();

    bool init() override;
    std::string getClassName() const override { return "CatchVirut"; }
    void update(float dt) override;
    void onExit() override;

    void outGame() override;
    void soundBg() override;
    void soundOffBg() override;
    void replayGame() override;
    void resumeGame() override;
    void setOutGame() override;

    // Stops the game layer's actions, drops the "pullcomplete" listeners and
    // the textures no node uses. Every road out of the game calls it.
    void removeTexture() override;
    // The end at 180 s or on a quit after a win; acts once.
    void endGame();
    void updateScore();
    void randomMove();
    void timeDownCount(float dt);
    // Judges a contact: the claw against the panel's edge is a miss, against a
    // holder with its virus a catch; contacts without the claw change nothing.
    bool onContactBegin(engine::PhysicsContact& contact);
    // The caught virus flies from the doctor into the bottle and scores.
    void showPullComplete();

    // --- state, for tests ---
    int getScore() const { return score_; }
    bool isWon() const { return is_won_; }
    bool isEnded() const { return is_ended_; }
    float getFitScale() const { return fit_scale_; }
    Doctor* getDoctor() const { return doctor_; }
    const std::vector<engine::Node*>& getHolders() const { return holders_; }
    const std::string& getCurrentVirusName() const { return current_virus_name_; }
    engine::Label* getScoreLabel() const { return score_label_; }
    engine::Label* getTargetLabel() const { return target_label_; }
    engine::TextBMFont* getTimeLabel() const { return time_label_; }
    engine::Node* getTimeIcon() const { return time_icon_; }
    engine::Sprite* getTapCatcher() const { return tap_catcher_; }
    engine::Button* getBackButton() const { return back_button_; }
    engine::Node* getPanel() const { return panel_; }
    engine::Node* getBottle() const { return bottle_; }
    engine::Node* getLid() const { return lid_; }

protected:
    CatchVirut();
    ~CatchVirut() override;

    void createContent();

private:
    void loadEditorFile();
    void addBackButton();
    void addLabels();
    void addDoctor();
    void addHolders();
    void addPanelEdge();
    void addTapCatcher();
    void startPlay();
    void listenForTaps();
    void listenForContacts();
    void listenForPullComplete();
    void stopListeningForPullComplete();

    void catchVirus(engine::Node* holder, engine::Node* virus);
    void respawnHolder(engine::Node* holder);
    std::string drawVirusName();
    void openLid();
    void resetLid();
    void flyVirusToBottle();
    void storeBestScore() const;
    engine::Vec2 inLayer(const engine::Node* node) const;

    engine::Size visible_size_;
    int score_ = 0;
    int seconds_ = 60;
    int minutes_ = 2;
    float fit_scale_ = 1;
    Doctor* doctor_ = nullptr;
    std::vector<engine::Node*> holders_;
    std::string current_virus_name_;
    engine::Label* score_label_ = nullptr;
    engine::Label* target_label_ = nullptr;
    engine::TextBMFont* time_label_ = nullptr;
    engine::Node* editor_back_button_ = nullptr;
    engine::Node* editor_root_ = nullptr;
    bool is_won_ = false;
    engine::Sprite* tap_catcher_ = nullptr;
    engine::Button* back_button_ = nullptr;
    engine::EventListenerPhysicsContact* contact_listener_ = nullptr;

    engine::RefPtr<engine::EventListenerCustom> pull_complete_listener_;
    bool is_ended_ = false;
    engine::Node* panel_ = nullptr;
    engine::Node* bottle_ = nullptr;
    engine::Node* lid_ = nullptr;
    engine::Node* doctor_place_ = nullptr;
    engine::Node* time_icon_ = nullptr;
};
