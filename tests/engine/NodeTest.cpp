/*
 * Builds small node trees and checks what becomes of them: where nodes land, in which order they
 * draw, who keeps them alive, and which stage calls, colours and schedules reach them. Tests that
 * need frames give a scene to the director, step it with frames() and then compare what was
 * recorded, either by a RecordingRenderer or by small Node subclasses that log their own draws,
 * stage calls or destruction. Those logs and renderers are locals of the test body, while the
 * fixture resets the director and drains the pool after the body has ended. A test therefore takes
 * its renderer back from the director, and nodes that write to a local must be gone or silent by
 * then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine {
namespace {

class NodeTest : public EngineFixture {};

// Counts its own destruction, to watch lifetimes.
class Watched : public Node {
public:
    static Watched* create(int& destroyed) {
        auto* node = new Watched(destroyed);
        node->autorelease();
        return node;
    }
    ~Watched() override { ++destroyed_; }

private:
    // Keeps a reference to the caller's counter, not a copy, so the counter must outlive the node.
    // A Watched still alive when the test body returns would count into a dead local once the
    // fixture drains the pool.
    explicit Watched(int& destroyed) : destroyed_(destroyed) {}
    int& destroyed_;
};

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePositionAndTurnClockwise) {
    Node* parent = Node::create();
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    Node* child = Node::create();
    parent->addChild(child);
    child->setContentSize({40.0f, 20.0f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10.0f, 0.0f);
    child->setRotation(90.0f);

    // Turned a quarter clockwise, the 40 × 20 box stands 20 wide and 40 tall around (10, 0).
    const Rect box = child->boundingBox();
    EXPECT_TRUE(box.origin.fuzzyEquals({0.0f, -20.0f})) << box.origin.x << ", " << box.origin.y;
    EXPECT_NEAR(box.size.width, 20.0f, 1e-4f);
    EXPECT_NEAR(box.size.height, 40.0f, 1e-4f);

    // The child's right edge middle (40, 10) points down after the turn: (10, -20) in the
    // parent, (120, 10) in the world.
    const Point world = child->convertToWorldSpace({40.0f, 10.0f});
    EXPECT_TRUE(world.fuzzyEquals({120.0f, 10.0f})) << world.x << ", " << world.y;
    EXPECT_TRUE(child->convertToNodeSpace(world).fuzzyEquals({40.0f, 10.0f}));
    // The AR variants measure from the anchor, which lies at (20, 10) in the child: (40, 10)
    // becomes (20, 0). The other way round, (0, 0) is the anchor itself, at (10, 0) in the parent,
    // so the world point is (100 + 2 × 10, 50 + 2 × 0) = (120, 50).
    EXPECT_TRUE(child->convertToNodeSpaceAR(world).fuzzyEquals({20.0f, 0.0f}));
    EXPECT_TRUE(child->convertToWorldSpaceAR({0.0f, 0.0f}).fuzzyEquals({120.0f, 50.0f}));

    // The cached transform follows every later change.
    child->setScaleY(0.5f);
    child->setRotation(0.0f);
    child->setPosition(0.0f, 0.0f);
    // Unturned and half as high, the box is 40 × 10 around (0, 0), so its corner is (-20, -5). The
    // parent's scale of 2 then puts that corner at (-40, -10) in the world, once the parent itself
    // has moved to the origin.
    EXPECT_TRUE(child->boundingBox().origin.fuzzyEquals({-20.0f, -5.0f}));
    parent->setPosition(0.0f, 0.0f);
    EXPECT_TRUE(child->convertToWorldSpace({0.0f, 0.0f}).fuzzyEquals({-40.0f, -10.0f}));
}

// Every field, exactly: the cached transform must be the one a fresh node would build.
void expectSameTransform(const AffineTransform& actual, const AffineTransform& expected) {
    // EXPECT_EQ on floats leaves no tolerance, so a moved node has to arrive at the same bits as a
    // new one. Reusing the old matrix and adding the position difference to it could fail here
    // through rounding alone.
    EXPECT_EQ(actual.a, expected.a);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.c, expected.c);
    EXPECT_EQ(actual.d, expected.d);
    EXPECT_EQ(actual.tx, expected.tx);
    EXPECT_EQ(actual.ty, expected.ty);
}

TEST_F(NodeTest, AMovedNodeKeepsItsTurnScaleAndAnchor) {
    struct Shape {
        float rotation, scaleX, scaleY;
        bool ignoreAnchor;
    };
    const Shape shapes[] = {
        {0.0f, 1.0f, 1.0f, false},
        {90.0f, 1.0f, 1.0f, false},
        {33.0f, 2.0f, 0.5f, false},
        {-120.0f, 1.5f, 1.5f, true},
    };
    const auto shaped = [](const Shape& shape, const Point& position) {
        Node* node = Node::create();
        node->setContentSize({40.0f, 20.0f});
        node->setAnchorPoint({0.25f, 0.75f});
        node->setRotation(shape.rotation);
        node->setScaleX(shape.scaleX);
        node->setScaleY(shape.scaleY);
        node->setIgnoreAnchorPointForPosition(shape.ignoreAnchor);
        node->setPosition(position);
        return node;
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.rotation);
        Node* moved = shaped(shape, {5.0f, 7.0f});
        // The result is dropped on purpose: reading the transform fills the cache, so the
        // setPosition below acts on a node with a finished matrix. Without this read the node
        // would compute its matrix for the first time in the comparison, and a stale cache would
        // go unnoticed.
        moved->nodeToParentTransform();
        moved->setPosition(-30.0f, 12.5f);
        expectSameTransform(moved->nodeToParentTransform(),
                            shaped(shape, {-30.0f, 12.5f})->nodeToParentTransform());
        // A turn after the move, and a move after that, each read in between.
        moved->setRotation(shape.rotation + 45.0f);
        moved->nodeToParentTransform();
        moved->setPosition(3.0f, 4.0f);
        // The reference node gets its angle from the same float sum as the moved one, for example
        // 33 + 45 = 78, so the exact comparison is not upset by a different way of computing it.
        Shape turned = shape;
        turned.rotation += 45.0f;
        expectSameTransform(moved->nodeToParentTransform(),
                            shaped(turned, {3.0f, 4.0f})->nodeToParentTransform());
    }
}

TEST_F(NodeTest, EveryNodeDrawsWithItsWorldTransform) {
    struct Drawer : Node {
        AffineTransform drawnWith;
        void draw(Renderer&, const AffineTransform& transform) override { drawnWith = transform; }
    };
    const auto drawer = [] {
        auto* node = new Drawer();
        node->autorelease();
        node->setContentSize({8.0f, 8.0f});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(20.0f, 10.0f);
        node->setRotation(30.0f);
        return node;
    };
    auto* scene = Scene::create();
    director().runWithScene(scene);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    // Under the scene itself, under a layer at the origin, under a moved layer, and under a
    // turned node inside that.
    Drawer* underScene = drawer();
    scene->addChild(underScene);
    auto* still = Layer::create();
    scene->addChild(still);
    Drawer* underStill = drawer();
    still->addChild(underStill);
    auto* moved = Layer::create();
    moved->setPosition(100.0f, 50.0f);
    scene->addChild(moved);
    Drawer* turned = drawer();
    moved->addChild(turned);
    Drawer* underTurned = drawer();
    turned->addChild(underTurned);
    const auto expectWorldTransforms = [&] {
        for (Drawer* node : {underScene, underStill, turned, underTurned}) {
            // Two routes to the same matrix are compared: the one handed down from parent to child
            // during the visit, and the one the node works out for itself on request. They may
            // multiply in a different order, hence the tolerances, which are wider for the
            // translation because its values are larger.
            const AffineTransform expected = node->nodeToWorldTransform();
            EXPECT_NEAR(node->drawnWith.a, expected.a, 1e-5f);
            EXPECT_NEAR(node->drawnWith.b, expected.b, 1e-5f);
            EXPECT_NEAR(node->drawnWith.c, expected.c, 1e-5f);
            EXPECT_NEAR(node->drawnWith.d, expected.d, 1e-5f);
            EXPECT_NEAR(node->drawnWith.tx, expected.tx, 1e-4f);
            EXPECT_NEAR(node->drawnWith.ty, expected.ty, 1e-4f);
        }
    };
    frames(1);
    expectWorldTransforms();
    // A layer moved back to the origin hands its children the identity again.
    moved->setPosition(0.0f, 0.0f);
    // Scaling this node changes the world transform of underTurned as well, although that node was
    // not touched itself, so the second frame also shows that a parent's change reaches the
    // drawing of its children.
    turned->setScale(2.0f);
    frames(1);
    expectWorldTransforms();
    // The director was given the address of a local renderer, and the fixture resets the director
    // only after that local is destroyed. Clearing the pointer here keeps it from dangling in
    // between.
    director().setRenderer(nullptr);
}

TEST_F(NodeTest, ScenesAndLayersKeepTheirCornerAtThePosition) {
    auto* layer = Layer::create();
    layer->setPosition(10.0f, 20.0f);
    // Nobody set a size: it comes from the 480 × 320 frame of the fresh director. The corner (0,
    // 0) must then land on the position itself, with no shift by an anchor.
    EXPECT_EQ(layer->getContentSize(), Size(480.0f, 320.0f));
    EXPECT_TRUE(layer->convertToWorldSpace({0.0f, 0.0f}).fuzzyEquals({10.0f, 20.0f}));
}

TEST_F(NodeTest, EqualDepthsDrawInTheOrderAddedAndNegativeOnesBehindTheParent) {
    auto* scene = Scene::create();
    director().runWithScene(scene);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    // Each colour layer draws one quad whose red channel names it.
    const auto layer = [](std::uint8_t name) {
        return LayerColor::create({name, 0, 0, 255}, 10.0f, 10.0f);
    };
    auto* parent = layer(100);
    scene->addChild(parent);
    parent->addChild(layer(1), 2);
    parent->addChild(layer(2), -1);
    parent->addChild(layer(3), 2);
    parent->addChild(layer(4), 0);
    parent->addChild(layer(5), -1);
    auto* moved = layer(6);
    parent->addChild(moved, 5);
    // Index 0 is still layer 1, the first one added, because adding children has not sorted the
    // list yet. Had it been sorted, index 0 would be layer 2 with depth -1 and the expected order
    // below would be wrong.
    parent->reorderChild(parent->getChildren()[0], 5);  // over 6, which had depth 5 first
    frames(1);
    std::vector<int> order;
    for (const auto& draw : renderer.draws) {
        order.push_back(draw.vertices[0].color.r);
    }
    // By depth: 2 and 5 at -1, then the parent's own quad 100, then 4 at 0, 3 at 2, and 6 and 1 at
    // 5. Layer 1 comes after 6 because a reordered child counts as the latest arrival at its new
    // depth.
    EXPECT_EQ(order, std::vector<int>({2, 5, 100, 4, 3, 6, 1}));
    director().setRenderer(nullptr);
}

TEST_F(NodeTest, AVisitSurvivesChangesToTheChildrenMadeWhileDrawing) {
    struct Drawer : Node {
        std::string name;
        std::vector<std::string>* drawn = nullptr;
        std::function<void()> onDraw;
        void draw(Renderer&, const AffineTransform&) override {
            drawn->push_back(name);
            if (onDraw) {
                // The callback is taken out of the member before it runs. It visits the parent
                // again and so draws this same node, and a callback still in place would call
                // itself without end.
                std::exchange(onDraw, nullptr)();
            }
        }
    };
    std::vector<std::string> drawn;
    const auto make = [&](const std::string& name) {
        auto* node = new Drawer();
        node->name = name;
        node->drawn = &drawn;
        node->autorelease();
        return node;
    };
    auto* scene = Scene::create();
    director().runWithScene(scene);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Node* parent = Node::create();
    scene->addChild(parent);
    Drawer* a = make("a");
    Drawer* b = make("b");
    Drawer* c = make("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    // The first child takes a later sibling away, adds one, sends another behind and draws the
    // parent's children again from inside the walk; the walk goes on over the list it started.
    a->onDraw = [&] {
        parent->removeChild(c);
        parent->addChild(make("d"));
        parent->reorderChild(b, -1);
        parent->visit(renderer, AffineTransform());
    };
    frames(1);
    // The outer walk draws a, whose callback starts an inner walk over the new list b, a, d. Back
    // outside, the walk goes on over its old list a, b, c: b is drawn again, c is skipped because
    // it was removed, and d is not part of that list.
    EXPECT_EQ(drawn, std::vector<std::string>({"a", "b", "a", "d", "b"}));
    drawn.clear();
    frames(1);
    EXPECT_EQ(drawn, std::vector<std::string>({"b", "a", "d"}));
    director().setRenderer(nullptr);
}

TEST_F(NodeTest, TagsFindChildrenAndRemoveThem) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 0, 3);
    Node* second = Node::create();
    parent->addChild(second, 0, 4);
    EXPECT_EQ(parent->getChildByTag(4), second);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // Empties the journal so that the three refused calls below account for exactly three boxes: a
    // child that has a parent, a node added to itself, and null.
    MessageBox::clearJournal();
    parent->addChild(second);  // already has a parent: reported and ignored
    parent->addChild(parent);
    parent->addChild(nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(second->getParent(), parent);
    const auto boxes = MessageBox::journal();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Assert error");
    // The searched text stops at "line:", so the check does not depend on where in the source file
    // the assertion stands.
    EXPECT_NE(boxes[0].message.find("Node.cpp function:addChild line:"), std::string::npos);
}

TEST_F(NodeTest, TheTreeOwnsItsChildrenAndThePoolTheRest) {
    int destroyed = 0;
    auto* scene = Scene::create();
    director().runWithScene(scene);
    scene->addChild(Watched::create(destroyed));
    Watched::create(destroyed);  // never added
    Watched* removed = Watched::create(destroyed);
    scene->addChild(removed);
    // The frame also drains the pool. From here on the scene holds the sole reference to each of
    // its two children, which is why the counts below change at the very call that gives up the
    // last reference.
    frames(1);
    EXPECT_EQ(destroyed, 1);  // the pool let the loose one go
    removed->retain();
    removed->removeFromParent();
    EXPECT_EQ(destroyed, 1);  // someone still holds it
    removed->release();
    EXPECT_EQ(destroyed, 2);
    // Must happen inside the test body, while the counter the last node refers to still exists.
    Director::resetForTests();
    EXPECT_EQ(destroyed, 3);  // the scene took its child with it
}

TEST_F(NodeTest, StageCallsReachTheSubtreeAndSurviveChangesMadeByThem) {
    std::vector<std::string> events;
    struct Recorder : Node {
        std::string name;
        // Points to a vector local to the test body, so no stage call may reach a Recorder after
        // the body ends. The test takes the parent off the scene before that.
        std::vector<std::string>* events = nullptr;
        std::function<void()> onEnterDo;
        void onEnter() override {
            // The base call comes first and enters the children, so a child's event is logged
            // before its parent's. onExit logs before its base call, which gives the opposite
            // order: parent first, then children.
            Node::onEnter();
            events->push_back(name + " enter " + (isRunning() ? "running" : "idle"));
            if (onEnterDo) {
                onEnterDo();
            }
        }
        void onExit() override {
            events->push_back(name + " exit");
            Node::onExit();
        }
    };
    const auto make = [&](const std::string& name) {
        auto* node = new Recorder();
        node->name = name;
        node->events = &events;
        node->autorelease();
        return node;
    };
    auto* scene = Scene::create();
    Recorder* parent = make("parent");
    Recorder* first = make("first");
    Recorder* second = make("second");
    parent->addChild(first);
    parent->addChild(second);
    scene->addChild(parent);
    // The first child takes its sibling away while the tree enters.
    first->onEnterDo = [&] { parent->removeChild(second); };
    director().runWithScene(scene);
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>({"first enter running", "parent enter running"}));
    EXPECT_EQ(parent->getChildrenCount(), 1u);  // and the sibling never entered

    // A child added to a running node enters at once.
    events.clear();
    // The callback reaches for second, which has lost both its parent and, after the frame, its
    // place in the pool. It must not run again.
    first->onEnterDo = nullptr;
    Recorder* late = make("late");
    parent->addChild(late);
    EXPECT_EQ(events, std::vector<std::string>({"late enter running"}));
    events.clear();
    // After the frame the scene is the parent's only owner, so without this reference
    // removeFromParent would destroy the parent in the middle of the checks.
    const RefPtr<Node> keep(parent);
    parent->removeFromParent();
    EXPECT_EQ(events, std::vector<std::string>({"parent exit", "first exit", "late exit"}));
    EXPECT_FALSE(late->isRunning());
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // A cascading parent scales the child's displayed value and leaves its own one alone: 128 ×
    // 128 / 255 is 64. Once the child cascades too, the grandchild shows 255 × 64 / 255 = 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    // Each channel is scaled separately: 128 × 255 / 255 = 128, 255 × 0 / 255 = 0 and 255 × 128 /
    // 255 = 128. Opacity has its own switch, so turning that one off below brings back the child's
    // 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, CleanupStopsSchedulesAndActionsOfTheWholeSubtree) {
    auto* scene = Scene::create();
    director().runWithScene(scene);
    frames(1);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    EXPECT_EQ(ticks, 2);
    // Keeps the subtree alive while it is off the scene, since the frames run in between drain the
    // pool. The release at the end balances it.
    parent->retain();
    parent->removeFromParentAndCleanup(false);  // kept for later: paused, not stopped
    frames(2);
    EXPECT_EQ(ticks, 2);
    scene->addChild(parent);
    frames(1);
    EXPECT_EQ(ticks, 3);
    // This removal cleans up as well, so adding the parent back resumes nothing: the count stays
    // at 3 and the child no longer knows the key. The child is reached through its parent, as
    // cleanup goes down the subtree.
    parent->removeFromParent();
    scene->addChild(parent);
    frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(child->isScheduled("tick"));
    parent->release();
}

}  // namespace
}  // namespace engine
