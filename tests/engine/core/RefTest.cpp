#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"

namespace engine {
namespace {

/// Counts its own destructions.
class Counted : public Ref {
public:
    // The counter is kept by reference and written in the destructor, so it must outlive the
    // object.
    explicit Counted(int& deaths) : deaths_(deaths) {}
    ~Counted() override { ++deaths_; }

private:
    int& deaths_;
};

TEST(Ref, IsDeletedWhenTheLastReferenceIsReleased) {
    int deaths = 0;
    auto* object = new Counted(deaths);
    // The count goes 1, 2, 1 and then 0, and the object is deleted at 0.
    object->retain();
    object->release();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(deaths, 1);
}

TEST(AutoreleasePool, ReleasesOnceWhenDrainedSoAnOwnerKeepsTheObject) {
    int deaths = 0;
    auto* kept = new Counted(deaths);
    // The pool takes over the creator's reference, and the RefPtr below makes it two. Draining
    // leaves `kept` at 1 but brings `dropped` to 0.
    kept->autorelease();
    RefPtr<Counted> owner(kept);
    auto* dropped = new Counted(deaths);
    dropped->autorelease();

    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    owner.reset();
    EXPECT_EQ(deaths, 2);
}

/// Autoreleases a companion from its destructor, as a node may while tearing down.
class AutoreleasesOnDeath : public Ref {
public:
    explicit AutoreleasesOnDeath(int& deaths) : deaths_(deaths) {}
    // This adds to the pool while the pool is being drained.
    ~AutoreleasesOnDeath() override { (new Counted(deaths_))->autorelease(); }

private:
    int& deaths_;
};

TEST(AutoreleasePool, DrainAlsoReleasesWhatDestructorsAutorelease) {
    int deaths = 0;
    (new AutoreleasesOnDeath(deaths))->autorelease();
    AutoreleasePool::getInstance().drain();
    // The outer object does not count itself, so the one death is the companion's, released by the
    // same drain.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST(RefPtr, CopiesMovesAndReassignmentsKeepTheCountRight) {
    int deaths = 0;
    auto* object = new Counted(deaths);
    {
        RefPtr<Counted> a(object);
        object->release();  // the creator's reference: now only `a` owns it
        RefPtr<Counted> b = a;
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Counted> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Counted>& sameAsC = c;  // through another name, as self-assignment happens in real code
        c = sameAsC;                    // self-assignment must not drop the object
        EXPECT_EQ(object->getReferenceCount(), 2u);
        a = nullptr;
        EXPECT_EQ(object->getReferenceCount(), 1u);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace engine
