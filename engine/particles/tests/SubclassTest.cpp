// Only each class's own header: classes derived from them must compile
// without the sprite and texture headers.
#include <gtest/gtest.h>

#include "particles/ParticleSystemQuad.h"
#include "particles/ProgressTimer.h"

namespace {

class Sparkle : public engine::ParticleSystemQuad {
public:
    Sparkle() = default;
};

class Meter : public engine::ProgressTimer {
public:
    Meter() = default;
};

}  // namespace

TEST(SubclassTest, DeriveWithOnlyTheirOwnHeaders) {
    auto* sparkle = new Sparkle();
    EXPECT_TRUE(sparkle->initWithTotalParticles(4));
    sparkle->release();
    auto* meter = new Meter();
    EXPECT_EQ(meter->getPercentage(), 0);
    meter->release();
}
