/*
 * Checks who receives a touch, in what order, and what happens when handlers come and go while
 * touches are in progress. Recording delegates append one line per callback to a shared event
 * list, and each test compares that list with the exact sequence it expects. Targeted delegates
 * are asked first, one touch at a time, and answer from the began callback whether they claim it;
 * standard delegates then get the touches nobody swallowed as one set. The tests feed the phases
 * by hand as began, moved, then ended or cancelled, because later phases depend on claims made in
 * the first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// A targeted handler whose behaviour each test sets through its public functions. It logs a line
// such as "a began 1" for every callback, in a list it only refers to, so handlers that share a
// list reveal their relative order.
class Target : public TargetedTouchDelegate {
public:
    Target(std::string name, Events& events) : name_(std::move(name)), events_(events) {}

    // Claims every touch unless a test replaces it.
    std::function<bool(Touch*)> claims = [](Touch*) { return true; };
    // Hooks that run inside the callback, which lets a test change registrations in the middle of
    // a dispatch.
    std::function<void()> onBegan;
    std::function<void()> onMoved;

    bool onTouchBegan(Touch* touch) override {
        // Logged before the answer is known, so a handler that declines still shows up with a
        // began line.
        record("began", touch);
        // The answer is fixed before the hook runs and returned after it. A handler can therefore
        // remove itself in the hook and still return a claim, which the dispatcher has to cope
        // with.
        const bool claimed = claims(touch);
        if (onBegan) {
            onBegan();
        }
        return claimed;
    }
    void onTouchMoved(Touch* touch) override {
        record("moved", touch);
        if (onMoved) {
            onMoved();
        }
    }
    void onTouchEnded(Touch* touch) override { record("ended", touch); }
    void onTouchCancelled(Touch* touch) override { record("cancelled", touch); }

private:
    void record(const char* phase, Touch* touch) {
        events_.push_back(name_ + " " + phase + " " + std::to_string(touch->getId()));
    }
    std::string name_;
    Events& events_;
};

// Logs each call as one line with the whole set in braces. A single call with two touches,
// "{1,3}", can thus be told apart from two calls with one touch each.
class Standard : public StandardTouchDelegate {
public:
    Standard(std::string name, Events& events) : name_(std::move(name)), events_(events) {}

    void onTouchesBegan(const std::vector<Touch*>& touches) override { record("began", touches); }
    void onTouchesMoved(const std::vector<Touch*>& touches) override { record("moved", touches); }
    void onTouchesEnded(const std::vector<Touch*>& touches) override { record("ended", touches); }
    void onTouchesCancelled(const std::vector<Touch*>& touches) override {
        record("cancelled", touches);
    }

private:
    void record(const char* phase, const std::vector<Touch*>& touches) {
        std::string line = name_ + " " + phase + " {";
        for (Touch* touch : touches) {
            // A comma goes before every id except the one right after the opening brace: "{", then
            // "{1", then "{1,3".
            line += (line.back() == '{' ? "" : ",") + std::to_string(touch->getId());
        }
        events_.push_back(line + "}");
    }
    std::string name_;
    Events& events_;
};

class TouchDispatcherTest : public ::testing::Test {
protected:
    // Returns the same Touch object for an id each time it is asked, so the phases of one gesture
    // refer to one touch. The map keeps a reference to each, which leaves the raw pointers valid
    // for the whole test, even if a pool drains.
    std::vector<Touch*> touches(std::initializer_list<int> ids) {
        std::vector<Touch*> result;
        for (int id : ids) {
            auto& held = touches_[id];
            if (!held) {
                held = Touch::create(id);
            }
            result.push_back(held.get());
        }
        return result;
    }
    // One finger down, moved and lifted.
    void tap(int id) {
        dispatcher.touchesBegan(touches({id}));
        dispatcher.touchesMoved(touches({id}));
        dispatcher.touchesEnded(touches({id}));
    }
    // Each target sits in its own allocation, so the returned reference stays valid when the
    // vector grows.
    Target& target(const std::string& name) {
        targets_.push_back(std::make_unique<Target>(name, events));
        return *targets_.back();
    }

    // Declared first, so it exists before any touch is created and is destroyed after the other
    // members.
    AutoreleasePool pool;
    Events events;
    TouchDispatcher dispatcher;

private:
    std::map<int, RefPtr<Touch>> touches_;
    std::vector<std::unique_ptr<Target>> targets_;
};

TEST_F(TouchDispatcherTest, OrdersClaimsAndSwallows) {
    struct Registration {
        const char* name;
        int priority;
        bool swallows;
        bool claims;
    };
    struct Case {
        const char* label;
        std::vector<Registration> registrations;
        Events expected;
    };
    // Swallowing counts only together with a claim: in the first case all three handlers would
    // swallow, yet the standard handler gets everything because none claims. In the third case a
    // lets the touch through, b claims and swallows it, and neither c nor the standard handler
    // hears of it.
    const Case cases[] = {
        {"lower priority first, nobody claims: the standard handler gets every phase",
         {{"a", 0, true, false}, {"b", -1, true, false}, {"c", 5, true, false}},
         {"b began 1", "a began 1", "c began 1", "std began {1}", "std moved {1}",
          "std ended {1}"}},
        {"equal priorities: the later registration first, and its swallow hides the touch",
         {{"a", 0, true, true}, {"b", 0, true, true}},
         {"b began 1", "b moved 1", "b ended 1"}},
        {"a claim without swallowing lets later handlers claim too",
         {{"a", 0, false, true}, {"b", 1, true, true}, {"c", 2, true, true}},
         {"a began 1", "b began 1", "a moved 1", "b moved 1", "a ended 1", "b ended 1"}},
        {"a handler that declines sees neither the moves nor the end",
         {{"a", -128, true, false}, {"b", 0, true, true}},
         {"a began 1", "b began 1", "b moved 1", "b ended 1"}},
        {"claiming without swallowing still leaves the touch to the standard handler",
         {{"a", 0, false, true}},
         {"a began 1", "std began {1}", "a moved 1", "std moved {1}", "a ended 1",
          "std ended {1}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh dispatcher and event list for each case keep registrations and claims from
        // leaking into the next one.
        TouchDispatcher local;
        Events seen;
        std::vector<std::unique_ptr<Target>> handlers;
        for (const Registration& r : c.registrations) {
            handlers.push_back(std::make_unique<Target>(r.name, seen));
            const bool claims = r.claims;
            handlers.back()->claims = [claims](Touch*) { return claims; };
            // Handlers are added in the order listed, which is what decides between equal
            // priorities.
            local.addTargetedDelegate(handlers.back().get(), r.priority, r.swallows);
        }
        Standard standard("std", seen);
        local.addStandardDelegate(&standard, 0);
        local.touchesBegan(touches({1}));
        local.touchesMoved(touches({1}));
        local.touchesEnded(touches({1}));
        EXPECT_EQ(seen, c.expected);
    }
}

// The shape of every screen with a dialog: the scene's layer at 0, the scene's menu at -128, then
// a modal dialog at -128 that swallows everything, then the dialog's own buttons at -128.
TEST_F(TouchDispatcherTest, ModalDialogAtMenuPriorityShieldsTheSceneButNotItsOwnButtons) {
    // Builds a claim test that accepts a single touch id, standing in for a hit test on a button's
    // area.
    auto hits = [](int id) { return [id](Touch* touch) { return touch->getId() == id; }; };
    Target& layer = target("layer");
    Target& sceneMenu = target("sceneMenu");
    sceneMenu.claims = hits(1);
    Target& dialog = target("dialog");
    Target& dialogMenu = target("dialogMenu");
    dialogMenu.claims = hits(2);
    // The order of these calls matters. Among equal priorities the latest comes first, so touches
    // are offered to dialogMenu, dialog, sceneMenu and then layer.
    dispatcher.addTargetedDelegate(&layer, 0, true);
    dispatcher.addTargetedDelegate(&sceneMenu, -128, true);
    dispatcher.addTargetedDelegate(&dialog, -128, true);
    dispatcher.addTargetedDelegate(&dialogMenu, -128, true);

    // dialogMenu declines touch 1, then the dialog claims and swallows it, so sceneMenu is not
    // even asked.
    tap(1);  // on a scene button, under the dialog
    tap(2);  // on a dialog button
    EXPECT_EQ(events,
              (Events{"dialogMenu began 1", "dialog began 1", "dialog moved 1", "dialog ended 1",
                      "dialogMenu began 2", "dialogMenu moved 2", "dialogMenu ended 2"}));

    events.clear();
    // With both dialog handlers gone the scene's menu is first again. It swallows touch 1, so the
    // layer behind it stays silent.
    dispatcher.removeDelegate(&dialogMenu);
    dispatcher.removeDelegate(&dialog);
    tap(1);
    EXPECT_EQ(events, (Events{"sceneMenu began 1", "sceneMenu moved 1", "sceneMenu ended 1"}));
}

TEST_F(TouchDispatcherTest, StandardHandlersGetTheUnswallowedTouchesOfEachPhaseAsOneSet) {
    Target& picker = target("picker");
    picker.claims = [](Touch* touch) { return touch->getId() == 2; };
    // The picker is asked about all three touches but claims only touch 2, which its swallow then
    // withholds from the standard handlers.
    dispatcher.addTargetedDelegate(&picker, 0, true);
    Standard later("later", events);
    Standard first("first", events);
    // Added in the reverse of their priorities, so the expected order can come only from the
    // priorities.
    dispatcher.addStandardDelegate(&later, 1);
    dispatcher.addStandardDelegate(&first, -1);

    dispatcher.touchesBegan(touches({1, 2, 3}));
    dispatcher.touchesMoved(touches({2}));  // only the swallowed finger: no standard call
    // The set is split again on cancel: the picker gets touch 2 and the standard handlers get what
    // remains, {3}. Touch 1 is not part of this call and appears nowhere.
    dispatcher.touchesCancelled(touches({3, 2}));
    EXPECT_EQ(events, (Events{"picker began 1", "picker began 2", "picker began 3",
                              "first began {1,3}", "later began {1,3}", "picker moved 2",
                              "picker cancelled 2", "first cancelled {3}", "later cancelled {3}"}));
}

TEST_F(TouchDispatcherTest, ChangesFromInsideACallbackTakeEffectAfterTheDispatch) {
    struct Case {
        const char* label;
        std::function<void(TouchDispatcher&, Target& a, Target& b, Target& c)> duringABegan;
        Events expected;
        bool aRegistered, bRegistered, cRegistered;
    };
    // a at 0 and b at 1 both claim without swallowing; c is registered by some cases.
    const Case cases[] = {
        {"a removes itself: its claim is dropped and it is never called again",
         [](TouchDispatcher& d, Target& a, Target&, Target&) { d.removeDelegate(&a); },
         {"a began 1", "b began 1", "b moved 1", "b ended 1", "b began 2", "b moved 2",
          "b ended 2"},
         false,
         true,
         false},
        {"a removes b: b is skipped even later in the same dispatch",
         [](TouchDispatcher& d, Target&, Target& b, Target&) { d.removeDelegate(&b); },
         {"a began 1", "a moved 1", "a ended 1", "a began 2", "a moved 2", "a ended 2"},
         true,
         false,
         false},
        {"a adds c in front of everyone: c joins from the next dispatch",
         [](TouchDispatcher& d, Target&, Target&, Target& c) {
             // At priority -5 c goes ahead of a and b, but only from touch 2 on. It never claimed
             // touch 1, so it gets neither the move nor the end of that one.
             if (!d.hasDelegate(&c)) {
                 d.addTargetedDelegate(&c, -5, false);
             }
         },
         {"a began 1", "b began 1", "a moved 1", "b moved 1", "a ended 1", "b ended 1", "c began 2",
          "a began 2", "b began 2", "c moved 2", "a moved 2", "b moved 2", "c ended 2", "a ended 2",
          "b ended 2"},
         true,
         true,
         true},
        {"a moves itself behind b: the order changes after the dispatch, the claim stays",
         [](TouchDispatcher& d, Target& a, Target&, Target&) { d.setPriority(&a, 2); },
         {"a began 1", "b began 1", "b moved 1", "a moved 1", "b ended 1", "a ended 1", "b began 2",
          "a began 2", "b moved 2", "a moved 2", "b ended 2", "a ended 2"},
         true,
         true,
         false},
        {"a removes everyone",
         [](TouchDispatcher& d, Target&, Target&, Target&) { d.removeAllDelegates(); },
         {"a began 1"},
         false,
         false,
         false},
        {"a removes and re-adds itself: it is a new registration with no claim",
         [](TouchDispatcher& d, Target& a, Target&, Target&) {
             // The callback goes on to return a claim, but that belongs to the registration just
             // removed. The new one has claimed nothing, so a misses the rest of touch 1 and takes
             // part normally from touch 2.
             d.removeDelegate(&a);
             d.addTargetedDelegate(&a, 0, false);
         },
         {"a began 1", "b began 1", "b moved 1", "b ended 1", "a began 2", "b began 2", "a moved 2",
          "b moved 2", "a ended 2", "b ended 2"},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TouchDispatcher local;
        Events seen;
        Target a("a", seen), b("b", seen), extra("c", seen);
        // Limits the change to the first began callback. The second gesture then runs undisturbed
        // and shows the lasting effect.
        bool once = true;
        a.onBegan = [&] {
            if (once) {
                once = false;
                c.duringABegan(local, a, b, extra);
                // The callback sees its own change at once.
                EXPECT_EQ(local.hasDelegate(&a), c.aRegistered);
                EXPECT_EQ(local.hasDelegate(&b), c.bRegistered);
                EXPECT_EQ(local.hasDelegate(&extra), c.cRegistered);
            }
        };
        // b is added first although it is to be called second, so the starting order rests on
        // priority alone.
        local.addTargetedDelegate(&b, 1, false);
        local.addTargetedDelegate(&a, 0, false);
        // Touch 1 shows what the change does to a gesture in progress, touch 2 what it does to a
        // new one.
        for (int id : {1, 2}) {
            local.touchesBegan(touches({id}));
            local.touchesMoved(touches({id}));
            local.touchesEnded(touches({id}));
        }
        EXPECT_EQ(seen, c.expected);
        // Checked again after both gestures: what the callback saw must match the state that
        // remains once the dispatches are over.
        EXPECT_EQ(local.hasDelegate(&a), c.aRegistered);
        EXPECT_EQ(local.hasDelegate(&b), c.bRegistered);
        EXPECT_EQ(local.hasDelegate(&extra), c.cRegistered);
    }
}

// A swallow lasts only as long as its registration. The handler behind, which was never offered
// the touch at its beginning, must not receive it halfway through.
TEST_F(TouchDispatcherTest, RemovingASwallowerMidGestureHandsTheRestOfTheTouchOn) {
    Target& front = target("front");
    Target& back = target("back");
    Standard standard("std", events);
    dispatcher.addTargetedDelegate(&back, 1, false);
    dispatcher.addTargetedDelegate(&front, 0, true);
    dispatcher.addStandardDelegate(&standard, 0);
    // Removed from inside another handler's callback, and from outside any dispatch.
    Target& remover = target("remover");
    // Declining keeps the remover out of the later phases and lets the touch go on to front.
    remover.claims = [](Touch*) { return false; };
    remover.onBegan = [&] { dispatcher.removeDelegate(&remover); };
    dispatcher.addTargetedDelegate(&remover, -1, false);

    dispatcher.touchesBegan(touches({1}));
    // Front claimed and swallowed touch 1, so back and the standard handler have seen nothing so
    // far. From here the standard handler gets the move and the end without a began, while back
    // gets nothing because it holds no claim.
    dispatcher.removeDelegate(&front);
    dispatcher.touchesMoved(touches({1}));
    dispatcher.touchesEnded(touches({1}));
    EXPECT_EQ(events,
              (Events{"remover began 1", "front began 1", "std moved {1}", "std ended {1}"}));
    EXPECT_FALSE(dispatcher.hasDelegate(&front));
    EXPECT_FALSE(dispatcher.hasDelegate(&remover));
}

// A layer is a node first and a touch delegate second; it unregisters with its own address.
class LayerLike : public Ref, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    explicit LayerLike(Events& events) : events_(events) {}
    // Declines, so the same touch also reaches the standard half of the object.
    bool onTouchBegan(Touch*) override {
        events_.push_back("targeted");
        return false;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { events_.push_back("standard"); }

private:
    Events& events_;
};

TEST_F(TouchDispatcherTest, KnowsAHandlerByEitherAddressAndRegistersItOnce) {
    // Created with new because it is reference counted. The test holds the first reference and
    // gives it up with release() below.
    auto* layer = new LayerLike(events);
    const void* whole = layer;
    const void* targetedPart = static_cast<TargetedTouchDelegate*>(layer);
    // With several bases, the delegate part lies at an offset inside the object. If the two
    // addresses were equal, the lookups below would not tell the cases apart.
    ASSERT_NE(whole, targetedPart);

    dispatcher.addTargetedDelegate(layer, 0, false);
    // A second registration of the same handler must not lead to a second call: one touch yields a
    // single "targeted" line. The standard registration is separate and still counts.
    dispatcher.addTargetedDelegate(layer, -3, true);
    dispatcher.addStandardDelegate(layer, 0);
    EXPECT_TRUE(dispatcher.hasDelegate(whole));
    EXPECT_TRUE(dispatcher.hasDelegate(targetedPart));
    dispatcher.touchesBegan(touches({1}));
    EXPECT_EQ(events, (Events{"targeted", "standard"}));

    // One removal by the object's own address ends both the targeted and the standard
    // registration, as the empty event list after touch 2 confirms.
    dispatcher.removeDelegate(whole);
    EXPECT_FALSE(dispatcher.hasDelegate(targetedPart));
    // Released only after it has been unregistered, and before another touch is sent.
    layer->release();
    events.clear();
    dispatcher.touchesBegan(touches({2}));
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchDispatcherTest, DeliversNothingWhileEventsAreOff) {
    Target& only = target("only");
    dispatcher.addTargetedDelegate(&only, 0, true);
    // Touches that arrive while events are off are dropped, not queued: after switching on again,
    // only touch 2 is reported.
    dispatcher.setDispatchEvents(false);
    tap(1);
    EXPECT_TRUE(events.empty());
    dispatcher.setDispatchEvents(true);
    tap(2);
    EXPECT_EQ(events, (Events{"only began 2", "only moved 2", "only ended 2"}));
}

}  // namespace
}  // namespace engine
