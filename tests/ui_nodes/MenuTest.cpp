/*
 * Drives menus with simulated touches and checks which item is pressed, how it looks meanwhile and
 * whether the touch goes on to handlers below. Each fixture button appends its name to a shared
 * list when activated, and a delegate under the menus counts the touches that get past them. A
 * touch is claimed or passed on when it begins; moves change only the look, and the release
 * decides whether the callback runs. The last tests cover image fallback, toggles and alignment,
 * partly without touches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

// Whatever reaches the handlers below the menus (the game layer's own touch handling).
class Underneath : public TargetedTouchDelegate {
public:
    // Returns true to claim whatever arrives, and counts only beginnings. A count of 0 after a tap
    // therefore means that a menu kept the touch.
    bool onTouchBegan(Touch* /*touch*/) override {
        ++began;
        return true;
    }
    int began = 0;
};

class MenuTest : public UiFixture {
protected:
    // The three images have the same size, so a button covers the same area in every state. Items
    // are centred on their position: one at (100, 100) covers x from 80 to 120 and y from 90 to
    // 110.
    MenuTest() {
        textures.add("n.png", 40, 20);
        textures.add("s.png", 40, 20);
        textures.add("d.png", 40, 20);
        director().getTouchDispatcher().addTargetedDelegate(&underneath, 0, true);
    }
    // The dispatcher was given the address of a member, so it must let go of it before the member
    // is destroyed.
    ~MenuTest() override { director().getTouchDispatcher().removeDelegate(&underneath); }

    // The callback holds its own copy of the name, since the parameter is gone by the time of a
    // tap. It also holds the fixture, whose list keeps the order of activation.
    MenuItemImage* button(const std::string& name, const Point& at) {
        MenuItemImage* item = MenuItemImage::create(
            "n.png", "s.png", "d.png", [this, name](Ref*) { pressed.push_back(name); });
        item->setPosition(at);
        return item;
    }

    Underneath underneath;
    std::vector<std::string> pressed;
};

