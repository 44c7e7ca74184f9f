/*
 * Runs each kind of \"to\" action on a fresh node from an awkward start and checks that it ends
 * exactly on its target. A case pairs a function that makes the action with one that inspects the
 * node afterwards. The node gets the action, the director runs frames until it is over, and only
 * then is the exact comparison made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/BezierActions.h"
#include "engine/core/FadeActions.h"
#include "engine/core/JumpActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RotateActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/TintActions.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

using ActionEndTest = EngineFixture;

// Game code compares positions and scales after an action with ==, so the "to" actions must land
// on their target to the bit, not on start + (target - start), which rounds differently for
// values such as 0.1 and 0.7. Frames of 1/60 s do not divide these lengths evenly.
TEST_F(ActionEndTest, ToActionsLandExactlyOnTheirTargetWhateverTheStart) {
    struct Case {
        std::string name;
        // The action is made when its node is ready, not when the table is built. Frames run
        // between the cases, and an action that nothing holds would be let go by the pool at the
        // end of a frame.
        std::function<FiniteTimeAction*()> make;
        std::function<bool(const Node*)> landed;
    };
    // Several lambdas below capture this point by reference, so it has to outlive the table.
    const Point target(0.3f, 1.9f);
    const Case cases[] = {
        {"MoveTo", [&] { return MoveTo::create(0.37f, target); },
         [&](const Node* n) { return n->getPosition() == target; }},
        {"JumpTo", [&] { return JumpTo::create(0.37f, target, 7.3f, 3); },
         [&](const Node* n) { return n->getPosition() == target; }},
        {"BezierTo",
         [&] {
             return BezierTo::create(0.37f, {{0.11f, 5.0f}, {-3.3f, 2.2f}, target});
         },
         [&](const Node* n) { return n->getPosition() == target; }},
        {"RotateTo", [] { return RotateTo::create(0.37f, 33.3f); },
         [](const Node* n) { return n->getRotation() == 33.3f; }},
        {"ScaleTo", [] { return ScaleTo::create(0.37f, 0.7f, 1.3f); },
         [](const Node* n) { return n->getScaleX() == 0.7f && n->getScaleY() == 1.3f; }},
        {"FadeTo", [] { return FadeTo::create(0.37f, 77); },
         [](const Node* n) { return n->getOpacity() == 77; }},
        {"TintTo", [] { return TintTo::create(0.37f, 1, 254, 99); },
         [](const Node* n) { return n->getColor() == Color3B(1, 254, 99); }},
        {"SequenceOfMoveTo",
         [&] {
             return Sequence::create(
                 {MoveTo::create(0.13f, {9.1f, -2.7f}), MoveTo::create(0.29f, target)});
         },
         [&](const Node* n) { return n->getPosition() == target; }},
    };
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    for (const Case& c : cases) {
        Node* node = Node::create();
        scene->addChild(node);
        // Every property starts away from its target, so an action that did nothing would fail its
        // case.
        node->setPosition(0.1f, 0.7f);
        node->setRotation(-171.7f);
        node->setScale(0.1f);
        node->setOpacity(3);
        node->setColor({201, 7, 13});
        node->runAction(c.make());
        // Sixty frames are about one second, well beyond the longest case, the sequence of 0.13 +
        // 0.29 = 0.42 s.
        frames(60);
        // An action still running could pass through the target by chance, so the end is checked
        // first.
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << c.name;
        EXPECT_TRUE(c.landed(node)) << c.name;
    }
}

}  // namespace
}  // namespace engine
