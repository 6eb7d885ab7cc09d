/*
 * Helpers shared by the tools: random draws without repeats, invisible sprites that carry actions,
 * star positions, and particles loaded by name. They keep no state of their own; the lists of used
 * values belong to the caller.
 */
#include "treatment/tools/ToolSteps.h"

#include "core/actions/Actions.h"
#include "core/scene/Sprite.h"
#include "image/TextureCache.h"
#include "particles/ParticleSystemQuad.h"
#include "services/Lib.h"
#include "treatment/ToolHost.h"
#include "treatment/TreatmentTool.h"

using namespace engine;

namespace ToolSteps {

// Redraws until a free value comes up, so the range must still hold one or the loop doesn't end.
// With 1 and 2 used and a range of 1 to 3, it returns 3 and records it.
int drawUnused(std::vector<int>& used, int low, int high) {
    int value = 0;
    do {
        value = Lib::randomValueBetween(low, high);
    } while (Lib::checkInArray(used, value));
    used.push_back(value);
    return value;
}

int drawUnusedTooth(std::vector<int>& usedTeeth, const std::vector<std::string>& candidates) {
    int tooth = 0;
    do {
        const int k = Lib::randomValueBetween(0, static_cast<int>(candidates.size()) - 1);
        // The used list holds tooth indices, not places in candidates, so different candidate
        // lists can share it.
        tooth = ToolHost::indexOfTeeth(candidates[k]);
    } while (Lib::checkInArray(usedTeeth, tooth));
    usedTeeth.push_back(tooth);
    return tooth;
}

Sprite* addRunner(ToolHost* host) {
    Sprite* runner = Sprite::create("images/cham.png");
    runner->setVisible(false);
    host->toolLayer()->addChild(runner);
    return runner;
}

Sprite* addPollRunner(ToolHost* host, const std::function<void()>& poll) {
    Sprite* runner = addRunner(host);
    // The delay comes first, so the first poll runs only after kPollSeconds.
    runner->runAction(RepeatForever::create(Sequence::create(DelayTime::create(kPollSeconds), CallFunc::create(poll))));
    return runner;
}

float starTickX(const ToolHost* host, const TreatmentTool* tool) {
    const Vec2& home = tool->getHome();
    if (host->isFirstOfPlainRow(tool->getName())) return home.x;
    // A picture 200 wide at scale 0.5 gives a point 50 to the right of home.
    return home.x + tool->getSprite()->getContentSize().width * Lib::scale_of_sprite * 0.5f;
}

Vec2 cornerStarTarget(const ToolHost* host, const TreatmentTool* tool) {
    const float h = tool->getSprite()->getContentSize().height;
    return Vec2(starTickX(host, tool), tool->getHome().y - h * Lib::scale_of_sprite * 0.5f);
}

ParticleSystemQuad* createParticle(const std::string& stem) {
    ParticleSystemQuad* particle = ParticleSystemQuad::create("particles/" + stem + ".plist");
    particle->setTexture(TextureCache::getInstance()->addImage("particles/" + stem + ".png"));
    return particle;
}

}  // namespace ToolSteps