TEST_F(MenuTest, ClaimsOnlyTouchesThatBeginOnItsShownEnabledItems) {
    MenuItemImage* enabled = button("enabled", {100, 100});
    MenuItemImage* disabled = button("disabled", {200, 100});
    MenuItemImage* hidden = button("hidden", {300, 100});
    disabled->setEnabled(false);
    hidden->setVisible(false);
    Menu* menu = Menu::create({enabled, disabled, hidden});
    // With the menu at the origin, item positions and touch points share the same coordinates.
    menu->setPosition(0, 0);
    scene->addChild(menu);

    struct Case {
        Point at;
        int reachesUnderneath;
    } cases[] = {
        {{100, 100}, 0},  // centre of the enabled item
        {{119, 109}, 0},  // just inside its corner
        {{121, 100}, 1},  // just outside
        {{200, 100}, 1},  // disabled item
        {{300, 100}, 1},  // hidden item
        {{10, 10}, 1},    // no item at all
    };
    for (const Case& c : cases) {
        // Reset for each tap, so that each case is judged by its own touch alone.
        underneath.began = 0;
        tap(c.at);
        EXPECT_EQ(underneath.began, c.reachesUnderneath) << c.at.x << "," << c.at.y;
    }
    // Only the first two cases hit the enabled item. The names also show that the disabled and
    // hidden ones were never activated.
    EXPECT_EQ(pressed, (std::vector<std::string>{"enabled", "enabled"}));

    // A disabled menu takes nothing at all.
    underneath.began = 0;
    menu->setEnabled(false);
    // The same point activated the item in the first case, so only the menu's own state can make
    // the difference.
    tap({100, 100});
    EXPECT_EQ(underneath.began, 1);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(MenuTest, PressedLookFollowsTheFingerAndOnlyAReleaseOverTheItemActivates) {
    MenuItemImage* item = button("ok", {100, 100});
    scene->addChild(Menu::create({item}));
    item->getParent()->setPosition(0, 0);

    // Returns the first visible image, looking in the order normal, selected, disabled, or null
    // when none is shown.
    const auto shown = [item] {
        for (Node* image :
             {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            if (image->isVisible()) {
                return image;
            }
        }
        return static_cast<Node*>(nullptr);
    };
    EXPECT_EQ(shown(), item->getNormalImage());
    touchDown({100, 100});
    EXPECT_EQ(shown(), item->getSelectedImage());
    // Well outside the item's 40 x 20 area; (105, 95) below is inside it again. The press look
    // follows each move, both out and back in.
    touchMove({150, 150});
    EXPECT_EQ(shown(), item->getNormalImage());
    touchMove({105, 95});
    EXPECT_EQ(shown(), item->getSelectedImage());
    touchMove({150, 150});
    // The finger is off the item when it lifts, so nothing is activated although the touch began
    // there and came back once.
    touchUp({150, 150});
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(underneath.began, 0);  // the touch stayed the menu's though it left the item

    item->setEnabled(false);
    EXPECT_EQ(shown(), item->getDisabledImage());
    item->setEnabled(true);
    touchDown({100, 100});
    item->setEnabled(false);  // disabled while held: the release does nothing
    touchUp({100, 100});
    EXPECT_TRUE(pressed.empty());
    // A fresh tap must work again, which shows that the abandoned press left nothing behind in the
    // item or the menu.
    item->setEnabled(true);
    tap({100, 100});
    EXPECT_EQ(pressed, std::vector<std::string>{"ok"});
}

TEST_F(MenuTest, ASecondFingerDoesNotPressWhileTheFirstHoldsTheMenu) {
    MenuItemImage* a = button("a", {100, 100});
    MenuItemImage* b = button("b", {200, 100});
    Menu* menu = Menu::create({a, b});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    // The second argument tells the fingers apart. The menu follows one touch at a time, from its
    // beginning to its release.
    touchDown({100, 100}, 1);
    touchDown({200, 100}, 2);  // goes on to the handlers below
    EXPECT_EQ(underneath.began, 1);
    EXPECT_FALSE(b->isSelected());
    // The second finger lifts first, over b. That must neither activate b nor end the first
    // finger's hold on a.
    touchUp({200, 100}, 2);
    touchUp({100, 100}, 1);
    EXPECT_EQ(pressed, std::vector<std::string>{"a"});
}

TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlapAndTheSenderIsTheItem) {
    // The two areas overlap: this item covers x from 80 to 120 and the next one 90 to 130. At 105
    // both are hit and the one added later wins; at 85 only this one is.
    MenuItemImage* below = button("below", {100, 100});
    MenuItemImage* above = button("above", {110, 100});
    Ref* sender = nullptr;
    // Replaces the callback that button() installed, so a tap on this item no longer adds a name
    // to pressed.
    above->setCallback([&sender](Ref* s) { sender = s; });
    above->setUserObject(below);
    Menu* menu = Menu::create({below, above});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    tap({105, 100});
    EXPECT_EQ(sender, above);
    EXPECT_EQ(static_cast<MenuItem*>(sender)->getUserObject(), below);
    tap({85, 100});
    EXPECT_EQ(pressed, std::vector<std::string>{"below"});
}

TEST_F(MenuTest, ImageItemsNeedTheirNormalImageOnly) {
    LogCapture quiet;
    // Without the normal image there is no item at all, even though the selected image exists.
    EXPECT_EQ(MenuItemImage::create("missing.png", "s.png"), nullptr);
    MenuItemImage* item = MenuItemImage::create("n.png", "missing.png", "missing.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    item->setEnabled(false);
    // With no disabled image to show, the normal one stays visible, so disabling never makes the
    // item vanish.
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ToggleStepsThroughItsItemsBeforeTheCallbackReadsTheIndex) {
    textures.add("off.png", 30, 30);
    textures.add("on.png", 50, 30);
    std::vector<std::size_t> seen;
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&seen](Ref* sender) {
            // The index read here is already the new one, because the toggle steps on before it
            // calls back.
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {MenuItemImage::create("off.png", "off.png"), MenuItemImage::create("on.png", "on.png")});
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(100, 100);
    Menu* menu = Menu::create({toggle});
    menu->setPosition(0, 0);
    scene->addChild(menu);

    // The toggle takes the size of the item it shows, so its touch area changes with the state as
    // well.
    EXPECT_EQ(toggle->getContentSize(), Size(30, 30));
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getContentSize(), Size(50, 30));
    // There are only two items, so index 7 is out of range and the selection stays at 1.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    // From index 1 the first tap wraps round to 0 and the second steps to 1, hence the order {0,
    // 1}.
    tap({100, 100});
    tap({100, 100});
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(toggle->getChildrenCount(), 1u);  // only the shown state is a child

    // The press is passed on to the shown item, index 1. The release steps to index 0, which must
    // come up unpressed.
    touchDown({100, 100});
    EXPECT_TRUE(toggle->getSelectedItem()->isSelected());
    touchUp({100, 100});
    EXPECT_FALSE(toggle->getSubItems()[0]->isSelected());

    // Index 0 is the one showing now, so this checks that the hidden state is disabled too. The
    // three recorded calls are the two taps and the press above.
    toggle->setEnabled(false);
    EXPECT_FALSE(toggle->getSubItems()[1]->isEnabled());
    tap({100, 100});
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(MenuItemToggle::create({}, {}), nullptr);
}

TEST_F(MenuTest, AlignmentLinesItemsUpRoundTheOriginWithThePadding) {
    textures.add("wide.png", 60, 20);
    MenuItemImage* a = MenuItemImage::create("n.png", "");
    MenuItemImage* b = MenuItemImage::create("wide.png", "");
    Menu* menu = Menu::create({a, b});
    // The row is centred on the origin and so starts at -55. The first centre is -55 + 20 = -35,
    // and the second is -55 + 40 + 10 + 30 = 25.
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Point(-35, 0));  // total 40 + 10 + 60 = 110
    EXPECT_EQ(b->getPosition(), Point(25, 0));
    // The column is 40 high and is filled from the top down, so the first item is centred at 20 -
    // 10 = 10.
    menu->alignItemsVerticallyWithPadding(0);
    EXPECT_EQ(a->getPosition(), Point(0, 10));
    EXPECT_EQ(b->getPosition(), Point(0, -10));
}

}  // namespace
}  // namespace engine
