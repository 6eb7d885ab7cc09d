/*
 * Tests the multiplication question that guards the more-games panel, from the raw draw of
 * multipliers to the popup's closing. The popup draws four multipliers, turns each into an answer
 * button by multiplying with kFactor, and takes a guess through guessNumber. A wrong guess
 * replaces the question; the right one sends CHOOSE_RIGHT and asks the parent home screen to close
 * the popup. The event does not depend on the parent, but the closing does.
 */
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/scene/Layer.h"
#include "frontend/HomeScene.h"
#include "frontend/PopupMoreGame.h"
#include "tests/support/FrontendTest.h"
#include "ui/Button.h"

using namespace engine;

TEST(PopupMoreGameDrawTest, FourDifferentMultipliersOfOneToNineWithNAnywhere) {
    for (int n = 1; n <= 9; ++n) {
        std::array<bool, 4> placesOfN{};
        // With an even shuffle, the chance that a given place misses N in all 200 draws is 0.75 to
        // the power of 200, about 1 in 10^25. A place that stays false therefore means N is not
        // being moved there.
        for (int draw = 0; draw < 200; ++draw) {
            const std::array<int, 4> m = PopupMoreGame::drawMultipliers(n);
            EXPECT_EQ(std::set<int>(m.begin(), m.end()).size(), 4u) << "n " << n;
            EXPECT_TRUE(std::all_of(m.begin(), m.end(), [](int k) { return k >= 1 && k <= 9; })) << "n " << n;
            const auto at = std::find(m.begin(), m.end(), n);
            ASSERT_NE(at, m.end()) << "n " << n;
            placesOfN[static_cast<size_t>(at - m.begin())] = true;
        }
        EXPECT_EQ(placesOfN, (std::array<bool, 4>{true, true, true, true})) << "the shuffle moves N, n " << n;
    }
}

class PopupMoreGameTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        writePicture("images/popupmoregame/button_selected_number.png", 130, 110);
        // Each digit has its own width, 30 for "0" up to 48 for "9", so a layout that assumed
        // equal widths would give wrong positions.
        for (int d = 0; d <= 9; ++d)
            writePicture("images/popupmoregame/" + std::to_string(d) + ".png", 30 + 2 * d, 70);
    }

    // The digit pictures on a button (its own pictures lie below z 0).
    static std::vector<Vec2> digitPositions(Button* button) {
        std::vector<Vec2> positions;
        for (Node* child : button->getChildren())
            if (child->getLocalZOrder() >= 0) positions.push_back(child->getPosition());
        return positions;
    }

    int chooseRightCount = 0;
    // Has to be called before the guess, as it counts only the events sent after it. The listener
    // refers to this fixture.
    void countChooseRight() {
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            PopupMoreGame::CHOOSE_RIGHT, [this](EventCustom*) { ++chooseRightCount; });
    }
};

TEST_F(PopupMoreGameTest, EveryQuestionOffersTheRightAnswerOnceAmongFourDifferentAnswers) {
    PopupMoreGame* popup = PopupMoreGame::create();
    for (int question = 0; question < 30; ++question) {
        popup->createQuestionMoreGame();
        std::vector<int> answers;
        // All answers share one factor, so four different multipliers also give four different
        // answers, and just one of them can be right.
        for (int m : popup->getMultipliers()) answers.push_back(PopupMoreGame::kFactor * m);
        EXPECT_EQ(std::set<int>(answers.begin(), answers.end()).size(), 4u);
        EXPECT_EQ(std::count(answers.begin(), answers.end(), popup->getRightAnswer()), 1);
        EXPECT_EQ(popup->getRightAnswer() % PopupMoreGame::kFactor, 0);
        const std::vector<Button*>& buttons = popup->getAnswerButtons();
        ASSERT_EQ(buttons.size(), 4u) << "the old buttons are replaced, not kept";
        // The buttons are stored from left to right.
        for (size_t i = 1; i < buttons.size(); ++i) EXPECT_LT(buttons[i - 1]->getPositionX(), buttons[i]->getPositionX());
    }
}

TEST_F(PopupMoreGameTest, AnswerDigitsSitCentredOnTheButtonAsOneNumber) {
    PopupMoreGame* popup = PopupMoreGame::create();
    Button* button = Button::create("images/popupmoregame/button_selected_number.png");
    // The positions are the digits' centres: 27 + 36 / 2 = 45 for "3", and 27 + 36 + 40 / 2 = 83
    // for "5". The height 55 is half of the button's 110.
    popup->insertNumberToButton(button, 35);
    // "3" is 36 wide, "5" 40: the pair starts (130 - 76) / 2 = 27 from the left.
    EXPECT_EQ(digitPositions(button), (std::vector<Vec2>{Vec2(45, 55), Vec2(83, 55)}));
    Button* single = Button::create("images/popupmoregame/button_selected_number.png");
    popup->insertNumberToButton(single, 5);
    // A single digit is centred at half of the button's width: 130 / 2 = 65.
    EXPECT_EQ(digitPositions(single), (std::vector<Vec2>{Vec2(65, 55)}));
}

TEST_F(PopupMoreGameTest, RightAnswerClosesThroughTheHomeScreenAndAnnouncesItOnce) {
    HomeScene* home = HomeScene::create();
    stage(home);
    PopupMoreGame* popup = nullptr;
    // The home screen adds the popup itself. It is searched for among the children so that the
    // test closes the popup under its real parent.
    for (Node* child : home->getChildren())
        if (auto* found = dynamic_cast<PopupMoreGame*>(child)) popup = found;
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible()) << "created hidden";
    popup->setVisible(true);
    countChooseRight();

    // Keeps the first button alive after the popup drops it. Otherwise a new button could get the
    // same address, and reading the old one's parent would touch freed memory.
    const RefPtr<Button> before(popup->getAnswerButtons().front());
    popup->guessNumber(popup->getRightAnswer() + 1);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_NE(popup->getAnswerButtons().front(), before.get()) << "a wrong answer draws a new question";
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_EQ(chooseRightCount, 0);

    popup->guessNumber(popup->getRightAnswer());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(chooseRightCount, 1);
}

TEST_F(PopupMoreGameTest, UnderAnotherParentTheCloseIsDropped) {
    Layer* other = Layer::create();
    PopupMoreGame* popup = PopupMoreGame::create();
    other->addChild(popup);
    countChooseRight();
    popup->guessNumber(popup->getRightAnswer());
    // Without a home screen as parent nothing hides the popup, yet the event below is still sent.
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(chooseRightCount, 1);
}
