/*
 * Checks what a zombie's death puts on the field by counting the field's children at each depth.
 * Every test calls corpseBoom directly with a position, a depth, a kind and a head-shot flag, so
 * no level or fight is needed. The nodes it adds are told apart by z order alone, usually the
 * zombie's own depth of 600 or one above it. Tests that make several deaths clear the field
 * between them when they count, since leftovers would add to the next total.
 */
#include <gtest/gtest.h>

#include "Classes/GameDeaths.h"
#include "Classes/GameEffects.h"
#include "Classes/SeededRandomSource.h"
#include "GameSceneFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SpriteFrameCache.h"

namespace {

// Deaths on a field node of a running scene, so that their actions play.
class GameDeathsTest : public gametest::GameSceneFixture {
protected:
    // Members are built in declaration order: effects_ takes the field and the random source, and
    // deaths_ takes effects_, so field_ and random_ must stay declared first. The fixed seed makes
    // each run throw the same pieces.
    GameDeathsTest() : random_(5), effects_(*field_, random_), deaths_(effects_) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(field_);
        engine::Director::getInstance().runWithScene(scene);
        frames(1, 0.0f);
    }

    // Looks at direct children only; nodes nested deeper are not counted.
    int childrenAtDepth(int depth) const {
        int count = 0;
        for (const engine::Node* child : field_->getChildren()) {
            count += child->getZOrder() == depth ? 1 : 0;
        }
        return count;
    }

    engine::Node* field_ = engine::Node::create();
    SeededRandomSource random_;
    GameEffects effects_;
    GameDeaths deaths_;
};

TEST_F(GameDeathsTest, BossesDieAtTheirOwnPlacesAndDepths) {
    struct Case {
        int kind;
        engine::Point at;
        int depth;
    };
    // A boss killed at (200, 150) with depth 600 and a body 60 wide.
    const Case cases[] = {{4, {140.0f, 32.0f}, 601},
                          {11, {250.0f, 0.0f}, 51},
                          {13, {200.0f, 96.0f}, 601},
                          {17, {240.0f, 32.0f}, 601}};
    for (const Case& c : cases) {
        // Kinds 4, 13 and 17 all land at depth 601, so a node left from the previous case would
        // make the count 2.
        field_->removeAllChildren();
        deaths_.corpseBoom(engine::Point(200.0f, 150.0f), 600, c.kind, 120, false, 400.0f, 60.0f);
        ASSERT_EQ(childrenAtDepth(c.depth), 1) << "kind " << c.kind;
        for (const engine::Node* child : field_->getChildren()) {
            if (child->getZOrder() == c.depth) {
                EXPECT_EQ(child->getPosition(), c.at) << "kind " << c.kind;
                // The anchor is the middle of the bottom edge, so the expected places are where
                // the animation stands, not its centre.
                EXPECT_EQ(child->getAnchorPoint(), engine::Point(0.5f, 0.0f));
            }
        }
        EXPECT_EQ(childrenAtDepth(GameEffects::kScreenBloodDepth), c.kind == 13 ? 1 : 0);
    }
}

TEST_F(GameDeathsTest, TheLastBosssBodyTopplesAndBurstsWhenItsAnimationEnds) {
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("boss_1_dead.plist")) {
        GTEST_SKIP() << "the art is not built";
    }
    deaths_.corpseBoom(engine::Point(200.0f, 150.0f), 600, 17, 120, true, 400.0f, 60.0f);
    // 13 frames of 0.2 s, then a fade of 0.01 s.
    frames(155, 1.0f / 60.0f);
    EXPECT_EQ(childrenAtDepth(601), 1) << "the animation still plays";
    EXPECT_EQ(childrenAtDepth(600), 0);
    frames(4, 1.0f / 60.0f);
    EXPECT_EQ(childrenAtDepth(600), 1) << "the toppling body";
    // The animation shared this depth, so exactly 18 also proves it was removed; otherwise there
    // would be 19.
    EXPECT_EQ(childrenAtDepth(601), 18) << "the pieces, the animation gone";
    EXPECT_EQ(childrenAtDepth(GameEffects::kScreenBloodDepth), 1);
    frames(60 * 3, 1.0f / 60.0f);
    EXPECT_EQ(childrenAtDepth(601), 0) << "pieces fade and go";
    EXPECT_EQ(childrenAtDepth(600), 1) << "the body stays, faded out";
}

TEST_F(GameDeathsTest, OrdinaryCorpsesThrowTheirPieces) {
    // A body kill: splash, burst and ten pieces around the falling corpse.
    deaths_.corpseBoom(engine::Point(200.0f, 150.0f), 600, 1, 120, false, 400.0f, 20.0f);
    EXPECT_EQ(childrenAtDepth(601), 10);
    EXPECT_EQ(childrenAtDepth(600), 1);
    field_->removeAllChildren();
    // A head kill: five pieces, the neck spray above the corpse and a head splash.
    deaths_.corpseBoom(engine::Point(200.0f, 150.0f), 600, 1, 120, true, 400.0f, 20.0f);
    // Five pieces and the neck spray share the depth one above the corpse, which makes six; the
    // head splash is counted separately below.
    EXPECT_EQ(childrenAtDepth(601), 6);
    EXPECT_EQ(childrenAtDepth(GameEffects::kScreenBloodDepth), 1);
    field_->removeAllChildren();
    // The small fliers just burst.
    deaths_.corpseBoom(engine::Point(200.0f, 150.0f), 600, 8, 120, true, 400.0f, 20.0f);
    EXPECT_EQ(childrenAtDepth(GameEffects::kEffectDepth), 1);
    // The total of two rules out a corpse or flying pieces at any other depth.
    EXPECT_EQ(field_->getChildrenCount(), 2u);
}

}  // namespace

namespace {

// Works through the log: a search for a body frame would leave its name there. The field is not
// cleared between kinds because no children are counted.
TEST_F(GameDeathsTest, KindsThatLeaveNoBodyNeverLookForOne) {
    for (const int kind : {4, 8, 9, 12}) {
        // A new capture for each kind, opened before the death, keeps one kind's messages out of
        // the next check.
        const engine::LogCapture log;
        // Even kinds die by a head shot and kind 9 by a body shot, so both paths are tried.
        deaths_.corpseBoom(engine::Point(200.0f, 150.0f), 600, kind, 120, kind % 2 == 0, 400.0f,
                           60.0f);
        EXPECT_FALSE(log.contains("zombie_dead_" + std::to_string(kind) + "_")) << log.text();
    }
}

}  // namespace
