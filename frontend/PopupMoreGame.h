#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Size.h"
#include "core/scene/Layer.h"

namespace engine {
class Button;
class LayerColor;
class ScrollView;
class Sprite;
}  // namespace engine

// The parent gate: "5 x N = ?" with four different answers. A right answer
// asks the home screen to close the popup and announces CHOOSE_RIGHT; a wrong
// one draws a new question. Built whole at creation; the home screen keeps it
// hidden.
class PopupMoreGame : public engine::Layer {
public:
    static const std::string CHOOSE_RIGHT;
    static constexpr int kFactor = 5;

    ENGINE_CREATE_FUNC(PopupMoreGame)
    bool init() override;
    std::string getClassName() const override { return "PopupMoreGame"; }

    void createQuestionMoreGame();
    // The digit pictures of value, centred on the button as one number.
    void insertNumberToButton(engine::Button* button, int value);
    void guessNumber(int value);
    void closePopupMoreGame();

    // N first, then three different wrong multipliers of 1..9, shuffled.
    static std::array<int, 4> drawMultipliers(int n);

    int getRightAnswer() const { return right_answer_; }
    const std::array<int, 4>& getMultipliers() const { return multipliers_; }
    const std::vector<engine::Button*>& getAnswerButtons() const { return answer_buttons_; }

protected:
    PopupMoreGame() = default;

private:
    void addContainer();
    void addPictures();
    engine::Sprite* addPicture(const std::string& file, float dx, float dy);
    void showNumber(int n);
    void replaceAnswerButtons();
    engine::Sprite* addDigit(engine::Button* button, int digit);
    static std::string digitPicture(int digit);

    engine::Size screen_size_;
    std::array<int, 4> multipliers_{};
    engine::LayerColor* dimmer_ = nullptr;
    engine::Sprite* main_board_ = nullptr;
    engine::Sprite* question_board_ = nullptr;
    engine::Sprite* five_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* multiplication_sign_ = nullptr;
    engine::Sprite* equals_sign_ = nullptr;
    engine::Sprite* number_picture_ = nullptr;
    engine::Sprite* first_digit_ = nullptr;
    engine::Sprite* second_digit_ = nullptr;
    int right_answer_ = 0;
    std::vector<engine::Button*> answer_buttons_;
    engine::ScrollView* container_ = nullptr;
};
