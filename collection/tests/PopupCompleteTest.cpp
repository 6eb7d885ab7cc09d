#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "RewardTestSupport.h"
#include "collection/PopupComplete.h"
#include "core/events/EventDispatcher.h"
#include "label/Label.h"
#include "particles/ParticleSystemQuad.h"
#include "spine/SkeletonAnimation.h"
#include "ui/Button.h"

using namespace engine;

class PopupCompleteTest : public RewardTest {
protected:
    // The popup becomes a child of the game, which is how the tests below can see its button calls
    // arrive in the game's replay and sound counters.
    PopupComplete* winIn(OwnerGame* game) {
        PopupComplete* popup = PopupComplete::create();
        game->addChild(popup, MiniGameScene::kPopupZ);
        return popup;
    }

    // The character owns these stickers, numbered from 1.
    static void own(const std::string& name, const std::vector<std::vector<std::string>>& pools) {
        // Numbering runs on from one pool to the next, and the total is written last. With no
        // pools just the count is written, as 0. Names left from an earlier call with higher
        // numbers stay in the store, but the new count leaves them out.
        int count = 0;
        for (const auto& pool : pools)
            for (const std::string& sticker : pool)
                store()->setStringForKey(name + "_" + std::to_string(++count), sticker);
        store()->setIntegerForKey(name + "_NUMBER_STICKER", count);
    }

    static int stickerCount(const std::string& name) { return store()->getIntegerForKey(name + "_NUMBER_STICKER", 0); }

    static std::vector<std::string> joined(const std::vector<std::vector<std::string>>& pools) {
        std::vector<std::string> all;
        for (const auto& pool : pools) all.insert(all.end(), pool.begin(), pool.end());
        return all;
    }
};

// The expected draws are taken from the same seed beforehand, so the test passes only if each call
// uses exactly one Random::range(0, 9). A redraw when the stamp is already owned would shift the
// sequence and fail at the next draw.
TEST_F(PopupCompleteTest, StampDrawIsUniformOverTheListOwnedOrNotWithoutASecondTry) {
    Lib::index_of_char = 4;  // DINAH
    PopupComplete* popup = winIn(startOwner());
    const std::vector<std::string>& stamps = LIST_STAMP_DINAH;
    Random::seed(11);
    std::vector<int> expected;
    for (int i = 0; i < 60; ++i) expected.push_back(Random::range(0, 9));
    // Seeding again rewinds the generator to the start of the sequence recorded above.
    Random::seed(11);
    std::vector<bool> seen(10, false);
    for (int i = 0; i < 60; ++i) {
        const std::string& item = stamps[static_cast<size_t>(expected[static_cast<size_t>(i)])];
        const bool ownedBefore = seen[static_cast<size_t>(expected[static_cast<size_t>(i)])];
        // A new stamp costs one store write and a repeated one costs none, so the counter is read
        // before each draw.
        const int writes = storeWrites();
        popup->setStampForChar();
        ASSERT_EQ(Lib::string_key_stamp, item) << "draw " << i;
        EXPECT_EQ(Lib::check_done_stamp, ownedBefore) << "draw " << i;
        EXPECT_EQ(storeWrites(), writes + (ownedBefore ? 0 : 1)) << "draw " << i;
        EXPECT_TRUE(store()->getBoolForKey("DINAH_" + item, false));
        seen[static_cast<size_t>(expected[static_cast<size_t>(i)])] = true;
    }
    EXPECT_EQ(popup->getStampList(), stamps);
    // Sixty draws with this seed reach all ten stamps, so the loop has met both new and repeated
    // ones.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 10);
}

