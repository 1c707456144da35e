// Posting by name, and observers that leave while a notification is being posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/NotificationCenter.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {

// Posts notifications by name through the one shared centre and checks who hears them, in what
// number, and what happens when the observer list changes during a post. Observers are either a
// member function of a Ref or a plain function registered under some address, which later serves
// as the key for removal. The count that a post returns is the number of observers it called. The
// centre is emptied around each test because it outlives the test's local observers and would keep
// pointing at them.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { centre().reset(); }
    void TearDown() override { centre().reset(); }
    static NotificationCenter& centre() { return NotificationCenter::instance(); }
};

class Thing : public Ref {
public:
    Thing() = default;
    ~Thing() override = default;
};

class Listener : public Ref {
public:
    std::vector<Ref*> heard;
    // Keeps the bare pointer: the tests compare addresses and do not read the object.
    void onNote(Ref* object) { heard.push_back(object); }
    // Leaves from inside the centre's own call, so the observer list changes while the post is
    // still running.
    void onNoteLeave(Ref* object)
    {
        heard.push_back(object);
        NotificationCenter::instance().removeAllObservers(this);
    }
};

} // namespace

TEST_F(NotificationCenterTest, ObserversHearTheirNameWithTheObject)
{
    Listener a, b;
    Thing first, second;
    centre().addObserver(&a, engine::callfuncO_selector(&Listener::onNote), "PushArrived");
    centre().addObserver(&a, engine::callfuncO_selector(&Listener::onNote), "PushArrived");  // once only
    centre().addObserver(&b, engine::callfuncO_selector(&Listener::onNote), "PushArrived", &second);
    std::vector<std::string> order;
    // The address of `order` is just a key here; a function observer need not belong to a Ref.
    centre().addObserver(&order, "PushArrived", [&](Ref*) { order.push_back("function"); });

    // `a` and the function make 2, as the repeated registration of `a` adds nothing. Posting
    // `second` also reaches `b`, hence 3.
    EXPECT_EQ(centre().postNotification("PushArrived", &first), 2u);
    EXPECT_EQ(centre().postNotification("PushArrived", &second), 3u);
    EXPECT_EQ(centre().postNotification("Other"), 0u);
    EXPECT_EQ(a.heard, (std::vector<Ref*>{&first, &second}));
    EXPECT_EQ(b.heard, (std::vector<Ref*>{&second}));  // it asked for `second` only
    EXPECT_EQ(order.size(), 2u);

    centre().removeObserver(&a, "PushArrived");
    EXPECT_FALSE(centre().isObserving(&a, "PushArrived"));
    // Only the function is left to hear `first`, since `b` still waits for `second`.
    EXPECT_EQ(centre().postNotification("PushArrived", &first), 1u);
}

TEST_F(NotificationCenterTest, RemovingObserversInsideAPostIsSafe)
{
    Listener leaver, later, target;
    centre().addObserver(&leaver, engine::callfuncO_selector(&Listener::onNoteLeave), "Tick");
    centre().addObserver(&leaver, engine::callfuncO_selector(&Listener::onNote), "Other");
    // A function observer that, when called, removes the next one and adds a new one.
    bool added = false;
    centre().addObserver(&target, "Tick", [&](Ref*) {
        centre().removeObserver(&later, "Tick");
        // Guards the registration, because this function runs in both posts and should add one
        // observer in total.
        if (!added) {
            added = true;
            centre().addObserver(&added, "Tick", [&](Ref*) { target.heard.push_back(nullptr); });
        }
    });
    centre().addObserver(&later, engine::callfuncO_selector(&Listener::onNote), "Tick");

    // `leaver` and the function are called. `later` is gone before its turn, and the observer
    // added on the way is not counted yet.
    EXPECT_EQ(centre().postNotification("Tick"), 2u);
    EXPECT_EQ(leaver.heard.size(), 1u);
    EXPECT_TRUE(later.heard.empty());        // removed before its turn
    EXPECT_TRUE(target.heard.empty());       // added during the post: hears the next one
    EXPECT_FALSE(centre().isObserving(&leaver, "Other"));  // removeAll took every name

    // Now the function and the observer it added make 2; `leaver` took itself out during the first
    // post.
    EXPECT_EQ(centre().postNotification("Tick"), 2u);
    EXPECT_EQ(leaver.heard.size(), 1u);
    EXPECT_EQ(target.heard.size(), 1u);
    EXPECT_EQ(centre().removeAllObservers(&target), 1u);
    // What remains is the observer registered under `&added`; removing by `&target` does not touch
    // it, even though it writes to `target`.
    EXPECT_EQ(centre().observerCount(), 1u);
}
