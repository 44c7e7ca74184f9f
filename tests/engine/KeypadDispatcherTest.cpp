/*
 * Checks the order in which a dispatcher hands Back and Menu to its delegates, and what happens
 * when that set changes during a dispatch. Keys objects write their name and the key into one
 * Events vector owned by the test, so a single comparison shows both who was called and when. The
 * result of dispatchKey is false while there are no delegates and true once one gets the key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/KeypadDispatcher.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

class Keys : public KeypadDelegate {
public:
    Keys(std::string name, Events& events) : name_(std::move(name)), events_(events) {}
    std::function<void()> onBack;
    void keyBackClicked() override {
        events_.push_back(name_ + " back");
        if (onBack) {
            onBack();
        }
    }
    void keyMenuClicked() override { events_.push_back(name_ + " menu"); }

private:
    std::string name_;
    Events& events_;
};

TEST(KeypadDispatcher, HandsEachKeyToEveryDelegateLatestFirst) {
    Events events;
    KeypadDispatcher dispatcher;
    EXPECT_FALSE(dispatcher.dispatchKey(KeypadKey::Back));
    Keys scene("scene", events), dialog("dialog", events);
    dispatcher.addDelegate(&scene);
    dispatcher.addDelegate(&dialog);
    // The second add of scene changes nothing: it is neither called twice nor moved ahead of
    // dialog.
    dispatcher.addDelegate(&scene);
    EXPECT_TRUE(dispatcher.dispatchKey(KeypadKey::Back));
    EXPECT_TRUE(dispatcher.dispatchKey(KeypadKey::Menu));
    EXPECT_EQ(events, (Events{"dialog back", "scene back", "dialog menu", "scene menu"}));
}

TEST(KeypadDispatcher, DelegatesChangedByACallbackWaitForTheNextKey) {
    Events events;
    KeypadDispatcher dispatcher;
    Keys scene("scene", events), dialog("dialog", events), newcomer("newcomer", events);
    // The dialog closes on back, and the screen under it opens another one.
    dialog.onBack = [&] {
        dispatcher.removeDelegate(&dialog);
        // The scene goes before its turn in this same press, so it hears nothing, while newcomer
        // is first called by the second press.
        dispatcher.removeDelegate(&scene);
        dispatcher.addDelegate(&newcomer);
    };
    dispatcher.addDelegate(&scene);
    dispatcher.addDelegate(&dialog);
    EXPECT_TRUE(dispatcher.dispatchKey(KeypadKey::Back));
    EXPECT_TRUE(dispatcher.dispatchKey(KeypadKey::Back));
    EXPECT_EQ(events, (Events{"dialog back", "newcomer back"}));
    EXPECT_FALSE(dispatcher.hasDelegate(&dialog));
    EXPECT_TRUE(dispatcher.hasDelegate(&newcomer));
}

}  // namespace
}  // namespace engine
