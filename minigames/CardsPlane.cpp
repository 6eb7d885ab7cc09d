/*
 * Deals a grid of paired cards and runs the matching game on it. dealCards builds and places a
 * fresh set, face up; concealAllCards turns it over and opens the plane to taps. A tap then goes
 * through onCardTouched to a flip, and the end of the second flip leads through onCardRevelead to
 * matchPair or missPair. revealedCards holds the open, undecided cards and blocks a third tap,
 * while matchedCount decides when the game is complete. The card list can hold a null for the
 * empty cell of an odd grid, so loops over it must test each entry.
 */
#include "minigames/CardsPlane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "base/Create.h"
#include "base/Random.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/events/EventDispatcher.h"
#include "core/scene/Sprite.h"
#include "data/Constants.h"
#include "image/TextureCache.h"
#include "minigames/Card.h"
#include "minigames/VectorUtils.h"
#include "particles/ParticleSystemQuad.h"
#include "services/DesignSize.h"
#include "services/Lib.h"
#include "services/MivoManager.h"

using namespace engine;

namespace {

const char* const kParticle = "particles/card/particle.plist";
const char* const kParticleTexture = "particles/card/texture.png";
const Rect kParticleRect(0, 0, 64, 64);
const float kParticleDuration = 1.0f;
const char* const kTurnSound = "sounds/memory/turnCard.mp3";
const char* const kCorrectSound = "sounds/memory/correct.mp3";
const char* const kWrongSound = "sounds/memory/wrong.mp3";
const float kCardCapWidth = 200;
const int kCardCapMinimum = 250;
const float kRemoveStart = 0.5f;

void dispatch(const char* name, const std::string* text) {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEventWithText(name, text);
}

}  // namespace

const char* const CardsPlane::MATCHING = "matching";
const char* const CardsPlane::COMPLETE = "playComplete";
const float CardsPlane::ANIM_TIME = 0.5f;
const float CardsPlane::DELAY_SHOW_CARD = 0.075f;
std::vector<std::string> CardsPlane::current_vehicle;

CardsPlane* CardsPlane::create() {
    return finishCreate(new (std::nothrow) CardsPlane(), [&](CardsPlane* plane) { return plane->init(); });
}

CardsPlane::~CardsPlane() = default;

bool CardsPlane::init() {
    if (!Layout::init()) return false;
    scaleFactor = Director::getInstance()->getVisibleSize().height / DesignSize::kHeight;
    return true;
}

int CardsPlane::cardWidthFor(int columns, int rows, float visibleWidth, float visibleHeight, int gap,
                             int buttonHeight, float cardRatio) {
    // The smallest of three limits wins. For 4 columns by 3 rows on 1000 x 800, with gap 10,
    // button height 50 and ratio 1.25, the width allows 230 and the height 203 / 1.25, cut to 162,
    // so the result is 162.
    const int fromWidth = static_cast<int>(std::floor((visibleWidth - 4 * gap) / columns - gap));
    const int fromHeight = static_cast<int>(
        std::floor((visibleHeight - 2 * buttonHeight - 6 * gap) / rows - gap) / cardRatio);
    // The cap grows with the screen width but is never below 250.
    const int cap = static_cast<int>(std::max(visibleWidth / DesignSize::kWidth * kCardCapWidth,
                                              static_cast<float>(kCardCapMinimum)));
    return std::min({fromWidth, fromHeight, cap});
}

void CardsPlane::dealCards(int columns, int rows) {
    removeAllChildren();
    // A timer left from an earlier deal would otherwise mark this new one complete too soon.
    stopActionByTag(kDealTag);
    isDealComplete = false;
    isConcealed = false;
    createCardPlane(columns, rows);
    int shown = 0;
    for (Card* card : cards) {
        if (!card) continue;
        ++shown;
        // The count is raised first, so the cards start at 0.15, 0.225, 0.3 seconds and so on. The
        // empty cell takes no turn.
        card->fistShow(DELAY_SHOW_CARD * (shown + 1));
    }
    // A 4 by 3 grid gives 12 * 0.075 + 0.5 = 1.4 seconds.
    const float dealTime = columns * rows * DELAY_SHOW_CARD + ANIM_TIME;
    auto* deal = Sequence::create(DelayTime::create(dealTime), CallFunc::create([this] { isDealComplete = true; }));
    deal->setTag(kDealTag);
    runAction(deal);
    matchedCount = 0;
    revealedCards.clear();
}

