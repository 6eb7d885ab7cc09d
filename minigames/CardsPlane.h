#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Layout.h"
#include "ui/Widget.h"

namespace engine {
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

class Card;

// The memory game's grid: deals the cards face up, turns them down, lets the
// player turn two at a time, decides matches, points at a pair when the
// player idles and removes the cards at the end. It tells its scene with
// "matching" (the matched-card count as "%f" text) and "playComplete".
class CardsPlane : public engine::Layout {
public:
    static const char* const MATCHING;
    static const char* const COMPLETE;
    static const float ANIM_TIME;
    static const float DELAY_SHOW_CARD;
    static std::vector<std::string> current_vehicle;

    static constexpr int kDealTag = 1;

    static CardsPlane* create();

    std::string getClassName() const override { return "CardsPlane"; }

    void dealCards(int columns, int rows);
    void concealAllCards();
    void removeCards(const std::function<void()>& callback);
    void showHelp();
    std::vector<Card*> getHelpCard() const;
    bool getDealCardComplete() const { return isDealComplete; }
    int getCardSize() const { return cardWidth; }

    void onCardTouched(engine::Ref* sender, engine::Widget::TouchEventType type);
    void onCardRevelead(Card* card);

    // Every cell in cell order; nullptr for the empty centre of an odd grid.
    const std::vector<Card*>& getCards() const { return cards; }
    const std::vector<Card*>& getRevealedCards() const { return revealedCards; }
    float getMatchedCount() const { return matchedCount; }
    bool isConcealedCards() const { return isConcealed; }
    int getTagBase() const { return tagBase; }
    engine::Sprite* getPlaneNode() const { return planeNode; }
    float getCardRatio() const { return cardRatio; }

    // The card width for a grid on the visible size, from the layout gap and
    // button height.
    static int cardWidthFor(int columns, int rows, float visibleWidth, float visibleHeight, int gap,
                            int buttonHeight, float cardRatio);

protected:
    CardsPlane() = default;
    ~CardsPlane() override;
    bool init() override;

private:
    void createCardPlane(int columns, int rows);
    void chooseFaceSet();
    void placeCards(int columns, int rows, int gap);
    void showTouchParticle(Card* card);
    void matchPair(Card* first, Card* second);
    void missPair(Card* first, Card* second);
    bool isLastPair() const;

    float scaleFactor = 1.0f;
    int tagBase = 10;
    float cardRatio = 1.13f;
    engine::Sprite* planeNode = nullptr;
    std::vector<Card*> revealedCards;
    std::vector<Card*> cards;
    float matchedCount = 0;
    bool isDealComplete = false;
    bool isConcealed = false;
    int cardWidth = 0;
    engine::ParticleSystemQuad* touchParticle = nullptr;
};
