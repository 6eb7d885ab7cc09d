// The window test's own entry point: with the game's static archive on the
// link line, a main of the test framework's library could lose to any main
// an archive member happens to carry.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
