#include "engine/event/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

TEST(EventTest, HandlersAddedDuringDispatchWaitForTheNextOne) {
    Event<int> e;
    std::vector<std::string> log;
    std::vector<Subscription> subs;
    subs.push_back(e.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        if (subs.size() == 1) subs.push_back(e.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); }));
    }));
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST(EventTest, HandlerRemovedDuringDispatchIsNotCalled) {
    Event<> e;
    int second = 0;
    Subscription b;
    Subscription a = e.Subscribe([&] { b.Reset(); }); // e.g. the first listener destroys the second
    b = e.Subscribe([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(e.HandlerCount(), 1u);
}

TEST(EventTest, SubscriptionDiesWithItsOwner) {
    Event<> e;
    int calls = 0;
    {
        auto owner = std::make_unique<Subscription>(e.Subscribe([&] { ++calls; }));
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, ReentrantRaiseFromAHandlerOfAnotherEvent) {
    Event<int> first;
    Event<int> second;
    std::vector<int> seen;
    auto s1 = first.Subscribe([&](int v) {
        seen.push_back(v);
        if (v < 3) second.Invoke(v + 1);
    });
    auto s2 = second.Subscribe([&](int v) { first.Invoke(v); });
    first.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(EventTest, OnceHandlersAndCallOnceRunOnce) {
    Event<> e;
    int n = 0;
    e.SubscribeOnce([&] { ++n; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(n, 1);

    CallOnce<int> cb;
    int got = 0;
    cb = [&](int v) {
        got += v;
        cb = [&](int w) { got += 100 * w; }; // a callback may set the next one from inside
    };
    EXPECT_TRUE(cb(1));
    EXPECT_TRUE(cb(2));
    EXPECT_FALSE(cb(3));
    EXPECT_EQ(got, 201);
}

TEST(EventTest, TokenOutlivingTheEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Reset();
    SUCCEED();
}

TEST(EventTest, NestedRaiseOfTheSameEventLeavesTheOuterOneIntact) {
    Event<int> e;
    std::vector<std::string> log;
    Subscription a, b, late;
    a = e.Subscribe([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        if (depth > 0) return;
        late = e.Subscribe([&](int d) { log.push_back("late" + std::to_string(d)); });
        e.Invoke(1);
        log.push_back("a0 back"); // still running although the nested raise removed it
    });
    b = e.Subscribe([&](int d) {
        log.push_back("b" + std::to_string(d));
        if (d == 1) a.Reset();
    });
    e.Invoke(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b1", "late1", "a0 back", "b0"}));
    EXPECT_EQ(e.HandlerCount(), 2u);
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "late2"}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfWhileRunning) {
    Event<> e;
    std::vector<std::string> seen;
    Subscription self;
    // A capture on the heap: a handler freed while it runs would read freed memory here.
    self = e.Subscribe([&, text = std::string(64, 'y')] {
        self.Reset();
        seen.push_back(text);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(64, 'y')}));
    EXPECT_EQ(e.HandlerCount(), 0u);
}

TEST(EventTest, HandlerThatDestroysTheEventsOwnerEndsTheDispatch) {
    struct Owner {
        Event<> died;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> log;
    Subscription first = owner->died.Subscribe([&, text = std::string(64, 'x')] {
        owner.reset();
        log.push_back(text);
    });
    Subscription second = owner->died.Subscribe([&] { log.push_back("second"); });
    owner->died.Invoke();
    // The event and its handlers are gone: nothing more may run, and the tokens are no-ops.
    EXPECT_EQ(log, (std::vector<std::string>{std::string(64, 'x')}));
    first.Reset();
    second.Reset();
}

TEST(EventTest, OnceHandlerRaisingTheEventAgainRunsOnce) {
    Event<> e;
    int n = 0;
    e.SubscribeOnce([&] {
        ++n;
        e.Invoke();
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(e.HandlerCount(), 0u);
}
