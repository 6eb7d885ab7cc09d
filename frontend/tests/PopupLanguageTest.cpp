/*
 * Opens the language popup with a preset language, taps another flag and checks what the choice
 * changes. The current language is set in Lib before the popup is created, and the tick has to sit
 * on its flag once the list is laid out. After the tap the stored setting, the language file, the
 * font path and the tick all have to agree on the new code.
 */
#include <string>

#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "frontend/PopupLanguage.h"
#include "services/LanguageManager.h"
#include "tests/support/FrontendTest.h"
#include "ui/Button.h"

using namespace engine;

class PopupLanguageTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        writePicture("images/opacity_bg.png", 64, 64);
        // Made 630 wide while the flags are 600. That difference is how tickBackground finds this
        // sprite, so the two widths must stay apart.
        writePicture("images/popuplanguage/tick_bg.png", 630, 130);
        for (const std::string& code : LIST_LANGUAGE_CODE)
            writePicture("images/popuplanguage/language_flag/" + code + ".png", 600, 120);
    }

    static Button* flag(PopupLanguage* popup, const std::string& code) {
        for (Button* button : popup->getFlags())
            if (button->getName() == code) return button;
        return nullptr;
    }

    static Sprite* tickBackground(PopupLanguage* popup) {
        for (Node* child : popup->getListView()->getChildren())
            if (auto* sprite = dynamic_cast<Sprite*>(child))
                if (sprite->getContentSize().width == 630) return sprite;
        return nullptr;
    }

    // A node's position is relative to its parent, and the flags sit in a list that scrolls. The
    // point is converted to window coordinates at the moment of the tap.
    static void tapOn(Node* node) {
        const Vec2 point = node->getParent()->convertToWorldSpace(node->getPosition());
        Director::getInstance()->getInputQueue()->touchDown(1, point);
        runFrames(1);
        Director::getInstance()->getInputQueue()->touchUp(1, point);
        runFrames(1);
    }
};

TEST_F(PopupLanguageTest, TheTickMarksTheCurrentLanguageAndAChoiceIsStoredBeforeTheReload) {
    Lib::string_language = "tr";
    PopupLanguage* popup = PopupLanguage::create();
    stage(popup);
    runSeconds(0.6f);  // the flags are laid out, the list has scrolled to the current one
    ASSERT_NE(tickBackground(popup), nullptr);
    EXPECT_EQ(tickBackground(popup)->getPosition(), flag(popup, "tr")->getPosition());

    tapOn(flag(popup, "rs"));
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("LANGUAGE"), "rs");
    EXPECT_EQ(LanguageManager::getInstance()->getFilePath(), "language/rs.json");
    EXPECT_EQ(Lib::string_language, "rs");
    EXPECT_EQ(Lib::string_for_font_language, "fonts/font_rs.fnt");
    EXPECT_EQ(tickBackground(popup)->getPosition(), flag(popup, "rs")->getPosition());
    EXPECT_FALSE(popup->isVisible());
}
