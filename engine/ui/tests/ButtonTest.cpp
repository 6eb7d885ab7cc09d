/*
 * Checks how buttons, image views and text widgets pick, size and place what they show. The
 * fixture registers pictures of distinct sizes, so a content size alone tells which one was
 * loaded. Touches are sent at world positions through the fixture's layer, and the tests then read
 * renderer visibility, scale and position.
 */
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "UiFixture.h"

using namespace engine;

namespace {

class ButtonPictures : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        picture("normal.png", 100, 60);
        picture("pressed.png", 90, 50);
        picture("disabled.png", 80, 40);
        picture("other.png", 120, 70);
        // Tests reach this one with the PLIST type, the others as files.
        frame("back_button.png", 70, 72);
    }
    // Which picture shows: "normal", "pressed", "disabled" or "none".
    static std::string shown(const Button* b) {
        std::string result = "none";
        // Two renderers visible at once give "several", which matches no expected name, so a state
        // that fails to hide the old picture is caught.
        int count = 0;
        if (b->getRendererNormal()->isVisible()) result = "normal", ++count;
        if (b->getRendererClicked()->isVisible()) result = "pressed", ++count;
        if (b->getRendererDisabled()->isVisible()) result = "disabled", ++count;
        return count > 1 ? "several" : result;
    }
};

TEST_F(ButtonPictures, EachStateShowsItsPictureAndAMissingOneFallsBackToNormal) {
    Button* full = Button::create("normal.png", "pressed.png", "disabled.png");
    Button* plain = Button::create("normal.png");
    // The order matters: plain is added last and so lies on top of full at the same point.
    for (Button* b : {full, plain}) {
        b->setPosition(200, 200);
        layer->addChild(b);
        EXPECT_EQ(Size(100, 60), b->getContentSize());
        EXPECT_EQ("normal", shown(b));
    }
    down(200, 200);  // both at the same place: the later one is pressed
    EXPECT_EQ("normal", shown(plain));
    // The press did arrive; the normal picture shows only because plain has no pressed one.
    EXPECT_TRUE(plain->isHighlighted());
    up(200, 200);
    // Set by hand, because plain swallows the touch and full never receives it.
    full->setHighlighted(true);
    EXPECT_EQ("pressed", shown(full));
    full->setHighlighted(false);
    full->setEnabled(false);
    plain->setEnabled(false);
    // setEnabled changes the look through setBright, so no touch is needed here.
    EXPECT_EQ("disabled", shown(full));
    EXPECT_EQ("normal", shown(plain));
    full->setEnabled(true);
    EXPECT_EQ("normal", shown(full));
}

TEST_F(ButtonPictures, PicturesComeFromFilesOrFramesAndCanBeReloaded) {
    Button* back = Button::create("back_button.png", "", "", Widget::TextureResType::PLIST);
    EXPECT_EQ(Size(70, 72), back->getContentSize());
    EXPECT_EQ("back_button.png", back->getNormalTextureName());

    Button* item = Button::create("normal.png", "normal.png", "normal.png");
    item->loadTextures("other.png", "other.png", "other.png");
    EXPECT_EQ(Size(120, 70), item->getContentSize());
    // Half of 120 x 70: the reload must recentre the picture for the new size, not leave it at
    // (50, 30).
    EXPECT_EQ(Vec2(60, 35), item->getRendererNormal()->getPosition());
    EXPECT_EQ("other.png", item->getRendererClicked()->getResourceName());

    Button* empty = Button::create();
    EXPECT_EQ(Size(0, 0), empty->getContentSize());
    EXPECT_EQ("none", shown(empty));
}

TEST_F(ButtonPictures, MissingPicturesGiveAnEmptyButtonThatTakesNoTap) {
    Button* lost = Button::create("no/such/picture.png");
    lost->setPosition(300, 300);
    layer->addChild(lost);
    bool tapped = false;
    lost->addClickEventListener([&tapped](Ref*) { tapped = true; });
    // A widget without area fails hitTest, so the touch is never claimed and no click can follow.
    tap(300, 300);
    EXPECT_FALSE(tapped);
    EXPECT_EQ(Size(0, 0), lost->getContentSize());
}

