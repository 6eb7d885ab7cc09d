/*
 * Checks when reference-counted objects die. A test object adds one to a caller's counter in its
 * destructor, so each test can compare the counter before and after a drain of the shared pool or
 * the loss of a holder. The tests drain the pool themselves with clear(), as nothing else here
 * does.
 */
#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Create.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"

using namespace engine;

namespace {

struct Counted : Ref {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    static Counted* create(int* deaths) { return static_cast<Counted*>((new Counted(deaths))->autorelease()); }
    int* deaths_;
};

}  // namespace

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    int deaths = 0;
    Counted* kept = Counted::create(&deaths);
    Counted::create(&deaths);
    // The count goes from 1, the pool's, to 2, so the drain below leaves 1.
    kept->retain();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, RefPtrAndRefVectorHoldTheirObjects) {
    int deaths = 0;
    {
        RefPtr<Counted> holder = Counted::create(&deaths);
        RefVector<Counted> list;
        list.pushBack(holder.get());
        list.pushBack(Counted::create(&deaths));
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(deaths, 0);
        // Only the list holds the object at index 1, so it dies here; the one at index 0 is also
        // held by holder.
        list.erase(1);
        EXPECT_EQ(deaths, 1);
        RefVector<Counted> copy = list;
        list.clear();
        EXPECT_EQ(copy.size(), 1u);
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, FinishCreateHandsOnlyAReadyObjectToThePool) {
    int deaths = 0;
    EXPECT_EQ(finishCreate(static_cast<Counted*>(nullptr), [](Counted*) { return true; }), nullptr);
    // The refused object must not reach the pool: deaths is checked with no drain in between.
    EXPECT_EQ(finishCreate(new Counted(&deaths), [](Counted*) { return false; }), nullptr);
    EXPECT_EQ(deaths, 1) << "a refused object is freed at once";

    Counted* made = finishCreate(new Counted(&deaths));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 2) << "a made object belongs to the pool";
}