// A character draws first from its own group's pool, then, when that is used up, from the other
// pools. Each row gives what is owned, where the sticker must come from, whether it is saved, and
// the size of the combined list, which stays 0 when a single pool is used.
TEST_F(PopupCompleteTest, StickerDrawByGroupAndWhatTheCharacterOwns) {
    struct Case {
        const char* what;
        int index_of_char;
        std::vector<std::vector<std::string>> owned;
        std::vector<std::vector<std::string>> drawn_from;
        bool written;
        size_t combined;
    };
    // The sizes fit together: boy and girl pools make 30, all four make 52, so princess and santa
    // make 22. The boy with three pools draws from those 22, but the santa part is already owned,
    // so a princess sticker must come out. When nothing is left to win, the draw goes over all 52
    // and the result is shown without being saved.
    const std::vector<Case> cases = {
        {"a boy's first sticker", 0, {}, {LIST_STICKER_BOY}, true, 0},
        {"a girl's first sticker", 1, {}, {LIST_STICKER_GIRL}, true, 0},
        {"SANTA's first sticker", 11, {}, {LIST_STICKER_SANTA}, true, 0},
        {"a boy with every boy sticker", 3, {LIST_STICKER_BOY}, {LIST_STICKER_GIRL}, true, 0},
        {"a girl with every girl sticker", 2, {LIST_STICKER_GIRL}, {LIST_STICKER_BOY}, true, 0},
        {"PRINCESS with every princess sticker", 10, {LIST_STICKER_PRINCESS},
         {LIST_STICKER_BOY, LIST_STICKER_GIRL}, true, 30},
        {"a boy with three pools", 8, {LIST_STICKER_BOY, LIST_STICKER_GIRL, LIST_STICKER_SANTA},
         {LIST_STICKER_PRINCESS}, true, 22},
        {"a boy with all four pools", 5,
         {LIST_STICKER_BOY, LIST_STICKER_GIRL, LIST_STICKER_PRINCESS, LIST_STICKER_SANTA},
         {LIST_STICKER_BOY, LIST_STICKER_GIRL, LIST_STICKER_PRINCESS, LIST_STICKER_SANTA}, false, 52},
        {"PRINCESS with no santa sticker", 10, {LIST_STICKER_PRINCESS, LIST_STICKER_BOY, LIST_STICKER_GIRL},
         {LIST_STICKER_BOY, LIST_STICKER_GIRL, LIST_STICKER_PRINCESS, LIST_STICKER_SANTA}, false, 52},
        // Stored entries that read empty match nothing.
        {"a boy whose owned entries read empty", 9, {{"", ""}}, {LIST_STICKER_GIRL}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lib::index_of_char = c.index_of_char;
        const std::string name = LIST_CHARACTER[static_cast<size_t>(c.index_of_char)];
        // PRINCESS appears in two rows. Names are rewritten from 1 and the second row owns more,
        // so the sticker won in the first row is overwritten and cannot affect the later one.
        own(name, c.owned);
        const std::vector<std::string> owned = joined(c.owned);
        // The count is read before the draw because a new sticker goes into the next place, count
        // + 1, and raises the count by one.
        const int count = stickerCount(name);
        PopupComplete* popup = winIn(startOwner());
        popup->setStickerForChar();
        const std::string sticker = Lib::string_for_sticker_of_char;
        EXPECT_TRUE(Lib::checkStringInArray(joined(c.drawn_from), sticker)) << sticker;
        EXPECT_EQ(popup->getCombinedList().size(), c.combined);
        if (c.written) {
            EXPECT_FALSE(Lib::checkStringInArray(owned, sticker)) << sticker;
            EXPECT_EQ(stickerCount(name), count + 1);
            EXPECT_EQ(store()->getStringForKey(name + "_" + std::to_string(count + 1), ""), sticker);
        } else {
            // The place after the last is still unwritten, which the default value returned by the
            // store proves. An unchanged count alone would not show that.
            EXPECT_FALSE(popup->isNewSticker());
            EXPECT_EQ(stickerCount(name), count);
            EXPECT_EQ(store()->getStringForKey(name + "_" + std::to_string(count + 1), "<none>"), "<none>");
        }
    }
}

TEST_F(PopupCompleteTest, DrawsRepeatUnderTheSameSeed) {
    Lib::index_of_char = 7;  // IRIS, a girl owning half her pool
    // Half the pool is owned so that the sticker draw has stickers to avoid as well as stickers to
    // win.
    own("IRIS", {std::vector<std::string>(LIST_STICKER_GIRL.begin(), LIST_STICKER_GIRL.begin() + 12)});
    PopupComplete* popup = winIn(startOwner());
    Random::seed(3);
    popup->setStampForChar();
    popup->setStickerForChar();
    const std::string stamp = Lib::string_key_stamp;
    const std::string sticker = Lib::string_for_sticker_of_char;
    // The first round saved a 13th sticker and a stamp. Setting the count back to 12 and the stamp
    // to false gives the second round the same starting state; otherwise the same seed could lead
    // to a different result.
    own("IRIS", {std::vector<std::string>(LIST_STICKER_GIRL.begin(), LIST_STICKER_GIRL.begin() + 12)});
    store()->setBoolForKey("IRIS_" + stamp, false);
    PopupComplete* again = winIn(startOwner());
    Random::seed(3);
    // The stamp comes before the sticker in both rounds, because the two draws take their numbers
    // from one shared generator.
    again->setStampForChar();
    again->setStickerForChar();
    EXPECT_EQ(Lib::string_key_stamp, stamp);
    EXPECT_EQ(Lib::string_for_sticker_of_char, sticker);
    EXPECT_FALSE(Lib::check_done_stamp);
}

// On this road one tap draws both rewards, saves them and plays the gift sound. canAct turns false
// at once, so a second tap cannot hand out another sticker.
TEST_F(PopupCompleteTest, BackOnTheCharacterRoadDrawsOnceAndOpensTheCongratulation) {
    Lib::index_of_char = 6;  // FOXY
    Lib::check_stamp_special = true;
    OwnerGame* game = startOwner();
    PopupComplete* popup = winIn(game);
    popup->doneGame();
    EXPECT_FALSE(popup->canAct());
    EXPECT_FALSE(Lib::check_stamp_special);
    EXPECT_TRUE(store()->getBoolForKey("FOXY_" + Lib::string_key_stamp, false));
    EXPECT_EQ(stickerCount("FOXY"), 1);
    EXPECT_EQ(store()->getStringForKey("FOXY_1", ""), Lib::string_for_sticker_of_char);
    EXPECT_EQ(count("audio", "sounds/gift.mp3"), 1);
    // A second tap clicks and logs, and draws nothing.
    popup->doneGame();
    EXPECT_EQ(stickerCount("FOXY"), 1);
    EXPECT_EQ(count("audio", "sounds/gift.mp3"), 1);
    EXPECT_EQ(count("analytics", "PopupComplete_done_game_click"), 2);
    EXPECT_EQ(count("audio", "sounds/click.mp3"), 2);
    // The owner's sound is left alone here, in contrast to the unlock road below, where leaving
    // the game switches it off once.
    EXPECT_EQ(game->sound_off, 0);
}

TEST_F(PopupCompleteTest, BackOnTheUnlockRoadPopsToTheTreatmentWithoutRewards) {
    Lib::id_scene = SceneId::TreatmentTeeth;
    Lib::is_playing_game = false;
    Lib::index_game = 1;  // the claw game: its button pictures go as well
    Node* treatment = Node::create();
    // The treatment scene has to be shown before the game starts, since the popup goes back to
    // whatever scene lies underneath.
    show(treatment);
    OwnerGame* game = startOwner(true);
    PopupComplete* popup = winIn(game);
    EXPECT_FALSE(popup->getReplayButton()->isVisible());
    EXPECT_FALSE(popup->getClawBackPicture()->isVisible());
    EXPECT_FALSE(popup->getClawReplayPicture()->isVisible());
    // With the replay button hidden, the back button moves to the middle, 375 being half the 750
    // wide design.
    EXPECT_EQ(popup->getBackButton()->getPositionX(), 375);
    const int writes = storeWrites();
    popup->doneGame();
    EXPECT_EQ(game->sound_off, 1);
    // The change of scene takes effect with the next frame, so the running scene is not checked
    // before it.
    runFrames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), treatment->getParent());
    EXPECT_EQ(Lib::index_game, 0);
    EXPECT_FALSE(Lib::is_playing_game);
    EXPECT_TRUE(Lib::check_enable_sound_bg);
    // Equal write counts show that no stamp or sticker was saved on the way out.
    EXPECT_EQ(storeWrites(), writes);
    EXPECT_TRUE(Lib::string_key_stamp.empty());
    EXPECT_EQ(count("audio", "sounds/gift.mp3"), 0);
}

