/*
 * Drives the memory card plane, its cards, the countdown and the encrypted card sheet without the
 * surrounding scene. Each test deals a small grid, taps cards, and moves time forward in steps
 * that stop just before and just after an expected moment, so both sides of a delay are checked.
 * What the plane and counter announce is read from the fixture's events list, and sounds from its
 * recorded trace. Time must be run between taps and checks, because flips, lifts and fades finish
 * only as the clock advances.
 */
#include <algorithm>
#include <map>

#include "MemoryTestSupport.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListenerTouchOneByOne.h"
#include "label/Label.h"

using namespace engine;

namespace {

// Writes one entry per cell, with "-" for a cell without a card, so comparing two lists compares
// the positions and the hole as well as the faces.
std::vector<std::string> idsOf(const CardsPlane* plane) {
    std::vector<std::string> ids;
    for (const Card* card : plane->getCards()) ids.push_back(card ? card->getId() : "-");
    return ids;
}

}  // namespace

TEST_F(MemoryTest, DealRepeatsUnderTheSameSeedWithEveryFaceTwiceAndTheCentreOfAnOddGridEmpty) {
    // The seed is set again before the second deal because the first one has already drawn from
    // the generator.
    Random::seed(5);
    const std::vector<std::string> first = idsOf(dealPlane(3, 4, false));
    Random::seed(5);
    CardsPlane* plane = dealPlane(3, 4, false);
    EXPECT_EQ(idsOf(plane), first);
    ASSERT_EQ(first.size(), 12u);
    std::map<std::string, int> copies;
    for (const std::string& id : first) ++copies[id];
    for (const auto& entry : copies) EXPECT_EQ(entry.second, 2) << entry.first;
    std::vector<int> tags;
    // Dereferences each card unchecked, which holds because 12 cells is an even number and no cell
    // stays empty.
    for (const Card* card : plane->getCards()) tags.push_back(card->getTag());
    std::sort(tags.begin(), tags.end());
    // Twelve cards whose lowest tag is 11 and highest is 22 fit one tag per card, since 11 + 12 -
    // 1 = 22.
    EXPECT_EQ(tags.front(), 11);
    EXPECT_EQ(tags.back(), 22);

    CardsPlane* odd = dealPlane(3, 3, false);
    ASSERT_EQ(odd->getCards().size(), 9u);
    // Index 4 is the middle of the nine cells, with four before it and four after; the count below
    // shows it is the only hole.
    EXPECT_EQ(odd->getCards()[4], nullptr);
    EXPECT_EQ(std::count(odd->getCards().begin(), odd->getCards().end(), nullptr), 1);
}

TEST_F(MemoryTest, DealLandsTheCardsFaceUpAndCompletesAfterItsTotalWait) {
    MemoryCardSheet::load();
    CardsPlane* plane = CardsPlane::create();
    onStage(plane);
    plane->dealCards(3, 3);
    // 9 cells, the empty one included: 9 * 0.075 + 0.5 = 1.175 s.
    runSeconds(1.14f);
    EXPECT_FALSE(plane->getDealCardComplete());
    // Brings the total to 1.20 s, just past the 1.175 s wait, where the check before it stood at
    // 1.14 s.
    runSeconds(0.06f);
    EXPECT_TRUE(plane->getDealCardComplete());
    for (const Card* card : plane->getCards())
        if (card) {
            EXPECT_EQ(card->getFaceSprite()->getOpacity(), 255);
            EXPECT_FLOAT_EQ(card->getDepth(), 0);
        }
}

// Each row makes a different limit the smallest. For 3 x 2 on 750 x 600 the height gives 360 / 2 -
// 10 = 170, and 170 / 1.13 = 150.4 is cut to 150, below the 226 that three columns allow at that
// width.
TEST_F(MemoryTest, CardWidthIsTheSmallestOfTheWidthTheHeightAndTheCap) {
    struct Case {
        int columns, rows;
        float width, height;
        int expected;
    } cases[] = {
        {2, 2, 750, 1334, 250},   // the cap at a visible width of 750
        {3, 4, 750, 1334, 226},   // the width: floor(710 / 3 - 10)
        {3, 4, 1500, 2668, 400},  // the cap grows with Vw / 750 * 200
        {3, 2, 750, 600, 150},    // the height: floor(360 / 2 - 10) / 1.13
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardsPlane::cardWidthFor(c.columns, c.rows, c.width, c.height, 10, 90, 1.13f), c.expected)
            << c.columns << "x" << c.rows << " on " << c.width << "x" << c.height;
}

