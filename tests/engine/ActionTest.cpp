/*
 * Checks how actions change a node over time when the director steps frame by frame. A test gives
 * an action to a node, runs a counted number of frames, and looks at the node just before and at
 * the frame where something should happen. Most of the numbers follow from one rule: the first
 * frame shows the start, and each later one adds a sixtieth of a second. Later tests cover what
 * happens when an action stops or destroys its own target, and sprite animation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Animate.h"
#include "engine/core/BezierActions.h"
#include "engine/core/Blink.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeActions.h"
#include "engine/core/JumpActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "engine/core/TintActions.h"
#include "engine/core/VisibilityActions.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// A node on the running stage. The first frame after runAction shows t = 0, so an action of d
// seconds ends in frame 1 + 60 d.
class ActionTest : public EngineFixture {
protected:
    ActionTest() {
        scene = Scene::create();
        director().runWithScene(scene);
        // This frame puts the scene on the stage before any action is added, so the counts in the
        // tests begin with the action's own first frame.
        frames(1);
        node = Node::create();
        scene->addChild(node);
        frame = 0;
    }
    // Runs frames, counting them from the last runAction.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // The count goes up before the frame runs, so a callback fired within that frame reads
            // the frame's own number.
            ++frame;
            frames(1);
        }
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
    int frame = 0;
};

// The defaults are those of a fresh node, so a case needs to state only the property its action
// changes. A change to any other property then fails the comparison as well.
struct State {
    Point position;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    int opacity = 255;
    Color3B color;
    bool visible = true;
};

State stateOf(const Node* node) {
    // The values are matched to the fields by position, so this list must keep the order in which
    // State declares them.
    return {node->getPosition(), node->getRotation(), node->getScaleX(), node->getScaleY(),
            node->getOpacity(),  node->getColor(),    node->isVisible()};
}

void expectState(const State& actual, const State& expected, const std::string& what) {
    EXPECT_TRUE(actual.position.fuzzyEquals(expected.position, 1e-3f))
        << what << ": position " << actual.position.x << ", " << actual.position.y;
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3f) << what;
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5f) << what;
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5f) << what;
    // Half of 255 is 127.5, so opacity may be off by one step. Colours get no such allowance, and
    // the expected 128 in the cases fixes their rounding.
    EXPECT_NEAR(actual.opacity, expected.opacity, 1) << what;
    EXPECT_EQ(actual.color, expected.color) << what;
    EXPECT_EQ(actual.visible, expected.visible) << what;
}

TEST_F(ActionTest, EveryIntervalActionIsHalfWayAtHalfTimeAndExactAtTheEnd) {
    struct Case {
        std::string name;
        std::function<FiniteTimeAction*()> make;
        // Runs before the action is added, so that the action takes its start values from the
        // prepared node.
        std::function<void(Node*)> prepare;
        State half;  // after 0.25 s of a 0.5 s action
        State end;
    };
    const auto none = [](Node*) {};
    const auto at = [](Point p) {
        State s;
        s.position = p;
        return s;
    };
    const auto withRotation = [](float r) {
        State s;
        s.rotation = r;
        return s;
    };
    const auto withScale = [](float x, float y) {
        State s;
        s.scaleX = x;
        s.scaleY = y;
        return s;
    };
    const auto withOpacity = [](int o) {
        State s;
        s.opacity = o;
        return s;
    };
    const auto withColor = [](Color3B c) {
        State s;
        s.color = c;
        return s;
    };
    // At half time the first control points weigh 3/8 each and the end 1/8. That gives x = 3/8 *
    // 40 + 1/8 * 40 = 20 and y = 3/8 * 40 + 3/8 * 40 = 30.
    const BezierConfig curve{{0.0f, 40.0f}, {40.0f, 40.0f}, {40.0f, 0.0f}};
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {100.0f, 20.0f});
         },
         [](Node* n) { n->setPosition(20.0f, 20.0f); }, at({60.0f, 20.0f}), at({100.0f, 20.0f})},
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {-40.0f, 10.0f});
         },
         none, at({-20.0f, 5.0f}), at({-40.0f, 10.0f})},
        // Two hops of height 10: the half point is the end of the first hop, on the ground.
        {"JumpBy",
         [] {
             return JumpBy::create(0.5f, {40.0f, 0.0f}, 10.0f, 2);
         },
         none, at({20.0f, 0.0f}), at({40.0f, 0.0f})},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {40.0f, 0.0f}, 10.0f, 1);
         },
         none, at({20.0f, 10.0f}), at({40.0f, 0.0f})},
        {"BezierBy", [=] { return BezierBy::create(0.5f, curve); }, none, at({20.0f, 30.0f}),
         at({40.0f, 0.0f})},
        {"BezierTo", [=] { return BezierTo::create(0.5f, curve); },
         [](Node* n) { n->setPosition(0.0f, 0.0f); }, at({20.0f, 30.0f}), at({40.0f, 0.0f})},
        {"RotateBy", [] { return RotateBy::create(0.5f, 90.0f); }, none, withRotation(45.0f),
         withRotation(90.0f)},
        // The short way from 90° to −10° is 100° back.
        {"RotateTo", [] { return RotateTo::create(0.5f, -10.0f); },
         [](Node* n) { n->setRotation(90.0f); }, withRotation(40.0f), withRotation(-10.0f)},
        {"RotateToTheShortWayRound", [] { return RotateTo::create(0.5f, 10.0f); },
         [](Node* n) { n->setRotation(350.0f); }, withRotation(360.0f), withRotation(10.0f)},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.8f); }, [](Node* n) { n->setScale(1.2f); },
         withScale(1.0f, 1.0f), withScale(0.8f, 0.8f)},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 3.0f, 2.0f); }, none, withScale(2.0f, 1.5f),
         withScale(3.0f, 2.0f)},
        {"FadeTo", [] { return FadeTo::create(0.5f, 55); }, none, withOpacity(155),
         withOpacity(55)},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, none, withOpacity(128), withOpacity(0)},
        // Fading in starts from transparent even on an opaque node.
        {"FadeIn", [] { return FadeIn::create(0.5f); }, none, withOpacity(128), withOpacity(255)},
        {"TintTo", [] { return TintTo::create(0.5f, 255, 0, 55); }, none,
         withColor({255, 128, 155}), withColor({255, 0, 55})},
        {"TintBy", [] { return TintBy::create(0.5f, -100, 0, -255); },
         [](Node* n) {
             n->setColor({200, 10, 255});
         },
         withColor({150, 10, 128}), withColor({100, 10, 0})},
    };
    for (const Case& c : cases) {
        Node* target = Node::create();
        scene->addChild(target);
        c.prepare(target);
        target->runAction(c.make());
        // One frame for t = 0 and 15 more make 0.25 s, half of each action's length.
        frames(1 + 15);
        expectState(stateOf(target), c.half, c.name + " at half time");
        EXPECT_EQ(target->numberOfRunningActions(), 1u) << c.name;
        frames(15);
        expectState(stateOf(target), c.end, c.name + " at the end");
        EXPECT_EQ(target->numberOfRunningActions(), 0u) << c.name << " is removed when done";
        // Takes the finished node off the stage so that the next case runs with its own node
        // alone.
        target->removeFromParent();
    }
}

TEST_F(ActionTest, BlinkTogglesAndRestoresTheVisibility) {
    node->runAction(Blink::create(1.0f, 2));
    std::string pattern;
    for (int i = 0; i < 61; ++i) {
        run(1);
        // Looks at the node at i = 1, 16, 31 and 46, one frame into each quarter of the second.
        // Two blinks in one second make four such phases, each blink hidden first and then
        // visible.
        if (i % 15 == 1) {
            pattern += node->isVisible() ? 'v' : '-';
        }
    }
    EXPECT_EQ(pattern, "-v-v");
    EXPECT_TRUE(node->isVisible());
    node->setVisible(false);
    node->runAction(Blink::create(1.0f, 4));
    run(20);
    // The blink is cut off after about a third of its second, so it is the stopping, not the
    // normal end, that must bring back the visibility the node had before.
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());  // the hidden node stays hidden
}

TEST_F(ActionTest, SequenceStartsEachStepWhenTheOneBeforeEnds) {
    std::vector<int> calls;
    node->runAction(Sequence::create(
        {MoveBy::create(0.1f, {10.0f, 0.0f}), CallFunc::create([&] { calls.push_back(frame); }),
         DelayTime::create(0.2f), CallFunc::create([&] { calls.push_back(frame); }),
         MoveBy::create(0.5f, {0.0f, 10.0f})}));
    // The move takes 0.1 s, or 6 frames after the first, so the first callback comes in frame 7.
    // The delay adds 12 frames and brings the second to frame 19.
    run(7);
    EXPECT_EQ(calls, std::vector<int>({7}));
    EXPECT_EQ(node->getPosition(), Point(10.0f, 0.0f));
    run(12);
    EXPECT_EQ(calls, std::vector<int>({7, 19}));
    // The last move adds 30 frames and ends in frame 49. After 7 + 12 + 29 = 48 frames the
    // sequence must still be running.
    run(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getPosition(), Point(10.0f, 10.0f));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ZeroLengthStepsAllRunInOneFrame) {
    std::string order;
    node->runAction(Sequence::create(
        {CallFunc::create([&] { order += 'a'; }), Hide::create(),
         CallFuncN::create([&](Node* n) { order += n->isVisible() ? 'v' : 'h'; }), Show::create(),
         Repeat::create(CallFunc::create([&] { order += 'r'; }), 3),
         Spawn::create(
             {CallFunc::create([&] { order += 's'; }), CallFunc::create([&] { order += 't'; })})}));
    run(1);
    // The \"h\" shows that Hide has already taken effect when the next step runs, still within the
    // same frame.
    EXPECT_EQ(order, "ahrrrst");
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // More frames must not run the finished steps a second time.
    run(5);
    EXPECT_EQ(order, "ahrrrst");
}

TEST_F(ActionTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    node->runAction(
        Spawn::create({MoveBy::create(0.5f, {30.0f, 0.0f}), RotateBy::create(1.0f, 60.0f)}));
    // In frame 31, half a second has passed: the move is complete while the rotation stands at
    // half of its 60 degrees.
    run(31);
    EXPECT_EQ(node->getPosition(), Point(30.0f, 0.0f));
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3f);
    // After 60 frames the spawn is still there because of its longer rotation, and it ends in
    // frame 61.
    run(29);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(node->getRotation(), 60.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRestartsFromWhereTheLastRoundEnded) {
    node->runAction(Repeat::create(MoveBy::create(0.1f, {10.0f, 0.0f}), 3));
    run(7);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    // Sixteen frames are 15 / 60 = 0.25 s, or two and a half rounds of 10 points each.
    run(9);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
    run(3);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmForMinutes) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.1f, {10.0f, 0.0f}), MoveBy::create(0.1f, {-10.0f, 0.0f}),
                          CallFunc::create([&] { ++rounds; })})));
    const int minutes = 5;
    run(1 + minutes * 60 * 60);
    // A round lasts 0.2 s, so there are 5 a second and 5 * 60 * 5 = 1500 in all.
    EXPECT_EQ(rounds, minutes * 60 * 5);
    // 1.0f / 60 is a little longer than a sixtieth; after minutes the rounds run that little
    // ahead of the frames, but never by a frame.
    EXPECT_NEAR(node->getPositionX(), 0.0f, 0.01f);
    // Six more frames are 0.1 s, which brings the node to the far end of the outward move.
    run(6);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 0.01f);
}

TEST_F(ActionTest, LongFramesCarryTheLeftOverTimeIntoTheNextRound) {
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, {10.0f, 0.0f})));
    // This frame only shows t = 0. Without it, the long frame would be the first one and its time
    // would not count.
    run(1);
    // A quarter of a second covers two rounds of 0.1 s and half of a third, so x becomes 10 + 10 +
    // 5. Dropping the left-over time at a round's end would lose part of this.
    frames(1, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3f);
}

TEST_F(ActionTest, AnActionMayStopItsOwnSequenceOrRemoveItsTarget) {
    // Counts steps that must not run; it stays at 0 throughout the test.
    int after = 0;
    node->runAction(Sequence::create({CallFuncN::create([](Node* n) { n->stopAllActions(); }),
                                      CallFunc::create([&] { ++after; })}));
    // Stopping all actions has to end this second action too, although it was the other one that
    // asked. Its first callback would have come in frame 7, within the ten frames run.
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++after; })})));
    run(10);
    EXPECT_EQ(after, 0);

    bool destroyed = false;
    // The flag outlives the node, so the test can see the destruction without touching freed
    // memory.
    struct Watched : Node {
        bool* flag = nullptr;
        ~Watched() override { *flag = true; }
    };
    auto* watched = new Watched();
    watched->flag = &destroyed;
    // Hands the first reference to the pool, as create() does for ordinary nodes. The scene's
    // reference is then the last one, and removal from the scene destroys the node.
    watched->autorelease();
    scene->addChild(watched);
    watched->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    // Six frames are 5 / 60 s, just short of the delay, so the node is still in the scene. The
    // next frame reaches 0.1 s, and after it the pointer must not be used.
    run(6);
    EXPECT_EQ(watched->getParent(), scene);
    run(1);
    // Removed, cleaned up and released by the end of the frame; the step after it never ran.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOffTheStage) {
    Node* offStage = Node::create();
    offStage->runAction(MoveBy::create(0.1f, {10.0f, 0.0f}));
    run(20);
    EXPECT_EQ(offStage->getPositionX(), 0.0f);
    scene->addChild(offStage);
    // The action still needs its full seven frames, so the twenty frames spent off the stage did
    // not count.
    run(7);
    EXPECT_EQ(offStage->getPositionX(), 10.0f);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* move = node->runAction(MoveBy::create(1.0f, {10.0f, 0.0f}));
    move->setTag(7);
    node->runAction(RotateBy::create(1.0f, 10.0f))->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), move);
    // Stopped before any frame has run, so the move leaves no trace in the position, while the
    // action with the other tag goes on to its end.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_NE(node->getActionByTag(8), nullptr);
    run(61);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getRotation(), 10.0f);
}

class AnimateTest : public ActionTest {
protected:
    AnimateTest() {
        // A strip of four 16 by 16 frames at 4 bytes per pixel. The tests compare frames, not
        // pixels, so the content does not matter.
        texture = Texture2D::createWithPixels(std::vector<std::uint8_t>(64 * 16 * 4), 64, 16);
        for (int i = 0; i < 4; ++i) {
            frameList.push_back(SpriteFrame::create(texture, Rect(16.0f * i, 0, 16, 16)));
            // The reference kept here makes the raw pointers in frameList valid for the whole
            // test.
            held.emplace_back(frameList.back());
        }
        sprite = Sprite::createWithSpriteFrame(frameList[0]);
        scene->addChild(sprite);
    }
    int shownFrame() const {
        for (std::size_t i = 0; i < frameList.size(); ++i) {
            if (sprite->isFrameDisplayed(frameList[i])) {
                return static_cast<int>(i);
            }
        }
        // A result of -1 means that the sprite shows none of the four frames.
        return -1;
    }

    Texture2D* texture = nullptr;
    std::vector<SpriteFrame*> frameList;
    // The pool lets go of the frames after the first frame.
    std::vector<RefPtr<SpriteFrame>> held;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndLoops) {
    auto* animation = Animation::create({frameList[1], frameList[2], frameList[3]}, 0.1f, 2);
    sprite->runAction(Animate::create(animation));
    std::vector<int> shown;
    // Three frames of 0.1 s, played twice, last 0.6 s, or 36 frames after the first. Looking at
    // every sixth from i = 0 to 36 gives seven samples, and the last one shows that the final
    // frame stays when the animation is over.
    for (int i = 0; i < 37; ++i) {
        run(1);
        if (i % 6 == 0) {
            shown.push_back(shownFrame());
        }
    }
    EXPECT_EQ(shown, std::vector<int>({1, 2, 3, 1, 2, 3, 3}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    auto* animation = Animation::create({frameList[2], frameList[3]}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // Eight frames are 7 / 60 s, past the first 0.1 s, so the second picture is showing. The
    // animation ends in frame 13, and the six further frames go beyond that, so the sprite is back
    // at frame 0.
    run(8);
    EXPECT_EQ(shownFrame(), 3);
    run(6);
    EXPECT_EQ(shownFrame(), 0);
    // On a node that is no sprite it does nothing.
    node->runAction(Animate::create(Animation::create({frameList[1]}, 0.1f)));
    run(20);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
