/*
 * Follows a locked item from the tap through the rewarded video to the stored key, and checks that
 * a payout opens the right item and no other. A tap puts a name in pendingName, the payout raises
 * Lib::set_un_lock, and on a following frame the owner takes that flag and the picker stores the
 * key, marks the badge and starts a particle. In automatic mode the plug-in pays by itself after a
 * second; in manual mode a test fires presentation, reward and dismissal in turn. Rebuilding a
 * picker shows what the store kept.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PickerStandIns.h"
#include "PickerTestSupport.h"
#include "core/scene/Sprite.h"
#include "particles/ParticleSystemQuad.h"
#include "pieces/VideoTicket.h"

using namespace engine;

namespace {

const char* const kRewardedUnit = "ads_rewarded";

// Looks at the list's children as they are now. An effect that has ended is no longer among them,
// so an empty result means either that none started or that it is over.
std::vector<ParticleSystemQuad*> particlesIn(const ItemPickerPopup* picker) {
    std::vector<ParticleSystemQuad*> found;
    for (Node* child : picker->scrollView->getChildren()) {
        if (auto* particle = dynamic_cast<ParticleSystemQuad*>(child)) found.push_back(particle);
    }
    return found;
}

bool has(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Returns null without failing the test, unlike buttonOf, because the lack of a badge is itself
// what several tests check for an open item.
Sprite* badgeOf(const ItemPickerPopup* picker, const std::string& name) {
    for (Sprite* badge : picker->badges)
        if (badge->getName() == name) return badge;
    return nullptr;
}

}  // namespace

class PickerUnlockTest : public PickerTest {
protected:
    // Each call builds another owner and stages it beside the earlier ones. The tests call it a
    // second time to see what a newly built picker reads from the store.
    TreatmentStandIn* treatment() {
        auto* owner = TreatmentStandIn::create([this](const std::string& e) { note(e); });
        stage(owner);
        seconds(1);  // past the first scrolls
        return owner;
    }
    SnapshotStandIn* studio() {
        auto* owner = SnapshotStandIn::create([this](const std::string& e) { note(e); });
        stage(owner);
        return owner;
    }
    // What the owners were asked, without the sounds and analytics.
    std::vector<std::string> ownerCalls() const {
        std::vector<std::string> calls;
        for (const std::string& e : journal)
            if (e != "click" && e.rfind("event ", 0) != 0) calls.push_back(e);
        return calls;
    }
    // Counts from the start of the test, since clearing the journal leaves adOps alone.
    int videosShown() const { return static_cast<int>(std::count(adOps.begin(), adOps.end(), "show ads_rewarded")); }
    // Runs frames until the key is stored (the automatic plug-in pays 1 s
    // after the video presents); false when it never is.
    bool waitForKey(const std::string& key) {
        // 200 frames are 4 s, well over the one second until the payout. It returns in the frame
        // that finds the key, so waits that follow are measured from about the moment of the
        // payout.
        for (int frame = 0; frame < 200; ++frame) {
            if (stored(key)) return true;
            frames(1);
        }
        return stored(key);
    }
    // Sends one step of the ad's life to the rewarded unit; the tests that use it turn on manual
    // mode first. A failed assertion leaves this helper alone, not the test that called it.
    void fire(const char* what, const char* argument = "") {
        std::string error;
        ASSERT_TRUE(AdsPlugin::fireCommand(kRewardedUnit, what, argument, error)) << error;
    }
};

TEST_F(PickerUnlockTest, OfflineALockedTapShowsOnlyTheNoNetworkNotice) {
    HostState::setOnline(false);
    PopupFresh* fresh = treatment()->freshPicker();
    fresh->setVisible(true);
    journal.clear();
    tapItem(fresh, "fresh9");
    // The click comes before the network check, the tap's event after it; that is why fresh9 logs
    // nothing here but does in the next test.
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "showPopupNetWork"})) << "no event is sent offline";
    EXPECT_EQ(fresh->pendingName, "");
    EXPECT_TRUE(fresh->currentLocked);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_EQ(videosShown(), 0);
}

TEST_F(PickerUnlockTest, WithoutAVideoALockedTapShowsOnlyTheNoVideoNotice) {
    PopupFresh* fresh = treatment()->freshPicker();
    fresh->setVisible(true);
    journal.clear();
    tapItem(fresh, "fresh9");
    // A few more frames, so that a late owner call would also show up in the checks below.
    frames(5);
    ASSERT_GE(journal.size(), 2u);
    // The first two entries are checked by place because the attempt to show an ad may log further
    // events behind them.
    EXPECT_EQ(journal[0], "click");
    EXPECT_EQ(journal[1], "event PopupFresh_fresh_fresh9_click");
    EXPECT_EQ(ownerCalls(), (std::vector<std::string>{"showPopupFailAds"}));
    EXPECT_EQ(fresh->pendingName, "");
    // The refusal must leave the item as it was: still locked, nothing stored and nothing pending.
    EXPECT_TRUE(fresh->checkVideo("fresh9"));
    EXPECT_FALSE(stored("fresh9_fresh"));
    EXPECT_TRUE(fresh->isVisible());
}

TEST_F(PickerUnlockTest, APaidVideoStoresTheKeyFadesTheBadgeAndTheNextTapAppliesTheItem) {
    HostState::setAdAvailable(kRewardedUnit, true);
    TreatmentStandIn* owner = treatment();
    PopupFresh* fresh = owner->freshPicker();
    fresh->setVisible(true);
    Button* button = buttonOf(fresh, "fresh9");
    tapItem(fresh, "fresh9");
    // At this point the video has been shown but not paid. The picker remembers the name and the
    // cell's position, which is where the particle will appear.
    EXPECT_EQ(videosShown(), 1);
    EXPECT_EQ(fresh->pendingName, "fresh9");
    EXPECT_EQ(fresh->pendingPosition, button->getPosition());
    EXPECT_TRUE(fresh->checkVideo("fresh9")) << "locked until the payout";
    EXPECT_FALSE(has(ownerCalls(), "fresh fresh9"));
    EXPECT_TRUE(fresh->isVisible());

    ASSERT_TRUE(waitForKey("fresh9_fresh"));
    // The flag is already down in the frame that stored the key, so the same payout cannot be
    // handled again in a later frame.
    EXPECT_FALSE(Lib::set_un_lock) << "the owner took the flag";
    EXPECT_FALSE(fresh->checkVideo("fresh9"));
    // The open list grows at its end, while the buttons keep their order until the picker is built
    // again.
    EXPECT_EQ(fresh->openNames.back(), "fresh9");
    std::vector<ParticleSystemQuad*> particles = particlesIn(fresh);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->getPosition(), button->getPosition());

    Sprite* badge = badgeOf(fresh, "fresh9");
    ASSERT_NE(badge, nullptr);
    // Halfway through a fade of about one second, an opacity that began at 255 is near 128. The
    // wide limits of 60 and 200 allow for a few frames either way.
    seconds(0.5f);
    EXPECT_GT(badge->getOpacity(), 60);
    EXPECT_LT(badge->getOpacity(), 200);
    // Together with the wait above this makes 1.1 s, just past the end of both the fade and the
    // particle.
    seconds(0.6f);
    EXPECT_EQ(badge->getOpacity(), 0);
    EXPECT_EQ(badge->getParent(), button) << "faded, not removed";
    EXPECT_TRUE(particlesIn(fresh).empty()) << "the particle lasts 1 s";
    // The cells still follow the numbers, so fresh9 is the ninth, at index 8.
    EXPECT_EQ(fresh->buttons.at(8), button) << "the button keeps its cell until the next build";

    journal.clear();
    fresh->setVisible(true);
    tapItem(fresh, "fresh9");
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "event PopupFresh_fresh_fresh9_click", "fresh fresh9"}));
    EXPECT_EQ(videosShown(), 1);

    // Built again, the freshener stands among the open ones.
    PopupFresh* rebuilt = treatment()->freshPicker();
    // A new build puts open items first: the six free ones take indices 0 to 5 and fresh9 follows
    // at 6. Of 15 fresheners 7 are now open, which leaves the 8 badges counted below.
    EXPECT_EQ(rebuilt->buttons.at(6)->getName(), "fresh9");
    EXPECT_EQ(badgeOf(rebuilt, "fresh9"), nullptr);
    EXPECT_EQ(rebuilt->badges.size(), 8u);
}

// An item is unlocked only by its own video's payout: a video closed unpaid
// leaves nothing for the next payout, in the same picker or another one.
TEST_F(PickerUnlockTest, APayoutUnlocksOnlyTheItemOfItsOwnVideo) {
    // Manual mode, because the test has to close a video before it pays, which the automatic
    // plug-in does not do.
    HostState::setAdsManual(true);
    HostState::setAdAvailable(kRewardedUnit, true);
    TreatmentStandIn* owner = treatment();
    // Both pickers belong to one owner and so share the payout flag; this is the setting in which
    // a payout could reach the wrong one.
    PopupTeethSticker* teeth = owner->teethPicker();
    PopupFresh* fresh = owner->freshPicker();

    teeth->setVisible(true);
    tapItem(teeth, "teeth_cream");
    ASSERT_EQ(teeth->pendingName, "teeth_cream");
    fire("will-present");
    fire("dismissed");  // closed before it paid
    frames(3);
    EXPECT_TRUE(teeth->checkVideo("teeth_cream"));
    EXPECT_FALSE(stored("teeth_cream_teeth_new"));

    teeth->setVisible(false);
    fresh->setVisible(true);
    tapItem(fresh, "fresh12");
    ASSERT_EQ(fresh->pendingName, "fresh12");
    fire("will-present");
    // The reward comes between presentation and dismissal. Leaving out this one step is what makes
    // the video above an unpaid one.
    fire("reward", "1");
    fire("dismissed");
    frames(2);
    EXPECT_TRUE(stored("fresh12_fresh"));
    EXPECT_FALSE(stored("teeth_cream_teeth_new"));
    EXPECT_TRUE(teeth->checkVideo("teeth_cream"));
    EXPECT_EQ(teeth->pendingName, "") << "the unpaid item waits no more";
    EXPECT_EQ(particlesIn(fresh).size(), 1u);
    EXPECT_TRUE(particlesIn(teeth).empty());

    // Asked again in the same picker, then left unpaid: a payout that
    // arrives without a new video unlocks nothing.
    fresh->setVisible(true);
    tapItem(fresh, "fresh13");
    fire("will-present");
    fire("dismissed");
    // Lets the particle of fresh12 run out. Otherwise the later check that the fresh picker holds
    // no particle would find the old one.
    seconds(1.1f);
    // Sizes are taken before the next payout, so that exactly one name is expected in the teeth
    // picker and none in the other.
    const size_t openTeeth = teeth->openNames.size(), openFresh = fresh->openNames.size();
    teeth->setVisible(true);
    tapItem(teeth, "teeth_cream");
    fire("will-present");
    fire("reward", "1");
    fire("dismissed");
    frames(2);
    EXPECT_FALSE(Lib::set_un_lock);
    EXPECT_TRUE(stored("teeth_cream_teeth_new"));
    EXPECT_FALSE(stored("fresh13_fresh"));
    EXPECT_TRUE(fresh->checkVideo("fresh13"));
    EXPECT_EQ(teeth->openNames.size(), openTeeth + 1);
    EXPECT_EQ(fresh->openNames.size(), openFresh);
    EXPECT_TRUE(particlesIn(fresh).empty());

    // A second payout finds nothing pending: nothing changes.
    seconds(1.1f);
    // Raises the flag by hand, as a payout would, while no item waits. The owner must still take
    // it down, or it would be left for the next item asked for.
    Lib::set_un_lock = true;
    frames(1);
    EXPECT_FALSE(Lib::set_un_lock);
    EXPECT_TRUE(particlesIn(teeth).empty());
    EXPECT_EQ(teeth->openNames.size(), openTeeth + 1);
}

TEST_F(PickerUnlockTest, InTheStudioAPencilShownButUnpaidStaysLockedAfterAnAccessoryPayout) {
    HostState::setAdsManual(true);
    HostState::setAdAvailable(kRewardedUnit, true);
    SnapshotStandIn* owner = studio();
    PopupPencil* pencil = owner->pencilPicker();
    PopupItemForChar* item = owner->itemPicker();
    PopupStickerPaint* stickers = owner->stickerPicker();

    // A locked colour whose video is shown paints at once.
    pencil->setVisible(true);
    journal.clear();
    tapItem(pencil, "pencil7");
    // Colours of the pencil differ from the other locked items here: the colour is handed over as
    // soon as the video is shown, before any payout. The lock itself stays, as the next checks
    // show.
    EXPECT_EQ(ownerCalls(), (std::vector<std::string>{"pencil 0 255 206"}));
    EXPECT_FALSE(pencil->isVisible()) << "the studio's pencil closed it";
    EXPECT_TRUE(pencil->checkVideo("pencil7"));
    fire("will-present");
    fire("dismissed");
    frames(2);
    EXPECT_FALSE(stored("pencil7_pencil"));

    item->setVisible(true);
    tapItem(item, "item10");
    ASSERT_EQ(item->pendingName, "item10");
    fire("will-present");
    fire("reward", "1");
    fire("dismissed");
    frames(1);
    // The later payout belongs to item10. The pencil was asked for first and left unpaid, and it
    // must not be opened along with it.
    EXPECT_FALSE(stored("pencil7_pencil"));
    EXPECT_TRUE(stored("item10_item_char"));
    // Hidden at once, where the fresh picker fades its badge and leaves it visible at opacity 0.
    EXPECT_FALSE(badgeOf(item, "item10")->isVisible()) << "an accessory badge goes at once";
    EXPECT_TRUE(badgeOf(pencil, "pencil7")->isVisible());
    EXPECT_TRUE(particlesIn(pencil).empty());
    EXPECT_EQ(particlesIn(item).size(), 1u);
    EXPECT_TRUE(pencil->checkVideo("pencil7"));

    // The sticker picker never asked: nothing happens to it.
    EXPECT_TRUE(particlesIn(stickers).empty());
    // All 99 stickers but the six free ones keep their badge: 99 - 6 = 93.
    EXPECT_EQ(stickers->badges.size(), 93u);
    // A picker with nothing pending has an empty name; taking the payout anyway would have put
    // that empty name among the open ones.
    EXPECT_EQ(std::count(stickers->openNames.begin(), stickers->openNames.end(), ""), 0);

    // Colour 7 is still locked when the studio is built again.
    PopupPencil* rebuilt = studio()->pencilPicker();
    EXPECT_TRUE(rebuilt->checkVideo("pencil7"));
}

TEST_F(PickerUnlockTest, ALockedPatternOrPaintColourIsOnlyAskedForAndTheListStaysOpen) {
    HostState::setAdAvailable(kRewardedUnit, true);
    struct Case {
        const char* kind;
        const char* item;
        const char* event;
        const char* key;
        const char* applied;  // what the next tap after the payout hands over
    };
    const Case cases[] = {
        {"pencil", "cow", "event PopupColorBottle_pencil_partern_cow_click", "cow_pencil",
         "pencilParttern 255 255 255 cow"},
        {"colour", "bottle1", "event PopupColorBottle_color_bottle1_click", "bottle1_colorbottle",
         "bottle 255 252 176"},
        {"colour", "candy", "event PopupColorBottle_partern_candy_click", "candy_colorbottle", "bottleParttern candy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        clearStage();  // one owner on stage takes the flag
        // Emptied before the picker is made, so the item starts locked whatever the case before it
        // stored.
        freshStore();
        OwnedPicker made = makeOwnerOf(c.kind, [this](const std::string& e) { note(e); });
        stage(made.owner);
        ItemPickerPopup* picker = made.picker;
        picker->setVisible(true);
        journal.clear();
        tapItem(picker, c.item);
        EXPECT_TRUE(ownerCalls().empty());
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(journal[0], c.event);
        EXPECT_EQ(journal[1], "click");
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->pendingName, c.item);
        // Compared with the button's present position, as the particle and the cell have to
        // coincide.
        EXPECT_EQ(picker->pendingPosition, buttonOf(picker, c.item)->getPosition());
        ASSERT_TRUE(waitForKey(c.key));
        // The payout opens the item but does not choose it. The user has to tap again, which the
        // last step of this loop does.
        EXPECT_TRUE(ownerCalls().empty()) << "the payout applies nothing";

        journal.clear();
        tapItem(picker, c.item);
        EXPECT_EQ(ownerCalls(), (std::vector<std::string>{c.applied}));
    }
}

TEST_F(PickerUnlockTest, ClearingANameWithoutABadgeDoesNothing) {
    PopupFresh* fresh = treatment()->freshPicker();
    // Three kinds of name without a badge here: an empty one, an item that is open from the start,
    // and an item of another picker.
    for (const char* name : {"", "fresh2", "glue9"}) {
        fresh->clearVideo(name);
        EXPECT_FALSE(stored(std::string(name) + "_fresh")) << name;
    }
    EXPECT_TRUE(particlesIn(fresh).empty());
    // No badge may have begun to fade either, which a running action would reveal.
    for (Sprite* badge : fresh->badges) EXPECT_EQ(badge->getNumberOfRunningActions(), 0);
}

TEST_F(PickerUnlockTest, EveryPickerWritesTheKeyThatItsNextBuildReads) {
    struct Case {
        const char* kind;
        const char* item;
        const char* key;
    };
    // One locked item for each kind, and for colour both a pattern and a bottle, as those two are
    // named differently but share a suffix. The keys are written out in full, so changing a suffix
    // fails here instead of quietly locking items that users had opened.
    const Case cases[] = {
        {"teeth", "teeth_chestnut", "teeth_chestnut_teeth_new"}, {"fresh", "fresh15", "fresh15_fresh"},
        {"glue", "glue15", "glue15_glue_bandteeth"},             {"colour", "candy", "candy_colorbottle"},
        {"colour", "bottle1", "bottle1_colorbottle"},             {"sticker", "sticker48", "sticker48_sticker_teeth"},
        {"pencil", "sun", "sun_pencil"},                          {"stickerpaint", "sticker99", "sticker99_sticker_paint"},
        {"item", "item21", "item21_item_char"},
    };
    // The picker is staged but not shown; these cases need no tap, because the payout is set up by
    // hand.
    auto pickerOf = [this](const std::string& kind) {
        OwnedPicker made = makeOwnerOf(kind, [this](const std::string& e) { note(e); });
        stage(made.owner);
        return made.picker;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        clearStage();  // one owner on stage takes the flag
        freshStore();
        ItemPickerPopup* picker = pickerOf(c.kind);
        ASSERT_TRUE(picker->checkVideo(c.item));
        // Name, ticket and flag together make the state that a paid video leaves behind. Setting
        // them directly tests the key without running an ad, and one frame is then enough for the
        // owner to pass the payout on.
        picker->pendingName = c.item;
        picker->pendingTicket = VideoTicket::take();
        Lib::set_un_lock = true;
        frames(1);
        EXPECT_TRUE(stored(c.key));
        EXPECT_FALSE(picker->checkVideo(c.item));
        // Takes the old picker away but keeps the store, so the one built next can know of the
        // unlock only through the key.
        clearStage();
        ItemPickerPopup* rebuilt = pickerOf(c.kind);
        EXPECT_FALSE(rebuilt->checkVideo(c.item));
        // Index 6 is the first place after the six free items, which is where a build puts the one
        // item that was unlocked, whatever its number: sticker99 moves there from the far end of
        // the list.
        EXPECT_EQ(rebuilt->buttons.at(6)->getName(), c.item);
        EXPECT_EQ(badgeOf(rebuilt, c.item), nullptr);
    }
}