TEST_F(PopupCompleteTest, ReplayAsksForTheInterstitialAndRestartsAtOnceOnce) {
    OwnerGame* game = startOwner();
    PopupComplete* popup = winIn(game);
    // With no ad to show the request answers at once, inside the call.
    int interstitials = 0;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The listener counts requests through a reference to a local variable, so it must be removed
    // before the test ends, as happens below.
    dispatcher->addCustomEventListener("admobInterstialEvent", [&interstitials](EventCustom*) { ++interstitials; });
    popup->replayGame();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(game->replays, 1);
    EXPECT_FALSE(popup->canAct());
    popup->replayGame();
    // After a replay the popup no longer acts, so this tap must not draw a reward either. The
    // sticker count of 0 at the end checks that.
    popup->doneGame();
    dispatcher->removeCustomEventListeners("admobInterstialEvent");
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(game->replays, 1);
    EXPECT_EQ(stickerCount("HENRY"), 0);
}

TEST_F(PopupCompleteTest, TitleScoresAndTheSparkleAfterTheFirstAnimation) {
    EXPECT_EQ(PopupComplete::titlePicture("it"), "images/completed_title/it_pt_es.png");
    EXPECT_EQ(PopupComplete::titlePicture("pt"), "images/completed_title/it_pt_es.png");
    EXPECT_EQ(PopupComplete::titlePicture("es"), "images/completed_title/it_pt_es.png");
    EXPECT_EQ(PopupComplete::titlePicture("fr"), "images/completed_title/fr.png");

    Lib::string_language = "es";
    Lib::index_game = 1;
    Lib::string_score_current = "12";
    // The best score is read from the game's own key, while the current one is passed as text in
    // Lib. Both labels add the same /20.
    store()->setIntegerForKey("CATCHVIRUSGAME", 15);
    PopupComplete* popup = winIn(startOwner());
    EXPECT_EQ(popup->getTitle()->getResourceName(), "images/completed_title/it_pt_es.png");
    EXPECT_EQ(popup->getScoreLabel()->getString(), "12/20");
    EXPECT_EQ(popup->getBestScoreLabel()->getString(), "15/20");
    EXPECT_TRUE(popup->getReplayButton()->isVisible());
    // When replay is offered, the two buttons share the row and the back button lines up under the
    // left score panel instead of taking the middle.
    EXPECT_EQ(popup->getBackButton()->getPositionX(), popup->getLeftScorePanel()->getPositionX());
    EXPECT_EQ(count("audio", "sounds/win_game.mp3"), 1);

    // The children are searched anew at each call, because the particle is added during the
    // animation and does not exist when the popup opens.
    auto sparkle = [popup]() -> ParticleSystemQuad* {
        for (Node* child : popup->getChildren())
            if (auto* particle = dynamic_cast<ParticleSystemQuad*>(child)) return particle;
        return nullptr;
    };
    // The two runs stop 0.1 s before and 0.1 s after the end of the first animation, so the
    // sparkle can be neither early nor much too late.
    runSeconds(kWinBeginSeconds - 0.1f);
    EXPECT_EQ(sparkle(), nullptr);
    runSeconds(0.2f);
    ASSERT_NE(sparkle(), nullptr);
    EXPECT_EQ(sparkle()->getLocalZOrder(), PopupComplete::kParticleZ);
    EXPECT_EQ(sparkle()->getGlobalZOrder(), PopupComplete::kClawParticleGlobalZ);
    EXPECT_EQ(sparkle()->getPosition(), popup->getWinAnimation()->getPosition());

    // Memory game: no score panels or numbers.
    Lib::index_game = 2;
    PopupComplete* memory = winIn(startOwner());
    EXPECT_FALSE(memory->getLeftScorePanel()->isVisible());
    EXPECT_FALSE(memory->getScoreLabel()->isVisible());
    EXPECT_EQ(memory->getClawBackPicture(), nullptr);
}

