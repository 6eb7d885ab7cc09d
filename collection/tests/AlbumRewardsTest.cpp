/*
 * Follows the reward presentation of the album: a gift box opens, the new sticker flies to its
 * button, then the stamp flies to its item or to the letter badge. SetUp() leaves Lib and the
 * store as after a win, openAlbum() shows KAMI's page, and present() starts the sequence and its
 * clock. Most timeline checks use runTo() with absolute times from that start, so their calls must
 * go forward in time. Other tests skip the wait and call a single step directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/AlbumRewards.h"
#include "collection/PopupCollection.h"
#include "core/scene/Sprite.h"
#include "label/Label.h"
#include "platform/UserDefault.h"
#include "spine/SkeletonAnimation.h"
#include "tests/support/StageTest.h"
#include "ui/Button.h"

using namespace engine;

namespace {

// KAMI's index in LIST_CHARACTER, which is also the album page and the index into the per-page
// button and badge vectors.
const int kKami = 2;
// The gift box opens after 1 + 1.5 + 1 s.
const float kT1 = 3.5f;

}  // namespace

// KAMI has just won the SAW stamp (not owned before) and a sticker, as the
// photo studio leaves it before it opens the album.
class AlbumRewardsTest : public StageTest {
protected:
    // The reward is described twice, in Lib for what was just won and in the store for what is
    // owned. Both have to agree before the album is created, because the album reads them as it
    // builds its pages.
    void SetUp() override {
        StageTest::SetUp();
        Lib::margin_top = 0;
        Lib::string_language = "en";
        Lib::index_of_char = kKami;
        Lib::is_achivement = false;
        Lib::string_check_name_tool.clear();
        // Together with the cleared is_achivement this makes it a normal win;
        // WingPicturesAndTheWaitingBadge changes the two flags to show their effect.
        Lib::is_done_achivement = true;
        Lib::check_stamp_special = false;
        Lib::check_done_stamp = false;
        Lib::string_key_stamp = "SAW";
        Lib::string_for_sticker_of_char = "PIG";
        writeGiftBox("qua_sau");
        writeGiftBox("qua_trc");
        // The sizes matter where a test computes with them: the 120 wide letter_logo.png decides
        // where a special stamp starts.
        writePicture("images/collectiondone/SAW.png", 100, 80);
        writePicture("images/collectiondone/ICEPACK.png", 100, 80);
        writePicture("images/letter_logo.png", 120, 120);
        writePicture("images/sticker_button_bg.png", 90, 90);
        store()->setBoolForKey("KAMI_SAW", true);
        ownStickers({"PIG"});
    }

    // Writes a minimal skeleton with one bone and five animations. Their lengths come to 6 s in
    // all, while the box must count as open after 3.5 s, so the duration test would notice one
    // animation too many or too few.
    void writeGiftBox(const std::string& stem) {
        const std::string json =
            R"({"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{)"
            R"("xuathien":)" + turn(1) + R"(,"idle":)" + turn(1.5f) + R"(,"click":)" + turn(1) +
            R"(,"open":)" + turn(1) + R"(,"idle2":)" + turn(1.5f) + "}}";
        resources.write("images/spine/gift/" + stem + ".json", json);
    }
    // A rotation with keys at 0 and at the given time; the last key is what gives the animation
    // its length.
    static std::string turn(float seconds) {
        return R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":)" + std::to_string(seconds) +
               R"(,"angle":10}]}}})";
    }

    static void ownStickers(const std::vector<std::string>& stickers) {
        // The count and the numbered keys belong together. Stickers are numbered from 1, so
        // {"DOG", "PIG"} stores 2, KAMI_1 = DOG and KAMI_2 = PIG.
        store()->setIntegerForKey("KAMI_NUMBER_STICKER", static_cast<int>(stickers.size()));
        for (size_t i = 0; i < stickers.size(); ++i)
            store()->setStringForKey("KAMI_" + std::to_string(i + 1), stickers[i]);
    }

    // The album on stage on KAMI's page, its layout pass done.
    PopupCollection* openAlbum() {
        album = PopupCollection::create();
        // A scene that already runs is reused, which lets a test open one album after another; the
        // first album gets a new stage.
        if (Scene* running = Director::getInstance()->getRunningScene())
            running->addChild(album);
        else
            stage(album);
        album->scrollToPage(kKami);
        runSeconds(0.15f);
        return album;
    }

    // Starts the presentation; elapsed() counts from here.
    void present() {
        album->createCongratulationSticker();
        elapsed_ = 0;
    }
    void runTo(float seconds) {
        // The clock is a sum of 0.02 steps and carries rounding errors. The margin of 0.001 keeps
        // a target such as 0.1 at five frames when the sum falls a hair short of it.
        while (elapsed_ + 0.001f < seconds) {
            runFrames(1);
            elapsed_ += 0.02f;
        }
    }
    float elapsed() const { return elapsed_; }

    // Runs to `until`, returning the largest scale the flying stamp shows.
    float largestStampScale(float until) {
        float largest = 0;
        while (elapsed_ + 0.001f < until) {
            runFrames(1);
            elapsed_ += 0.02f;
            // The stamp pointer is null before the launch and after the landing, so those frames
            // are passed over.
            if (album->sprite_stamp) largest = std::max(largest, album->sprite_stamp->getScale());
        }
        return largest;
    }

    // Gives nullptr for a key that is not on KAMI's page; the tests use the result directly, so
    // they must name an item of that list.
    Button* itemButton(const std::string& key) const {
        for (Button* button : album->pageNodes(kKami).list_button)
            if (button->getName() == key) return button;
        return nullptr;
    }
    Button* stickerButton() const { return album->list_button_sticker[kKami]; }
    Sprite* badge() const { return album->list_letter_logo[kKami]; }
    std::string badgeCount() const {
        auto* label = dynamic_cast<Label*>(badge()->getChildByTag(2));
        return label ? label->getString() : "<none>";
    }
    // Works for the badge and for the flying stamp, as both carry their wing picture as the child
    // with tag 0. An empty string means no wing.
    std::string wingOf(Node* carrier) const {
        auto* wing = dynamic_cast<Sprite*>(carrier->getChildByTag(0));
        return wing ? wing->getResourceName() : "";
    }
    bool dimmerShown() const { return album->sprite_background_no_touch->isVisible(); }

    static UserDefault* store() { return UserDefault::getInstance(); }

    PopupCollection* album = nullptr;

private:
    float elapsed_ = 0;
};

// Walks the whole sequence for a character's first sticker, the longest form, since the sticker
// button has to fade in before the stamp may start. Checks stand shortly before and after each
// change, because a step falls on a whole frame.
TEST_F(AlbumRewardsTest, FirstStickerTimeline) {
    openAlbum();
    ASSERT_FALSE(stickerButton()->isVisible()) << "a first sticker waits for the gift box";
    // Taken from page 0: the sticker is expected to land at the position shared with that page's
    // button, although KAMI's page is on show.
    const Vec2 commonButton = album->list_button_sticker[0]->getPosition();
    present();

    EXPECT_TRUE(dimmerShown());
    EXPECT_EQ(255, album->sprite_background_no_touch->getOpacity());
    EXPECT_EQ(1, count("audio", "sounds/gift.mp3"));
    ASSERT_NE(nullptr, album->gift_box_back);
    ASSERT_NE(nullptr, album->gift_box_front);
    EXPECT_EQ(1300, album->gift_box_back->getLocalZOrder());
    EXPECT_EQ(1400, album->gift_box_front->getLocalZOrder());
    EXPECT_FLOAT_EQ(kT1, AlbumRewards::giftOpeningDuration(album->gift_box_front));
    // The stage is 750 by 1334, so 375 and 667 are its centre and the box stands 500 below it.
    EXPECT_EQ(Vec2(375, 667 - 500), album->gift_box_back->getPosition());

    runTo(kT1 - 0.1f);
    EXPECT_EQ(nullptr, album->sticker_big);
    runTo(kT1 + 0.1f);
    ASSERT_NE(nullptr, album->sticker_big) << "the sticker comes out when the box has opened";
    EXPECT_EQ("images/stickerachivement/big/PIG.png", album->sticker_big->getResourceName());
    // Between the back half at 1300 and the front half at 1400, so the sticker is drawn as rising
    // out of the box.
    EXPECT_EQ(1350, album->sticker_big->getLocalZOrder());
    EXPECT_EQ(1, count("audio", "sounds/sticker.mp3"));

    runTo(kT1 + 2.1f);
    EXPECT_EQ(1400, album->sticker_big->getLocalZOrder()) << "raised in front of the box";
    EXPECT_NEAR(667 + 50, album->sticker_big->getPositionY(), 0.5f);
    EXPECT_EQ(255, album->sprite_background_no_touch->getOpacity());

    // Between 2.1 s and 2.5 s after the opening the dimmer fades from 255 to 0 and both box halves
    // disappear. Visibility and opacity are checked apart, because the dimmer must go on blocking
    // the album while nothing of it can be seen.
    runTo(kT1 + 2.5f);
    EXPECT_TRUE(dimmerShown()) << "transparent, but still taking touches";
    EXPECT_EQ(0, album->sprite_background_no_touch->getOpacity());
    EXPECT_FALSE(album->gift_box_back->isVisible());
    EXPECT_FALSE(album->gift_box_front->isVisible());

    runTo(kT1 + 3.0f);
    // The sticker has shrunk to nothing at the button's place, and the real button takes over from
    // there.
    EXPECT_NEAR(0, album->sticker_big->getScale(), 1e-4f);
    EXPECT_EQ(commonButton, album->sticker_big->getPosition());
    EXPECT_TRUE(stickerButton()->isVisible());
    EXPECT_LT(stickerButton()->getOpacity(), 255) << "fading in";
    EXPECT_EQ(nullptr, album->sprite_stamp);

    runTo(kT1 + 3.3f);
    // Nothing at 3.3 s and a stamp at 3.5 s puts the launch near 3.4 s. The next test finds it
    // near 2.9 s when no fade-in is needed, so the fade accounts for about half a second.
    EXPECT_EQ(nullptr, album->sprite_stamp) << "the stamp waits for the fade-in";
    runTo(kT1 + 3.5f);
    EXPECT_EQ(255, stickerButton()->getOpacity());
    ASSERT_NE(nullptr, album->sprite_stamp);
    EXPECT_EQ("images/collectiondone/SAW.png", album->sprite_stamp->getResourceName());
    EXPECT_GT(album->sprite_stamp->getPositionX(), 750) << "enters from the right edge";

    // Launch time of the stamp, 3.5 + 3.4 = 6.9 s on the test's clock; the landing times below
    // count from it.
    const float t2 = kT1 + 3.4f;
    // The flash has to appear 1.5 s after the launch, so it is hidden at 1.45 s and visible at
    // 1.55 s.
    runTo(t2 + 1.45f);
    EXPECT_FALSE(album->sprite_stamp_effect->isVisible());
    runTo(t2 + 1.55f);
    ASSERT_NE(nullptr, album->sprite_stamp_effect);
    EXPECT_TRUE(album->sprite_stamp_effect->isVisible()) << "the flash at the target";
    EXPECT_EQ(itemButton("SAW")->getPosition(), album->sprite_stamp_effect->getPosition());
    EXPECT_TRUE(dimmerShown());

    runTo(t2 + 1.8f);
    // Both pointers must be cleared along with the sprites, since a later step tests them to see
    // whether a stamp is in flight.
    EXPECT_EQ(nullptr, album->sprite_stamp);
    EXPECT_EQ(nullptr, album->sprite_stamp_effect);
    // The item's button changes its picture when the stamp lands; the flying sprite is gone by
    // then, so the button alone shows the stamp.
    EXPECT_EQ("images/collectiondone/SAW.png", itemButton("SAW")->getNormalTextureName());
    EXPECT_EQ(1, count("audio", "sounds/stamp.mp3"));
    EXPECT_FALSE(dimmerShown()) << "touches go back to the album";
}

TEST_F(AlbumRewardsTest, VisibleStickerButtonStartsTheStampAtOnce) {
    // With two stickers owned, PIG is not the first one. The button is visible from the start and
    // the fade-in drops out.
    ownStickers({"DOG", "PIG"});
    openAlbum();
    ASSERT_TRUE(stickerButton()->isVisible());
    present();
    // The launch moves from about 3.4 s to about 2.9 s after the opening, and the checks at 2.85 s
    // and 3.0 s enclose it.
    runTo(kT1 + 2.85f);
    EXPECT_EQ(nullptr, album->sprite_stamp);
    runTo(kT1 + 3.0f);
    EXPECT_NE(nullptr, album->sprite_stamp);
    EXPECT_EQ(255, stickerButton()->getOpacity());
}

// The flying stamp must match the button it lands on, or the swap of pictures at the end would be
// seen as a jump.
TEST_F(AlbumRewardsTest, StampLandsWithItsButtonsScaleAndTiltAndOvershoots) {
    openAlbum();
    Button* saw = itemButton("SAW");
    present();
    runTo(kT1 + 3.5f);
    ASSERT_NE(nullptr, album->sprite_stamp);
    EXPECT_FLOAT_EQ(saw->getScale(), album->scale_stamp);
    EXPECT_FLOAT_EQ(saw->getRotation(), album->sprite_stamp->getRotation());
    EXPECT_EQ(saw->getPosition(), album->position_stamp);
    // The stamp swells to 1.05 times its final scale before settling, so a button at 0.8 gives a
    // peak of 0.84. The peak is sampled once a frame and may fall between two frames, hence the
    // tolerance.
    EXPECT_NEAR(1.05f * saw->getScale(), largestStampScale(kT1 + 3.4f + 1.8f), 0.002f);
}

// In a challenge the stamp comes from string_check_name_tool. SetUp() leaves SAW in
// string_key_stamp, so the wrong source would fly the wrong picture.
TEST_F(AlbumRewardsTest, ChallengeFliesTheChallengedItem) {
    Lib::is_achivement = true;
    Lib::string_check_name_tool = "ICEPACK";
    store()->setBoolForKey("KAMI_ICEPACK", true);
    openAlbum();
    present();
    runTo(kT1 + 3.5f);
    ASSERT_NE(nullptr, album->sprite_stamp);
    EXPECT_EQ("images/collectiondone/ICEPACK.png", album->sprite_stamp->getResourceName());
    EXPECT_EQ(itemButton("ICEPACK")->getPosition(), album->position_stamp);
    // Read before the landing, to show that SAW's button is left as it was while ICEPACK's
    // changes.
    const std::string sawBefore = itemButton("SAW")->getNormalTextureName();
    runTo(kT1 + 3.4f + 1.8f);
    EXPECT_EQ("images/collectiondone/ICEPACK.png", itemButton("ICEPACK")->getNormalTextureName());
    EXPECT_EQ(sawBefore, itemButton("SAW")->getNormalTextureName());
}

// A key that matches no item must change nothing: neither the flight target nor any button of the
// page.
TEST_F(AlbumRewardsTest, UnknownStampKeyLeavesTargetAndButtons) {
    openAlbum();
    // Values that no real button would give, so that a write to any of the three fields is
    // noticed.
    album->scale_stamp = 7;
    album->rotation_stamp = 8;
    album->position_stamp = Vec2(9, 10);
    std::vector<std::string> pictures;
    for (Button* button : album->pageNodes(kKami).list_button) pictures.push_back(button->getNormalTextureName());

    // Set in Lib as well as passed on, because changeTextureForButton() takes no argument and has
    // to find the key itself.
    Lib::string_key_stamp = "NOT_AN_ITEM";
    album->configStamp("NOT_AN_ITEM");
    album->changeTextureForButton();

    EXPECT_FLOAT_EQ(7, album->scale_stamp);
    EXPECT_FLOAT_EQ(8, album->rotation_stamp);
    EXPECT_EQ(Vec2(9, 10), album->position_stamp);
    for (size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(pictures[i], album->pageNodes(kKami).list_button[i]->getNormalTextureName());
}

// A special stamp just counted: the album shows the count before it, the
// landing shows the new one.
TEST_F(AlbumRewardsTest, SpecialStampLandingOnTheBadge) {
    struct Case {
        int count;
        const char* shown;
        const char* wing;
        bool swings;
    };
    // One count without wings, the three counts at which a new wing picture starts, and one above
    // the cap: 120 is shown as "99" with the third wing.
    const std::vector<Case> cases = {
        {5, "5", "", false},
        {20, "20", "images/small_wing_1.png", true},
        {50, "50", "images/small_wing_2.png", true},
        {99, "99", "images/small_wing_3.png", true},
        {120, "99", "images/small_wing_3.png", true},
    };
    Lib::check_stamp_special = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        store()->setIntegerForKey("KAMI_STAMP", c.count);
        openAlbum();
        // The badge must hold still until the stamp reaches it. The landing is what starts the
        // swing, and it does so for counts that have wings.
        ASSERT_EQ(0, badge()->getNumberOfRunningActions()) << "the rewarded badge waits";
        // Called directly, which gives the state after the landing without the gift box and the
        // flight.
        album->changeTextureForButton();
        EXPECT_TRUE(badge()->isVisible());
        EXPECT_EQ(c.shown, badgeCount());
        EXPECT_EQ(c.wing, wingOf(badge()));
        EXPECT_EQ(c.swings, badge()->getNumberOfRunningActions() > 0);
        // The album leaves the running scene before the next case stores a new count and opens
        // another one.
        album->removeFromParent();
    }
}

// Special stamps take the letter picture with its wings and aim at the badge, not at an item
// button. The checks run before any frame has passed, so they see the start of the flight.
TEST_F(AlbumRewardsTest, SpecialStampFliesWithWingsToTheBadge) {
    Lib::check_stamp_special = true;
    Lib::scale_of_sprite = 0.5f;
    store()->setIntegerForKey("KAMI_STAMP", 50);
    openAlbum();
    album->actionStampDone();
    ASSERT_NE(nullptr, album->sprite_stamp);
    EXPECT_EQ("images/letter_logo.png", album->sprite_stamp->getResourceName());
    EXPECT_EQ("images/small_wing_2.png", wingOf(album->sprite_stamp));
    EXPECT_FLOAT_EQ(0.5f, album->scale_stamp);
    EXPECT_FLOAT_EQ(badge()->getRotation(), album->rotation_stamp);
    EXPECT_EQ(badge()->getPosition(), album->position_stamp);
    // The start is one and a half scaled picture widths beyond the right edge: 750 + 1.5 * 120 *
    // 0.5 = 840.
    EXPECT_FLOAT_EQ(750 + 1.5f * 120 * 0.5f, album->sprite_stamp->getPositionX());
}

// Tests each threshold from both sides: 19 and 20, 49 and 50, 98 and 99, with 250 showing that the
// last picture has no upper limit.
TEST_F(AlbumRewardsTest, WingPicturesAndTheWaitingBadge) {
    const std::vector<std::pair<int, std::string>> wings = {
        {19, ""}, {20, "images/small_wing_1.png"}, {49, "images/small_wing_1.png"}, {50, "images/small_wing_2.png"},
        {98, "images/small_wing_2.png"}, {99, "images/small_wing_3.png"}, {250, "images/small_wing_3.png"}};
    for (const auto& [count, picture] : wings) EXPECT_EQ(picture, AlbumRewards::wingPictureForCount(count)) << count;

    Lib::check_stamp_special = true;
    // The badge waits when four things hold at once: a special stamp was won, the page is the
    // rewarded character's, it is no challenge, and is_done_achivement is set. The lines below
    // break one condition at a time and put it back before the next.
    EXPECT_FALSE(AlbumRewards::checkActionForLetterLogo(kKami));
    EXPECT_TRUE(AlbumRewards::checkActionForLetterLogo(kKami + 1)) << "another character's badge swings";
    Lib::is_achivement = true;
    EXPECT_TRUE(AlbumRewards::checkActionForLetterLogo(kKami)) << "a challenge awards no special stamp";
    Lib::is_achivement = false;
    Lib::is_done_achivement = false;
    EXPECT_TRUE(AlbumRewards::checkActionForLetterLogo(kKami));
}

TEST_F(AlbumRewardsTest, BadgeBobsAlongItsOwnAxis) {
    openAlbum();
    Sprite* badge = Sprite::create();
    Sprite* left = Sprite::create();
    Sprite* right = Sprite::create();
    // Turned by 90 degrees, the badge's own upward direction points to the right of the stage, so
    // a bob of 5 must show in x while y stays at 200.
    badge->setRotation(90);
    badge->setPosition(100, 200);
    badge->addChild(left);
    badge->addChild(right);
    album->addChild(badge);
    AlbumRewards::actionForLetterLogo(*album, badge, left, right);
    runSeconds(0.52f);  // the first frame starts the actions
    EXPECT_NEAR(105, badge->getPositionX(), 0.5f);
    EXPECT_NEAR(200, badge->getPositionY(), 0.5f);
    // The wings turn in opposite directions: 10 and -10 after the first half second, then through
    // zero to -20 and 20 while the badge goes from 105 to 95.
    EXPECT_NEAR(10, left->getRotation(), 0.5f);
    EXPECT_NEAR(-10, right->getRotation(), 0.5f);
    runSeconds(0.5f);
    EXPECT_NEAR(95, badge->getPositionX(), 0.5f);
    EXPECT_NEAR(-20, left->getRotation(), 0.5f);
    EXPECT_NEAR(20, right->getRotation(), 0.5f);
}
