// Reference counting, the autorelease pool and the containers that retain what they hold.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Array.h"
#include "engine/core/IntDictionary.h"
#include "engine/core/Ref.h"

namespace {

// Counts destructions so lifetimes can be asserted without touching freed memory.
struct Probe : engine::Ref {
    explicit Probe(int* counter) : deaths(counter) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

// A new value under `key`, held by the dictionary alone.
Probe* put(engine::IntDictionary<Probe>& d, int key, int* deaths)
{
    auto* p = new Probe(deaths);
    d.set(key, p);
    p->release();
    return p;
}

std::vector<int> keysOf(const engine::IntDictionary<Probe>& d)
{
    std::vector<int> keys;
    for (const auto& [k, v] : d)
        keys.push_back(k);
    return keys;
}

} // namespace

TEST(AutoreleasePool, ObjectLivesUntilDrainUnlessRetained)
{
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(kept));

    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(AutoreleasePool, ObjectAutoreleasedDuringDrainWaitsForTheNextDrain)
{
    int deaths = 0;
    struct Chain : Probe {
        using Probe::Probe;
        ~Chain() override { next->autorelease(); }
        Probe* next = nullptr;
    };
    auto* second = new Probe(&deaths);
    auto* first = new Chain(&deaths);
    first->next = second;
    first->autorelease();

    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 1u);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 2);
}

TEST(RefArray, RetainsElementsAndReleasesOnRemoval)
{
    int deaths = 0;
    auto* a = new Probe(&deaths);
    {
        engine::RefArray<Probe> arr;
        arr.push_back(a);
        arr.push_back(a);
        EXPECT_EQ(a->referenceCount(), 3u);
        arr.remove(a);
        EXPECT_EQ(a->referenceCount(), 2u);
        EXPECT_EQ(arr.indexOf(a), 0);
        engine::RefArray<Probe> copy(arr);
        EXPECT_EQ(a->referenceCount(), 3u);
    }
    EXPECT_EQ(a->referenceCount(), 1u);
    a->release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefArray, SetKeepsTheNewElementBeforeDroppingTheOld)
{
    int deaths = 0;
    engine::RefArray<Probe> arr;
    auto* a = new Probe(&deaths);
    arr.push_back(a);
    a->release();  // the array holds the only reference
    arr.set(0, arr[0]);  // replacing an element with itself must not free it
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(arr[0]->referenceCount(), 1u);
}

TEST(IntDictionary, IteratesInInsertionOrderAndReplacingMovesToTheEnd)
{
    int deaths = 0;
    engine::IntDictionary<Probe> d;
    auto add = [&](int key) { return put(d, key, &deaths); };
    add(30);
    add(10);
    add(20);
    EXPECT_EQ(keysOf(d), (std::vector<int>{30, 10, 20}));

    Probe* replacement = add(30);
    EXPECT_EQ(keysOf(d), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(d.get(30), replacement);
    EXPECT_EQ(deaths, 1) << "the replaced value is released";

    // The same value set again under its own key stays alive.
    replacement->retain();
    d.set(30, replacement);
    replacement->release();
    EXPECT_EQ(d.get(30), replacement);
    EXPECT_EQ(replacement->referenceCount(), 1u);
    EXPECT_EQ(deaths, 1);

    EXPECT_TRUE(d.remove(10));
    EXPECT_FALSE(d.remove(10));
    EXPECT_EQ(d.get(10), nullptr);
    EXPECT_EQ(keysOf(d), (std::vector<int>{20, 30}));
    d.clear();
    EXPECT_EQ(deaths, 4);
    EXPECT_TRUE(d.empty());
}

TEST(IntDictionary, KeepsItsOrderWhereverAnEntryIsReplacedOrRemoved)
{
    // Each step on the dictionary 1, 2, 3: a key set again goes to the end, a removed key leaves
    // its neighbours joined, and the dictionary emptied takes new keys from the start.
    struct Step {
        const char* what;
        bool set;
        int key;
        std::vector<int> order;
    };
    const Step steps[] = {
        {"first set again", true, 1, {2, 3, 1}},  {"middle set again", true, 3, {2, 1, 3}},
        {"last set again", true, 3, {2, 1, 3}},   {"first removed", false, 2, {1, 3}},
        {"last removed", false, 3, {1}},          {"only removed", false, 1, {}},
        {"new after empty", true, 7, {7}},        {"second new", true, 8, {7, 8}},
        {"third new", true, 9, {7, 8, 9}},
    };
    int deaths = 0;
    engine::IntDictionary<Probe> d;
    auto add = [&](int key) { put(d, key, &deaths); };
    for (int key : {1, 2, 3})
        add(key);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.set)
            add(s.key);
        else
            EXPECT_TRUE(d.remove(s.key));
        EXPECT_EQ(keysOf(d), s.order);
        EXPECT_EQ(d.size(), s.order.size());
    }
    EXPECT_TRUE(d.remove(8)) << "the middle of three";
    EXPECT_EQ(keysOf(d), (std::vector<int>{7, 9}));

    // The entry just passed may be removed while walking on.
    for (int key : {10, 11, 12})
        add(key);
    std::vector<int> walked;
    for (auto it = d.begin(); it != d.end();) {
        const int key = it->first;
        ++it;
        walked.push_back(key);
        if (key % 2 == 1)
            d.remove(key);
    }
    EXPECT_EQ(walked, (std::vector<int>{7, 9, 10, 11, 12}));
    EXPECT_EQ(keysOf(d), (std::vector<int>{10, 12}));
    d.clear();
    EXPECT_EQ(deaths, 12) << "every value made was released once";
}