void CardsPlane::chooseFaceSet() {
    const bool characters = Random::next() / 2147483648.0 > 0.5;
    current_vehicle = characters ? LIST_CARD_CHAR_IMAGE : LIST_CARD_VIRUS_IMAGE;
    // createCardPlane takes faces from the front of the list, so this shuffle decides which ones
    // are in play when there are more than needed.
    utilsPelmo::vectorUtils::shuffle(current_vehicle);
}

void CardsPlane::createCardPlane(int columns, int rows) {
    planeNode = Sprite::create();
    addChild(planeNode);
    // The old particle went with the old plane in dealCards; keeping the pointer would make
    // showTouchParticle remove a dead node.
    touchParticle = nullptr;
    cards.clear();
    chooseFaceSet();
    const int count = columns * rows;
    // A short face list limits the pairs: 12 cells with 5 faces get 10 cards, and the last cells
    // stay empty.
    const int pairs = std::min(count / 2, static_cast<int>(current_vehicle.size()));
    for (int k = 0; k < pairs; ++k) {
        for (int copy = 1; copy <= 2; ++copy) {
            Card* card = Card::create(current_vehicle[k]);
            if (!card) continue;
            // Pair 0 gets tagBase + 1 and + 2, pair 1 gets + 3 and + 4. Tags are thus unique in a
            // deal, and none equals tagBase, which marks a matched card.
            card->setTag(tagBase + 2 * k + copy);
            cards.push_back(card);
        }
    }
    MivoManager* manager = MivoManager::getInstance();
    const int gap = manager->getGapValue();
    const Size visible = Director::getInstance()->getVisibleSize();
    cardWidth = cardWidthFor(columns, rows, visible.width, visible.height, gap, manager->getBtnHValue(), cardRatio);
    utilsPelmo::vectorUtils::shuffle(cards);
    // This must follow the shuffle to keep the gap in the middle: a 3 by 3 grid has 4 pairs, and
    // index 4 is column 1, row 1.
    if (count % 2 == 1) cards.insert(cards.begin() + std::min(pairs, static_cast<int>(cards.size())), nullptr);
    placeCards(columns, rows, gap);
}

void CardsPlane::placeCards(int columns, int rows, int gap) {
    const int cardHeight = static_cast<int>(cardRatio * cardWidth);
    size_t index = 0;
    for (int i = 0; i < columns; ++i) {
        // Cells fill column by column, each from the bottom up.
        for (int j = 0; j < rows && index < cards.size(); ++j, ++index) {
            Card* card = cards[index];
            if (!card) continue;
            card->setSize(cardWidth, cardHeight);
            card->setPosition(Vec2(i * (cardWidth + gap), j * (cardHeight + gap)));
            card->setTouchEnabled(true);
            card->setSwallowTouches(true);
            card->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { onCardTouched(sender, type); });
            planeNode->addChild(card);
        }
    }
    // The last column and row have no gap after them: 4 columns of 162 with gap 10 make 4 * 172 -
    // 10 = 678.
    planeNode->setContentSize(Size(columns * (cardWidth + gap) - gap, (cardRatio * cardWidth + gap) * rows - gap));
}

void CardsPlane::concealAllCards() {
    isConcealed = true;
    for (Card* card : cards)
        if (card) card->flipBackAction(nullptr, 0);
}

void CardsPlane::onCardTouched(Ref* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || !isConcealed) return;
    auto* card = dynamic_cast<Card*>(sender);
    if (!card) return;
    if (std::find(revealedCards.begin(), revealedCards.end(), card) != revealedCards.end()) return;
    // Matched cards carry tagBase, and two open cards must be settled before another may turn.
    if (card->getTag() == tagBase || revealedCards.size() >= 2) return;
    revealedCards.push_back(card);
    card->setTouchEnabled(false);
    showTouchParticle(card);
    Lib::playSoundOne(kTurnSound);
    if (revealedCards.size() == 1) {
        card->flipFrontAction(nullptr);
    } else {
        // Only the second card reports back. Its flip started later and takes as long as the first
        // one's, so both faces are showing when they are compared.
        card->flipFrontAction([this, card] { onCardRevelead(card); });
    }
}

