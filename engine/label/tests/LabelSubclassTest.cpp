// Only the label's own header: a class derived from it must compile without
// the sprite header.
#include <gtest/gtest.h>

#include "label/Label.h"

namespace {

class Caption : public engine::Label {
public:
    Caption() = default;
};

}  // namespace

TEST(LabelSubclassTest, DerivesWithOnlyTheLabelHeader) {
    auto* caption = new Caption();
    EXPECT_EQ(caption->getString(), "");
    caption->release();
}
