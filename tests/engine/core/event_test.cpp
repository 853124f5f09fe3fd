#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Event;
using engine::EventToken;
using engine::ScopedSubscription;

namespace {

struct Listener {
    std::vector<int>* out;
    int tag;
    void Handle(int v) { out->push_back(tag * 100 + v); }
    void Other(int v) { out->push_back(-v); }
};

TEST(EventTest, SubscribersRunInOrderOnTheSnapshotTakenAtRaise) {
    Event<int> e;
    std::vector<int> calls;
    Listener a{&calls, 1};
    EventToken added = 0;
    e.Subscribe(&a, &Listener::Handle);
    e.Subscribe([&](int v) {
        calls.push_back(v);
        // Added during the raise: not called by it.
        added = e.Subscribe([&](int w) { calls.push_back(1000 + w); });
        // Removed during the raise: still called by it.
        e.Unsubscribe(&a, &Listener::Other);
    });
    e.Subscribe(&a, &Listener::Other);
    e.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{105, 5, -5}));
    calls.clear();
    e.Unsubscribe(added);
    // Left: the listener's Handle and the lambda; Other and the added one are gone.
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(EventTest, IdentityRemovalTakesTheRightHandler) {
    Event<int> e;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    e.Subscribe(&a, &Listener::Handle);
    e.Subscribe(&b, &Listener::Handle);
    e.Subscribe(&a, &Listener::Other);
    EXPECT_TRUE(e.Unsubscribe(&a, &Listener::Handle));
    EXPECT_FALSE(e.Unsubscribe(&a, &Listener::Handle));
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{201, -1}));
}

TEST(EventTest, TokensScopesAndNoOpStart) {
    Event<> e = Event<>::WithNoOpHandler();
    EXPECT_TRUE(e.HasSubscribers());
    int n = 0;
    {
        ScopedSubscription<> scoped(e, [&] { ++n; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(e.SubscriberCount(), 1u);
    Event<int> empty;
    EXPECT_FALSE(empty.HasSubscribers());
    empty.Raise(3);  // nothing to call, nothing breaks
}

}  // namespace
