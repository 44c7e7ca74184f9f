#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <vector>

#include "Classes/ZombieWalk.h"
#include "Classes/ZombieWalkPlan.h"
#include "Classes/ZombieWalkTable.h"
#include "engine/core/Animate.h"
#include "engine/core/CallFunc.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Repeat.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::Point;

// What a walker shows after one step, and whether its walk has ended by then.
struct Step {
    Point position;
    int frame = -1;
    int ends = 0;
    bool done = false;

    bool operator==(const Step&) const = default;
    friend void PrintTo(const Step& step, std::ostream* out) {
        *out << std::setprecision(9) << "at (" << step.position.x << ", " << step.position.y
             << ") frame " << step.frame << ", " << step.ends << " ends"
             << (step.done ? ", done" : "");
    }
};

class ZombieWalkTest : public engine::EngineFixture {
protected:
    ZombieWalkTest() {
        texture = engine::Texture2D::createWithPixels(std::vector<std::uint8_t>(64 * 8 * 4), 64, 8);
        for (int i = 0; i < 8; ++i) {
            frames.emplace_back(
                engine::SpriteFrame::create(texture, engine::Rect(8.0f * i, 0, 8, 8)));
        }
    }

    std::vector<engine::SpriteFrame*> walkFrames(int count) const {
        std::vector<engine::SpriteFrame*> walk;
        for (int i = 0; i < count; ++i) {
            walk.push_back(frames[static_cast<std::size_t>(i)].get());
        }
        return walk;
    }

    // Steps the action on a fresh sprite standing at start with frames of the given lengths in
    // turn until it is done. The first step starts the clock: its length does not count.
    std::vector<Step> trace(engine::Action* action, const int& ends, Point start,
                            const std::vector<float>& deltas) const {
        engine::RefPtr<engine::Sprite> sprite(
            engine::Sprite::createWithSpriteFrame(frames[7].get()));
        sprite->setPosition(start);
        const engine::RefPtr<engine::Action> held(action);
        action->startWithTarget(sprite.get());
        std::vector<Step> steps;
        for (std::size_t i = 0; !action->isDone() && steps.size() < 5000; ++i) {
            action->step(deltas[i % deltas.size()]);
            Step step{sprite->getPosition(), -1, ends, action->isDone()};
            for (std::size_t f = 0; f < frames.size(); ++f) {
                if (sprite->isFrameDisplayed(frames[f].get())) {
                    step.frame = static_cast<int>(f);
                }
            }
            steps.push_back(step);
        }
        action->stop();
        return steps;
    }

    // Walks a sprite from start to end under the plan both ways and compares every step.
    void expectTheSameWalk(const char* name, const ZombieWalkPlan& plan, int frameCount,
                           Point start, Point end, const std::vector<float>& deltas) const {
        int compositeEnds = 0;
        auto* walk = engine::Animation::create(walkFrames(frameCount), plan.delayPerFrame);
        auto* composite = engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::Repeat::create(engine::Animate::create(walk), plan.repeatCount),
                  engine::MoveTo::create(plan.walkTime, end)}),
             engine::CallFunc::create([&] { ++compositeEnds; })});
        int walkEnds = 0;
        auto* zombieWalk = ZombieWalk::create(
            engine::Animation::create(walkFrames(frameCount), plan.delayPerFrame), plan.repeatCount,
            plan.walkTime, end, [&] { ++walkEnds; });

        const std::vector<Step> expected = trace(composite, compositeEnds, start, deltas);
        const std::vector<Step> actual = trace(zombieWalk, walkEnds, start, deltas);
        ASSERT_EQ(actual.size(), expected.size()) << name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(actual[i], expected[i]) << name << ", step " << i;
        }
        EXPECT_EQ(walkEnds, 1) << name;
    }

    engine::Texture2D* texture = nullptr;
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
};

// The walk is the composite the engine would build for it, frame for frame: the same positions,
// the same frames of the animation, the end called in the same step, for walks that outlast
// their animation and the reverse, no walk at all, and uneven frames.
TEST_F(ZombieWalkTest, StepsAsTheWalkAndAnimationItStandsFor) {
    struct Case {
        const char* name;
        int kind;
        float endX;
        int speed;
        Point start;
        std::vector<float> deltas;
    };
    const std::vector<Case> cases = {
        {"a walker at 60 frames a second", 1, 360.0f, 60, Point(0.0f, 30.0f), {1.0f / 60}},
        {"a slow boss", 4, 359.04f, 20, Point(0.0f, 32.0f), {1.0f / 60}},
        {"a dog", 6, 367.115f, 7, Point(0.0f, 89.0f), {1.0f / 60}},
        {"uneven frames",
         8,
         342.765f,
         45,
         Point(0.0f, 63.0f),
         {1.0f / 60, 1.0f / 30, 0.05f, 0.001f}},
        {"frames of a real display",
         4,
         359.04f,
         20,
         Point(0.0f, 32.0f),
         {0.0166f, 0.0168f, 0.0165f, 0.0171f, 0.0162f, 0.0334f, 0.0001f}},
        {"long frames", 1, 387.0f, 30, Point(0.0f, 190.0f), {0.25f, 0.4f}},
        {"pushed forward before it starts", 13, 378.0f, 24, Point(40.0f, 176.0f), {1.0f / 60}},
        {"no walk", 1, -40.0f, 60, Point(0.0f, 14.0f), {1.0f / 60}},
    };
    for (const Case& c : cases) {
        const ZombieWalkLook& look = *ZombieWalkTable::find(c.kind);
        const ZombieWalkPlan plan = ZombieWalkPlan::plan(look, c.endX, c.speed);
        expectTheSameWalk(c.name, plan, std::min(look.frameCount, 8), c.start,
                          Point(c.endX, c.start.y), c.deltas);
    }
}

// Frames that land a hair short of a round's end, the move's end or the walk's end: the parts
// see their parent's progress rounded to a float, and the walk takes the same allowance for it.
TEST_F(ZombieWalkTest, EndsItsPartsWithinTheSameAllowanceAsTheComposite) {
    const ZombieWalkPlan plan = ZombieWalkPlan::plan(*ZombieWalkTable::find(1), 360.0f, 50);
    const Point start(0.0f, 30.0f);
    const Point end(360.0f, 30.0f);
    const double round = 8 * static_cast<double>(plan.delayPerFrame);
    const double walk = std::max(round * plan.repeatCount, static_cast<double>(plan.walkTime));
    for (const double shortBy : {2e-6, 5e-6, 9e-6}) {
        expectTheSameWalk("a round", plan, 8, start, end, {static_cast<float>(round - shortBy)});
        expectTheSameWalk("the move", plan, 8, start, end,
                          {0.0f, static_cast<float>(plan.walkTime - shortBy), 1.0f});
        expectTheSameWalk("the walk", plan, 8, start, end,
                          {0.0f, static_cast<float>(walk - shortBy), 1.0f});
    }
}

}  // namespace
