// Only the sprite's own header: a game class derived from it must compile
// without the texture and frame headers.
#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "core/scene/Sprite.h"

namespace {

class Badge : public engine::Sprite {
public:
    Badge() = default;
};

}  // namespace

TEST(SpriteSubclassTest, DerivesWithOnlyTheSpriteHeader) {
    auto* badge = new Badge();
    EXPECT_TRUE(badge->init());
    EXPECT_EQ(badge->getContentSize().width, 0);
    badge->release();
    // The stand-in empty texture is autoreleased; the leak check runs at exit.
    engine::AutoreleasePool::getInstance().clear();
}
