#pragma once

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
class UserDefault;
struct Color3B;
struct Vec2;
}  // namespace engine

class LanguageManager;

// The score and best-score panels of a mini-game's end popup, with their
// captions and numbers for Lib::index_game. The nodes belong to the popup;
// this keeps plain pointers to them.
class MiniGameScorePanels {
public:
    // The two panels, meeting at the centre line.
    void addPanels(engine::Node* popup);
    // The captions and the numbers over the panels added before.
    void addLabels(engine::Node* popup, LanguageManager* language, engine::UserDefault* store);
    // Hides panels and labels for the games that keep no score.
    void hideForGamesWithoutOne();

    engine::Sprite* getLeftPanel() const { return left_panel_; }
    engine::Sprite* getRightPanel() const { return right_panel_; }
    engine::Label* getScoreNumber() const { return score_number_; }
    engine::Label* getBestScoreNumber() const { return best_score_number_; }

private:
    engine::Label* addLabel(engine::Node* popup, const std::string& font, const std::string& text, int maxLineWidth,
                            float scale, const engine::Vec2& position, const engine::Color3B& colour);

    engine::Sprite* left_panel_ = nullptr;
    engine::Sprite* right_panel_ = nullptr;
    engine::Label* score_caption_ = nullptr;
    engine::Label* best_score_caption_ = nullptr;
    engine::Label* score_number_ = nullptr;
    engine::Label* best_score_number_ = nullptr;
};