TEST_F(PopupCompleteTest, AStoredCountBeyondEveryStickerReadsAsAllOfThem) {
    store()->setIntegerForKey("HENRY_NUMBER_STICKER", std::numeric_limits<int>::max());
    // The stored count is cut to 52, the number of stickers, so this last place is within reach.
    // KEPT is no sticker and does not count as owned; the new sticker replaces it and the count
    // ends at 52 instead of passing the limit.
    store()->setStringForKey("HENRY_52", "KEPT");
    PopupComplete* popup = winIn(startOwner());
    popup->setStickerForChar();  // reads 52 places, none of them a real sticker, and draws one
    EXPECT_EQ(stickerCount("HENRY"), 52);
    EXPECT_TRUE(Lib::checkStringInArray(LIST_STICKER_BOY, store()->getStringForKey("HENRY_52", "")));
}

TEST_F(PopupCompleteTest, ACountBelowOneStartsOverAndNoCharacterGetsNothing) {
    // A negative count is treated as none, so the sticker goes to place 1 and the count becomes 1,
    // where adding to -3 would have given -2.
    store()->setIntegerForKey("HENRY_NUMBER_STICKER", -3);
    PopupComplete* popup = winIn(startOwner());
    popup->setStickerForChar();
    EXPECT_EQ(stickerCount("HENRY"), 1);
    EXPECT_TRUE(Lib::checkStringInArray(LIST_STICKER_BOY, store()->getStringForKey("HENRY_1", "")));

    // The characters run from 0 to 11, so 12 is the first index with no one behind it. Both draws
    // must return before touching the store or Lib.
    Lib::index_of_char = 12;
    const int writes = storeWrites();
    // The strings are emptied first; a value left by the earlier draw would hide whether these
    // calls wrote anything.
    Lib::string_key_stamp.clear();
    Lib::string_for_sticker_of_char.clear();
    popup->setStampForChar();
    popup->setStickerForChar();
    EXPECT_EQ(storeWrites(), writes);
    EXPECT_TRUE(Lib::string_key_stamp.empty());
    EXPECT_TRUE(Lib::string_for_sticker_of_char.empty());
}
