/*
 * Checks how notifications reach observers: by name, in order of registration and, where an
 * observer asked for it, only from one sender. Handlers append to an Events vector owned by the
 * test, so its contents give both the calls and their order. The table test has the first handler
 * change the observers in the middle of a post, then posts again to show what lasts. The last test
 * uses the process-wide center, which outlives the test and must be left without its observer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/core/NotificationCenter.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Observers are told apart by these addresses, as a game object's `this` would be.
struct Observers {
    // The values are never set or read; distinct addresses are all that is needed.
    int a, b, c, d;
};

TEST(NotificationCenter, DeliversByNameInRegistrationOrderAndFiltersBySender) {
    // Declared first and so destroyed last, after the center that still has mine as a sender
    // filter.
    AutoreleasePool pool;
    NotificationCenter center;
    Observers o;
    Events events;
    String* mine = String::create("mine");
    String* other = String::create("other");
    auto note = [&](const char* who) {
        // who is captured by value, because the handler runs long after note() has returned;
        // events is shared by reference. A post without an object arrives as null, and
        // dynamic_cast passes that through to the "null" text.
        return [&events, who](Ref* object) {
            auto* text = dynamic_cast<String*>(object);
            events.push_back(std::string(who) + ":" + (text ? text->getString() : "null"));
        };
    };
    center.addObserver(&o.a, "coins", note("a"));
    center.addObserver(&o.b, "coins", note("b"), mine);
    center.addObserver(&o.c, "lives", note("c"));
    // The same target and name are already registered, so this add is ignored: "a again" turns up
    // nowhere below.
    center.addObserver(&o.a, "coins", note("a again"));

    center.postNotification("coins", mine);
    center.postNotification("coins", other);
    center.postNotification("coins");
    center.postNotification("nobody");
    // Only the first post matches b's sender filter. A post with no sender does not match it
    // either, so b stays silent for both others, and c listens to another name.
    EXPECT_EQ(events, (Events{"a:mine", "b:mine", "a:other", "a:null"}));

    center.removeObserver(&o.a, "coins");
    EXPECT_FALSE(center.hasObserver(&o.a, "coins"));
    EXPECT_TRUE(center.hasObserver(&o.b, "coins"));
    center.addObserver(&o.c, "coins", note("c"));
    // Removal by target spans names: c has one entry under "lives" and one under "coins", hence 2,
    // and nothing is left for the second call.
    EXPECT_EQ(center.removeAllObservers(&o.c), 2);
    EXPECT_EQ(center.removeAllObservers(&o.c), 0);
    events.clear();
    center.postNotification("coins", mine);
    center.postNotification("lives");
    EXPECT_EQ(events, (Events{"b:mine"}));
}

TEST(NotificationCenter, ObserversChangedDuringAPostBehave) {
    struct Case {
        const char* label;
        // Runs inside a's handler, so the center is in the middle of delivering "tick" at that
        // moment.
        std::function<void(NotificationCenter&, Observers&, Events&)> duringA;
        Events firstPost;
        Events secondPost;
    };
    // a, b and c all observe "tick" in that order; a's handler makes the change on the first post.
    const Case cases[] = {
        {"a removes itself",
         [](NotificationCenter& n, Observers& o, Events&) { n.removeObserver(&o.a, "tick"); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a removes a later observer, which is not called even in this post",
         [](NotificationCenter& n, Observers& o, Events&) { n.removeAllObservers(&o.b); },
         {"a", "c"},
         {"a", "c"}},
        {"a adds an observer, which waits for the next post",
         [](NotificationCenter& n, Observers& o, Events& events) {
             n.addObserver(&o.d, "tick", [&events](Ref*) { events.push_back("new"); });
         },
         {"a", "b", "c"},
         {"a", "b", "c", "new"}},
        {"a removes and re-adds itself at the end",
         [](NotificationCenter& n, Observers& o, Events& events) {
             // Going and coming back loses the old place: a2 waits for the next post and is then
             // called after c.
             n.removeObserver(&o.a, "tick");
             n.addObserver(&o.a, "tick", [&events](Ref*) { events.push_back("a2"); });
         },
         {"a", "b", "c"},
         {"b", "c", "a2"}},
        {"a posts another name from inside the post",
         [](NotificationCenter& n, Observers&, Events&) { n.postNotification("inner"); },
         {"a", "inner", "b", "c"},
         {"a", "b", "c"}},
        {"a's nested post of the same name runs the others first, and the change in it holds",
         [](NotificationCenter& n, Observers& o, Events&) {
             // With a gone, the nested post calls b and c. Then c is removed, so the outer post,
             // which had reached only a, goes on with b and skips c: a, b, c, b.
             n.removeObserver(&o.a, "tick");
             n.postNotification("tick");
             n.removeObserver(&o.c, "tick");
         },
         {"a", "b", "c", "b"},
         {"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NotificationCenter center;
        Observers o;
        Events events;
        bool first = true;
        center.addObserver(&o.a, "tick", [&](Ref*) {
            events.push_back("a");
            if (first) {
                // Cleared before the change runs, so any later call of this handler, nested or
                // not, only logs.
                first = false;
                c.duringA(center, o, events);
            }
        });
        center.addObserver(&o.b, "tick", [&](Ref*) { events.push_back("b"); });
        center.addObserver(&o.c, "tick", [&](Ref*) { events.push_back("c"); });
        // The same target under a second name; it is heard only in the case that posts "inner".
        center.addObserver(&o.c, "inner", [&](Ref*) { events.push_back("inner"); });
        center.postNotification("tick");
        EXPECT_EQ(events, c.firstPost);
        events.clear();
        center.postNotification("tick");
        EXPECT_EQ(events, c.secondPost);
    }
}

TEST(NotificationCenter, TheProcessWideCenterIsOne) {
    int target = 0;
    int heard = 0;
    NotificationCenter::getInstance().addObserver(&target, "ping", [&](Ref*) { ++heard; });
    NotificationCenter::getInstance().postNotification("ping");
    // The handler refers to locals of this test, so it must be gone from the shared center before
    // they are. The count of 1 also shows that both getInstance() calls reached the same object.
    EXPECT_EQ(NotificationCenter::getInstance().removeAllObservers(&target), 1);
    NotificationCenter::getInstance().postNotification("ping");
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace engine