TEST_F(ButtonPictures, ThePressedZoomScalesThePictureNotTheButton) {
    Button* b = Button::create("normal.png");
    // A scale other than 1 shows whether the zoom wrongly touches or replaces the button's own
    // scale. The button still covers 50 x 30 around (200, 200), so the press lands.
    b->setScale(0.5f);
    b->setPosition(200, 200);
    b->setPressedActionEnabled(true);
    layer->addChild(b);
    down(200, 200);
    // The zoom belongs to the picture's scale, so the button's touch area does not grow while
    // pressed.
    EXPECT_FLOAT_EQ(1.1f, b->getRendererNormal()->getScale());
    EXPECT_FLOAT_EQ(0.5f, b->getScale());
    up(200, 200);
    EXPECT_FLOAT_EQ(1.0f, b->getRendererNormal()->getScale());
}

TEST_F(ButtonPictures, FlipsAndStretchingApplyToThePictures) {
    Button* b = Button::create("normal.png", "pressed.png");
    b->setFlippedX(true);
    EXPECT_TRUE(b->getRendererNormal()->isFlippedX());
    EXPECT_TRUE(b->getRendererClicked()->isFlippedX());
    b->ignoreContentAdaptWithSize(false);
    b->setContentSize(Size(200, 30));
    // The 100 x 60 picture fills the 200 x 30 box: 200 / 100 = 2 across and 30 / 60 = 0.5 down.
    EXPECT_FLOAT_EQ(2.0f, b->getRendererNormal()->getScaleX());
    EXPECT_FLOAT_EQ(0.5f, b->getRendererNormal()->getScaleY());
}

TEST_F(ButtonPictures, TheTitleSitsAtTheCentre) {
    Button* b = Button::create("normal.png");
    // The title renderer does not exist until a title is set up.
    EXPECT_EQ(nullptr, b->getTitleRenderer());
    b->setTitleFontSize(20);
    b->setTitleText("OK");
    // ASSERT rather than EXPECT, since the lines below dereference the pointer.
    ASSERT_NE(nullptr, b->getTitleRenderer());
    EXPECT_EQ("OK", b->getTitleText());
    // Half of the button's 100 x 60; the title must not change that size either.
    EXPECT_EQ(Vec2(50, 30), b->getTitleRenderer()->getPosition());
    EXPECT_EQ(Size(100, 60), b->getContentSize());
}

TEST_F(ButtonPictures, ImageViewsTakeTheirPicturesSizeAndNoTouches) {
    ImageView* image = ImageView::create("other.png");
    EXPECT_EQ(Size(120, 70), image->getContentSize());
    EXPECT_FALSE(image->isTouchEnabled());
    image->loadTexture("back_button.png", Widget::TextureResType::PLIST);
    EXPECT_EQ(Size(70, 72), image->getContentSize());
    image->setScale9Enabled(true);
    image->setContentSize(Size(5, 144));  // a rope stretched to its length
    // The frame is 72 high, so 144 / 72 = 2.
    EXPECT_FLOAT_EQ(2.0f, image->getRenderer()->getScaleY());
}

TEST_F(ButtonPictures, TextWidgetsFollowTheirText) {
    Text* text = Text::create("Hello", "fonts/any.ttf", 20);
    // A copy, so the later setString cannot change the value compared against.
    const Size first = text->getContentSize();
    EXPECT_EQ(text->getVirtualRenderer()->getContentSize(), first);
    EXPECT_GT(first.width, 0);
    text->setString("Hello, world");
    EXPECT_GT(text->getContentSize().width, first.width);
    // The longer text moves the centre, so the label must have been repositioned after the change.
    EXPECT_EQ(Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2),
              text->getVirtualRenderer()->getPosition());
}

}  // namespace