TEST_F(MemoryTest, TouchesCountOnlyOnceConcealedOncePerCardAndTwoPerTry) {
    CardsPlane* plane = dealPlane(3, 2, false);
    // Passing false asks for two cards with different faces, so the try cannot end as a match.
    const auto pair = pairOf(plane, false);
    tapCard(pair.first);
    EXPECT_TRUE(plane->getRevealedCards().empty());

    plane->concealAllCards();
    // Outlasts the 0.6 s turn, as the cards accept touches only once they are concealed.
    runSeconds(0.7f);
    tapCard(pair.first);
    // The second tap on the same card must not fill the second place of the try, or one card could
    // be paired with itself.
    tapCard(pair.first);
    ASSERT_EQ(plane->getRevealedCards().size(), 1u);
    tapCard(pair.second);
    Card* third = nullptr;
    for (Card* card : plane->getCards())
        if (card != pair.first && card != pair.second) third = card;
    // Two cards are already revealed, so this tap is refused; the third card also stays touchable
    // for a later try.
    tapCard(third);
    EXPECT_EQ(plane->getRevealedCards().size(), 2u);
    EXPECT_TRUE(third->isTouchEnabled());
}

// A card keeps the touch it takes from whatever lies below the plane.
TEST_F(MemoryTest, ACardSwallowsTheTouchItTakes) {
    CardsPlane* plane = dealPlane(3, 2, true);
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    // Priority 1 places the listener behind the cards, so it hears a touch only if no card has
    // swallowed it.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    tapCard(plane->getCards().front());
    // Shows that the tap really reached a card; otherwise a count of 0 below would prove nothing.
    EXPECT_EQ(plane->getRevealedCards().size(), 1u);
    EXPECT_EQ(below, 0);
    tapAt(Vec2(20, 20));  // off the plane
    // The control case: the listener is live and does count a touch that no card takes.
    EXPECT_EQ(below, 1);
    // The listener is bound to no node and its lambda refers to the local counter, so it must be
    // gone before the test returns.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(MemoryTest, MatchedPairsLiftAndReportTheirCountAndTheLastPairCompletesWithoutLifting) {
    CardsPlane* plane = dealPlane(3, 2, true);
    for (int pairIndex = 1; pairIndex <= 3; ++pairIndex) {
        // Asked anew in each round, since matched cards no longer qualify and the next pair has to
        // be found among the rest.
        const auto pair = pairOf(plane, true);
        ASSERT_NE(pair.first, nullptr);
        tapCard(pair.first);
        tapCard(pair.second);
        // The second card shows its face 0.6 s after the tap: two flips of 0.3 s.
        runSeconds(0.5f);
        // Only the earlier rounds have reported so far: the match is judged when the second card
        // shows its face, not at the tap.
        EXPECT_EQ(events.size(), static_cast<size_t>(pairIndex - 1));
        runSeconds(0.12f);
        if (pairIndex < 3) {
            // A matched card takes the plane's base tag, which marks it as found. The last pair
            // skips this together with the lift, so a loop that waits for that tag needs another
            // way to end.
            EXPECT_EQ(pair.first->getTag(), plane->getTagBase());
            EXPECT_EQ(pair.second->getTag(), plane->getTagBase());
            runSeconds(0.3f);
            EXPECT_GT(pair.first->getDepth(), 0);
            // Drawn above the other cards.
            EXPECT_EQ(plane->getPlaneNode()->getChildren().back(), pair.second);
        } else {
            EXPECT_NE(pair.first->getTag(), plane->getTagBase());
            EXPECT_FLOAT_EQ(pair.first->getDepth(), 0);
        }
        // Lets the lift finish before the next pair is tapped, so its depth and drawing order do
        // not run into the next round.
        runSeconds(1.5f);
    }
    // The number reported is cards, not pairs, hence 2, 4, 6. The last pair reports its match
    // first and the completion after it.
    EXPECT_EQ(events, (std::vector<std::string>{"matching 2.000000", "matching 4.000000", "matching 6.000000",
                                                "playComplete"}));
    EXPECT_EQ(count("audio", "sounds/memory/correct.mp3"), 3);
    EXPECT_FLOAT_EQ(plane->getMatchedCount(), 6);
}

