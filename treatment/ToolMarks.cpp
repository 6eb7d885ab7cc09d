/*
 * Creates and finds the marks of finished tools. Stars and note entries carry the tool's name, and
 * a later call finds them by that name, so it must match the one given at creation.
 */
#include "treatment/ToolMarks.h"

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "services/Lib.h"

using namespace engine;

namespace ToolMarks {

Sprite* createStarTick(Node* parent, int z, RefVector<Sprite>& stars, const std::string& name, float startY,
                       const Vec2& target) {
    const float s = Lib::scale_of_sprite;
    Sprite* star = Sprite::createWithSpriteFrameName("star.png");
    star->setName(name);
    star->setScale(s);
    star->setPosition(Lib::window_object.width * 95.33f / 100, startY);
    stars.pushBack(star);
    // Flight and pulse run together: the star arrives after 0.1 s, while its swell to 1.2 times
    // and back ends after 0.3 s.
    star->runAction(Spawn::create(MoveTo::create(kStarMove, target),
                                  Sequence::create(ScaleTo::create(kStarPulse, s * 1.2f), ScaleTo::create(kStarPulse, s))));
    parent->addChild(star, z);
    return star;
}

void hideStarTick(const RefVector<Sprite>& stars, const std::string& name) {
    for (Sprite* star : stars) {
        if (star->getName() != name) continue;
        star->setVisible(false);
        // The first match ends the search; a name without a star changes nothing.
        return;
    }
}

void showAllStarTickDone(const RefVector<Sprite>& stars) {
    for (Sprite* star : stars) star->setVisible(true);
}

void showTickNote(Sprite* notePanel, const RefVector<Node>& entries, const std::string& name) {
    for (Node* entry : entries) {
        if (entry->getName() != name) continue;
        Sprite* tick = Sprite::createWithSpriteFrameName("tick_icon.png");
        // The position is taken as it is, so the entries must be children of notePanel.
        tick->setPosition(entry->getPosition());
        tick->runAction(Sequence::create(ScaleTo::create(kTickPulse, 1.2f), ScaleTo::create(kTickPulse, 1.0f)));
        notePanel->addChild(tick, 0);
        return;
    }
}

}  // namespace ToolMarks
