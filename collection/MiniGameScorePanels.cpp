/*
 * Builds the two score panels of an end popup and puts a caption and a number on each, for the
 * game in Lib::index_game. The row that miniGameScoreRowOf gives for that game decides the
 * best-score key, the suffix and whether the panels show. Call addPanels first, then addLabels,
 * which reads the panel positions, and hideForGamesWithoutOne last, since it touches all six
 * nodes.
 */
#include "collection/MiniGameScorePanels.h"

#include <initializer_list>

#include "base/Color3B.h"
#include "base/Vec2.h"
#include "core/scene/Sprite.h"
#include "data/MiniGameScores.h"
#include "label/Label.h"
#include "platform/UserDefault.h"
#include "services/DesignSize.h"
#include "services/LanguageManager.h"
#include "services/Lib.h"

using namespace engine;

namespace {

const char* const kScorePanel = "images/score_bg.png";
const char* const kNumberFont = "fonts/font_en.fnt";
const Color3B kScoreCaptionColour(29, 136, 1);
const Color3B kBestCaptionColour(185, 16, 16);
const Color3B kNumberColour(0, 144, 146);
const int kCaptionLineWidth = 280;
const int kNumberLineWidth = 750;

Sprite* addPanel(Node* popup, const Vec2& position) {
    Sprite* panel = Sprite::create(kScorePanel);
    panel->setScale(Lib::scale_of_sprite);
    panel->setPosition(position);
    popup->addChild(panel, 0);
    return panel;
}

}  // namespace

void MiniGameScorePanels::addPanels(Node* popup) {
    const Size window = Lib::window_object;
    const float y = DesignSize::y(497);
    // The left panel starts on the centre line so that its width can be measured, then moves out
    // by half its scaled width. A picture 300 wide at scale 0.5 gives halfWidth 75, so the centres
    // sit 75 to either side and the inner edges meet in the middle.
    left_panel_ = addPanel(popup, Vec2(window.width / 2, y));
    const float halfWidth = left_panel_->getContentSize().width * Lib::scale_of_sprite / 2;
    left_panel_->setPositionX(window.width / 2 - halfWidth);
    right_panel_ = addPanel(popup, Vec2(window.width / 2 + halfWidth, y));
}

Label* MiniGameScorePanels::addLabel(Node* popup, const std::string& font, const std::string& text,
                                     int maxLineWidth, float scale, const Vec2& position, const Color3B& colour) {
    Label* label = Label::createWithBMFont(font, text, TextHAlignment::CENTER, maxLineWidth);
    label->setScale(scale);
    label->setPosition(position);
    label->setColor(colour);
    popup->addChild(label, 0);
    return label;
}

void MiniGameScorePanels::addLabels(Node* popup, LanguageManager* language, UserDefault* store) {
    const float s = Lib::scale_of_sprite;
    const std::string& font = Lib::string_for_font_language;
    const Vec2 left = left_panel_->getPosition();
    const Vec2 right = right_panel_->getPosition();
    // Captions sit 52 above the panel centre and numbers 36 below it; both offsets are multiplied
    // by s to keep their place on the scaled panel.
    score_caption_ = addLabel(popup, font, language->getStringForKey("YOURSCORE"), kCaptionLineWidth, s,
                              left + Vec2(0, 52 * s), kScoreCaptionColour);
    best_score_caption_ = addLabel(popup, font, language->getStringForKey("HIGHSCORE"), kCaptionLineWidth, s,
                                   right + Vec2(0, 52 * s), kBestCaptionColour);

    const std::string key = miniGameScoreRowOf(Lib::index_game).best_score_key;
    const std::string suffix = miniGameScoreRowOf(Lib::index_game).suffix;
    // A game without a key leaves the store unread and shows just the suffix; a key not stored yet
    // reads as 0.
    const std::string best = key.empty() ? "" : std::to_string(store->getIntegerForKey(key, 0));
    score_number_ = addLabel(popup, kNumberFont, Lib::string_score_current + suffix, kNumberLineWidth, 1.8f * s,
                             left + Vec2(0, -36 * s), kNumberColour);
    best_score_number_ = addLabel(popup, kNumberFont, best + suffix, kNumberLineWidth, 1.8f * s,
                                  right + Vec2(0, -36 * s), kNumberColour);
}

void MiniGameScorePanels::hideForGamesWithoutOne() {
    if (miniGameScoreRowOf(Lib::index_game).panels) return;
    // The nodes are hidden, not removed, so the pointers behind the getters stay usable.
    for (Node* node : std::initializer_list<Node*>{left_panel_, right_panel_, score_caption_, best_score_caption_,
                                                   score_number_, best_score_number_})
        node->setVisible(false);
}