TEST_F(MemoryTest, AWrongPairTurnsBackWithoutItsIconsAndTakesTouchesAgain) {
    CardsPlane* plane = dealPlane(2, 2, true);
    const auto pair = pairOf(plane, false);
    tapCard(pair.first);
    tapCard(pair.second);
    runSeconds(0.62f);
    EXPECT_EQ(count("audio", "sounds/memory/wrong.mp3"), 1);
    EXPECT_TRUE(events.empty());
    // The icons go as soon as the pair is judged wrong, before the cards begin to turn back.
    EXPECT_EQ(pair.first->getBackIcon(), nullptr);
    EXPECT_EQ(pair.second->getBackIcon(), nullptr);
    EXPECT_FALSE(pair.first->isTouchEnabled());
    // The turn back starts ANIM_TIME later and lasts 0.6 s.
    runSeconds(CardsPlane::ANIM_TIME + 0.5f);
    // Now ANIM_TIME + 1.12 s after the taps, while the turn ends at ANIM_TIME + 1.2 s. Both cards
    // stay in the revealed list until then, which keeps a new try from starting in mid-turn.
    EXPECT_EQ(plane->getRevealedCards().size(), 2u);
    runSeconds(0.15f);
    EXPECT_TRUE(plane->getRevealedCards().empty());
    EXPECT_TRUE(pair.first->isTouchEnabled());
    EXPECT_TRUE(pair.second->isTouchEnabled());
    EXPECT_TRUE(pair.second->getBackSprite()->isVisible());
    EXPECT_FALSE(pair.second->getFaceSprite()->isVisible());
}

TEST_F(MemoryTest, HintPointsAtThePartnerOfTheRevealedCardAndNeverAfterAPair) {
    CardsPlane* plane = dealPlane(3, 2, true);
    // With nothing revealed, the hint is a pair that begins at the first card of the plane.
    const std::vector<Card*> idle = plane->getHelpCard();
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_EQ(idle[0]->getId(), idle[1]->getId());
    EXPECT_EQ(idle[0], plane->getCards().front());

    const auto pair = pairOf(plane, true);
    // Taps the second card of the pair, so the expected order follows the revealed card and not
    // the order on the plane.
    tapCard(pair.second);
    const std::vector<Card*> withOne = plane->getHelpCard();
    ASSERT_EQ(withOne.size(), 2u);
    EXPECT_EQ(withOne[0], pair.second);
    EXPECT_EQ(withOne[1], pair.first);

    tapCard(pair.first);
    // Gives the found pair time to lift and settle, so any depth seen after showHelp could come
    // only from a hint.
    runSeconds(2.5f);
    plane->showHelp();
    runSeconds(0.3f);
    for (const Card* card : plane->getCards()) EXPECT_FLOAT_EQ(card->getDepth(), 0);
}

TEST_F(MemoryTest, RemovingCardsRunsTheCallbackOnceAfterTheLastCard) {
    CardsPlane* plane = dealPlane(2, 2, true);
    int calls = 0;
    plane->removeCards([&calls] { ++calls; });
    // The last of 4 cards starts after 0.5 + 3 * 0.075 s and lasts 0.5 s.
    runSeconds(1.2f);
    EXPECT_EQ(calls, 0);
    // The last card ends at 0.5 + 3 * 0.075 + 0.5 = 1.225 s, between the checks at 1.2 s and 1.3
    // s.
    runSeconds(0.1f);
    EXPECT_EQ(calls, 1);
    // The cards remain in the list after removal; they are only faded out and closed to touches.
    for (const Card* card : plane->getCards()) {
        EXPECT_FALSE(card->isTouchEnabled());
        EXPECT_EQ(card->getFaceSprite()->getOpacity(), 0);
    }
}

