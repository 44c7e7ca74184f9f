/*
 * Checks which sounds and nodes the calls of GameEffects produce. The fixture hands the effects
 * object a bare node and a seeded random source, so a test reads the outcome from the children of
 * that node and from the journal of the audio engine. The journal belongs to a singleton and
 * outlives a test, so it is emptied before the step whose calls are compared. No director frame
 * runs in between: nodes are examined in the state they have right after being added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameEffects.h"
#include "Classes/SeededRandomSource.h"
#include "GameSceneFixture.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Node.h"

namespace {

class GameEffectsTest : public gametest::GameSceneFixture {
protected:
    GameEffectsTest() : field_(engine::Node::create()), random_(3), effects_(*field_, random_) {
        engine::AudioEngine::getInstance().clearJournal();
    }

    // Flattens each journal entry to the call name, a space and the file, or the id where the file
    // is empty. A whole sequence can then be compared at once, such as "stopEffect 5" followed by
    // "playEffect rocketexplode.wav".
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const engine::AudioJournalEntry& entry :
             engine::AudioEngine::getInstance().journal()) {
            out.push_back(entry.call + " " +
                          (entry.file.empty() ? std::to_string(entry.id) : entry.file));
        }
        return out;
    }

    // Declaration order matters: effects_ is built from the node and the random source, so both
    // must be declared, and so constructed, before it.
    engine::RefPtr<engine::Node> field_;
    SeededRandomSource random_;
    GameEffects effects_;
};

TEST_F(GameEffectsTest, EachImpactCodePlaysItsSoundAndAddsItsNode) {
    struct Case {
        int code;
        const char* sound;  // null for none
        std::size_t nodes;
    };
    const Case cases[] = {{11, "hit.wav", 1}, {13, "miss.wav", 0}, {21, "hit.wav", 1},
                          {22, nullptr, 1},   {23, "miss.wav", 1}, {31, "grenadeexplode.mp3", 1},
                          {32, nullptr, 1},   {42, nullptr, 1},    {12, nullptr, 0},
                          {0, nullptr, 0}};
    for (const Case& c : cases) {
        // Field and journal are emptied for each code, so the counts below belong to one call and
        // not to the sum of the cases before it.
        field_->removeAllChildren();
        engine::AudioEngine::getInstance().clearJournal();
        effects_.DrawBulletBomb(c.code, engine::Point(100.0f, 50.0f));
        EXPECT_EQ(field_->getChildrenCount(), c.nodes) << "code " << c.code;
        const std::vector<std::string> expected =
            c.sound ? std::vector<std::string>{std::string("playEffect ") + c.sound}
                    : std::vector<std::string>{};
        EXPECT_EQ(calls(), expected) << "code " << c.code;
        for (const engine::Node* node : field_->getChildren()) {
            EXPECT_EQ(node->getZOrder(), GameEffects::kEffectDepth) << "code " << c.code;
            EXPECT_EQ(node->getPosition(), engine::Point(100.0f, 50.0f));
        }
    }
}

TEST_F(GameEffectsTest, ARocketExplosionStopsTheLaunchSoundFirst) {
    // Playing the launch sound yields a real id to stop. Its own journal entry is cleared next, so
    // the comparison starts with the stop.
    const unsigned launch = engine::AudioEngine::getInstance().playEffect("rocketlauch.wav");
    engine::AudioEngine::getInstance().clearJournal();
    effects_.DrawBulletBomb(41, engine::Point(200.0f, 80.0f), launch);
    EXPECT_EQ(calls(), (std::vector<std::string>{"stopEffect " + std::to_string(launch),
                                                 "playEffect rocketexplode.wav"}));
    ASSERT_EQ(field_->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(field_->getChildren().front()->getScaleX(), 1.5f);
}

TEST_F(GameEffectsTest, BloodBurstsOfUnknownKindsDrawNothing) {
    for (int kind : {0, 1, 2, 7, 11, 13}) {
        effects_.Blood_Bomb(kind, engine::Point(10.0f, 10.0f));
    }
    EXPECT_EQ(field_->getChildrenCount(), 0u);
    EXPECT_TRUE(calls().empty());

    // A known kind on the same field shows that the empty result above comes from the kinds and
    // not from the setup.
    effects_.Blood_Bomb(5, engine::Point(10.0f, 10.0f));
    ASSERT_EQ(field_->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(field_->getChildren().front()->getScaleX(), 2.0f);
    EXPECT_EQ(calls(), std::vector<std::string>{"playEffect rocketexplode.mp3"});
}

TEST_F(GameEffectsTest, TheNeckSprayIsDrawnOverTheCorpseAndSplashesTheScreen) {
    effects_.Neck_Spray_blood(engine::Point(120.0f, 90.0f), 700);
    ASSERT_EQ(field_->getChildrenCount(), 2u);
    // The spray goes one above the depth passed in: 700 gives 701.
    EXPECT_EQ(field_->getChildren()[0]->getZOrder(), 701);
    EXPECT_EQ(field_->getChildren()[0]->getAnchorPoint(), engine::Point(0.4f, 0.08f));
    EXPECT_EQ(field_->getChildren()[1]->getZOrder(), GameEffects::kScreenBloodDepth);
    EXPECT_EQ(field_->getChildren()[1]->getOpacity(), 0) << "it fades in";
}

TEST_F(GameEffectsTest, TheCoinOfAKillRisesFromThePointAtTheGivenDepth) {
    effects_.Draw_Gold_Cartoon(engine::Point(150.0f, 60.0f), 612);
    ASSERT_EQ(field_->getChildrenCount(), 1u);
    const engine::Node* coin = field_->getChildren().front();
    EXPECT_EQ(coin->getZOrder(), 612);
    EXPECT_FLOAT_EQ(coin->getScaleX(), 0.7f);
    // Counted before any frame, so none of the actions has had time to finish.
    EXPECT_EQ(coin->numberOfRunningActions(), 3u);
}

}  // namespace