void CardsPlane::showTouchParticle(Card* card) {
    if (touchParticle) touchParticle->removeFromParent();
    touchParticle = ParticleSystemQuad::create(kParticle);
    Texture2D* texture = TextureCache::getInstance()->addImage(kParticleTexture);
    if (texture) touchParticle->setTextureWithRect(texture, kParticleRect);
    touchParticle->setDuration(kParticleDuration);
    touchParticle->setScale(scaleFactor);
    // The resting position is used because the drawn one shifts with the card's depth.
    const Vec2 corner = card->getRestingPosition();
    const int half = cardWidth / 2;
    touchParticle->setPosition(static_cast<int>(corner.x) + half, static_cast<int>(corner.y) + half);
    planeNode->addChild(touchParticle);
}

// Halving in integers drops the empty cell: 9 entries give 8. matchPair raises the count before
// asking.
bool CardsPlane::isLastPair() const { return matchedCount == 2 * static_cast<int>(cards.size() / 2); }

void CardsPlane::onCardRevelead(Card* /*card*/) {
    if (revealedCards.size() != 2) return;
    Card* first = revealedCards[0];
    Card* second = revealedCards[1];
    // Equal ids make a pair; the differing tags make sure these are two cards and not one counted
    // twice.
    if (first->getId() == second->getId() && first->getTag() != second->getTag())
        matchPair(first, second);
    else
        missPair(first, second);
}

void CardsPlane::matchPair(Card* first, Card* second) {
    matchedCount += 2;
    const bool last = isLastPair();
    if (!last) {
        for (Card* card : {first, second}) {
            // Adding the card again puts it behind its siblings in the child order, so it's drawn
            // over them as it zooms. The retain keeps it alive while it has no parent, and passing
            // false leaves its actions in place.
            card->retain();
            planeNode->removeChild(card, false);
            planeNode->addChild(card);
            card->release();
            card->zoomIn();
            card->setTag(tagBase);
        }
    }
    // The open cards are cleared before the events go out, so a listener finds the pair already
    // settled. On the last pair MATCHING still comes before COMPLETE.
    revealedCards.clear();
    Lib::playSoundOne(kCorrectSound);
    char text[32];
    std::snprintf(text, sizeof(text), "%f", matchedCount);
    const std::string payload = text;
    dispatch(MATCHING, &payload);
    if (last) dispatch(COMPLETE, nullptr);
}

void CardsPlane::missPair(Card* first, Card* second) {
    Lib::playSoundOne(kWrongSound);
    // The icon doesn't come back, so a card once turned in a miss shows a plain back from then on.
    first->removeBackIcon();
    second->removeBackIcon();
    first->flipBackAction(nullptr, ANIM_TIME);
    second->flipBackAction(
        [this, first, second] {
            // This runs 1.1 seconds after the miss, when both cards are face down. Until then
            // revealedCards still holds two entries, which keeps other cards from being turned.
            first->setTouchEnabled(true);
            second->setTouchEnabled(true);
            revealedCards.clear();
        },
        ANIM_TIME);
}

std::vector<Card*> CardsPlane::getHelpCard() const {
    std::vector<Card*> result;
    Card* lead = nullptr;
    if (revealedCards.size() == 1) {
        // The open card isn't touchable itself, but its partner is, so the search below can still
        // find it.
        lead = revealedCards[0];
    } else {
        for (Card* card : cards)
            if (card && card->isTouchEnabled()) {
                lead = card;
                break;
            }
    }
    if (!lead) return result;
    result.push_back(lead);
    for (Card* card : cards)
        if (card && card != lead && card->isTouchEnabled() && card->getId() == lead->getId()) result.push_back(card);
    return result;
}

void CardsPlane::showHelp() {
    const std::vector<Card*> help = getHelpCard();
    // Help needs a full pair and is given only until the first match, when matchedCount reaches 2.
    if (help.size() != 2 || matchedCount >= 2) return;
    for (Card* card : help) card->zoomIn();
}

void CardsPlane::removeCards(const std::function<void()>& callback) {
    const size_t last = cards.size() - 1;
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        if (!card) continue;
        card->setTouchEnabled(false);
        // The last entry has the longest delay, so it carries the callback. With 12 cards it
        // starts at 0.5 + 11 * 0.075 = 1.325 seconds and ends 0.5 later.
        card->remove(i == last ? callback : nullptr, kRemoveStart + DELAY_SHOW_CARD * i);
    }
}