TEST_F(MemoryTest, CounterTicksEverySecondAndAnnouncesZeroOnce) {
    const std::pair<int, const char*> texts[] = {{40, "00:40"}, {5, "00:05"}, {65, "01:05"}, {600, "10:00"}, {0, "00:00"}};
    for (const auto& text : texts) EXPECT_EQ(Counter::formatTime(text.first), text.second);

    MemoryCardSheet::load();
    Counter* counter = Counter::create(2);
    onStage(counter);
    EXPECT_EQ(counter->getTimeLabel()->getString(), "00:02");
    counter->start();
    // The extra 0.02 s carries the run past the tick, so frame rounding cannot leave it just
    // short.
    runSeconds(1.02f);
    EXPECT_EQ(counter->getCurrentTime(), 1);
    EXPECT_EQ(counter->getTimeLabel()->getString(), "00:01");
    runSeconds(1.0f);
    EXPECT_EQ(counter->getCurrentTime(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"countDownToZero"});
    // Further seconds at zero must neither repeat the announcement nor take the time below it.
    runSeconds(3);
    EXPECT_EQ(events.size(), 1u);

    Counter* stopped = Counter::create(3);
    onStage(stopped);
    stopped->start();
    runSeconds(1.02f);
    stopped->stop();
    runSeconds(3);
    // One tick took 3 to 2, and stop holds it there although the remaining time has passed.
    EXPECT_EQ(stopped->getCurrentTime(), 2);
}

TEST_F(MemoryTest, TheSheetLoadsWithTheConfiguredKeyAndFailsCleanlyWithAnotherOne) {
    EXPECT_TRUE(MemoryCardSheet::load());
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("card_close.png");
    ASSERT_NE(frame, nullptr);
    // The frames lie side by side in one texture, so its width is the number of frames times the
    // size of one.
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), static_cast<int>(frameNames().size()) * kFrameSize);

    // Without this the frames of the first load would still be cached and hide the failure of the
    // next one.
    clearCaches();
    Settings::set(GameSettings::kTextureKey, kWrongKeyHex);
    EXPECT_FALSE(MemoryCardSheet::load());
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("virus1.png"), nullptr);
    EXPECT_TRUE(logged("MemoryCardSheet: cannot load the card sheet plistFile/cartoon.plist"));

    clearCaches();
    // Text that is no key at all is reported as a setting error, apart from the well-formed wrong
    // key above, which fails as a sheet that cannot be loaded.
    Settings::set(GameSettings::kTextureKey, "not a key");
    EXPECT_FALSE(MemoryCardSheet::load());
    EXPECT_TRUE(logged("MemoryCardSheet: the setting memory.texture_key is not 32 hex digits"));

    // Neither key may reach the log, not even through the messages of the failed loads.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kKeyHex), std::string::npos) << line;
        EXPECT_EQ(line.find(kWrongKeyHex), std::string::npos) << line;
    }
}

TEST_F(MemoryTest, KeyTextIsExactlyThirtyTwoHexDigitsInPartOrder) {
    EncryptedTexture::Key key{};
    ASSERT_TRUE(MemoryCardSheet::parseKey("0123456789ABCDEF0badf00ddeadbeef", key));
    // Each run of eight digits becomes one 32-bit part with its first digit highest, and upper and
    // lower case read the same.
    EXPECT_EQ(key, (EncryptedTexture::Key{0x01234567u, 0x89abcdefu, 0x0badf00du, 0xdeadbeefu}));
    // Covers 31 and 33 digits, a letter past f, and a leading space in a text of the right length,
    // which a lenient number parser would skip.
    for (const char* bad : {"", "0123456789abcdef0badf00ddeadbee", "0123456789abcdef0badf00ddeadbeef0",
                            "0123456789abcdef0badf00ddeadbeeg", " 123456789abcdef0badf00ddeadbeef"})
        EXPECT_FALSE(MemoryCardSheet::parseKey(bad, key)) << bad;
}
