#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "Classes/BotSkill.h"
#include "engine/base/Point.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

class GameLayer;
struct _zombiedata;

// A player for tests, the playtest and the developer's --autoplay: it looks at the field as a
// player would (where each zombie stands and how fast it comes) and acts only through the
// director's touch dispatcher, one finger at a time. It aims at heads with the pistol and cuts
// zombies that reached the barricade with the knife. The launchers' few rounds go where they
// pay: rockets to bosses, to crowds and to zombies at the barricade the knife cannot cut, and
// while a boss is still to come it keeps rockets back for it; grenades to crowds and to zombies
// near the ground the pistol barely hurts. A launcher stays in hand until its shot has gone off,
// because a blast hurts with the weapon in hand. Its skill sets how quickly and how well it
// does all this; the seed draws its slips, so a run is repeatable.
class AutoplayBot {
public:
    // The bot keeps the layer; once it has left the stage the bot makes no more moves.
    explicit AutoplayBot(GameLayer& layer, BotSkill skill = BotSkill::sharp(),
                         std::uint32_t seed = 1);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Plays every frame from now on, on the director's scheduler.
    void start();
    void stop();
    // One frame of play: dt seconds since the last one.
    void step(float dt);

    int touchesMade() const { return touches_; }
    // Rounds of each launcher fired so far.
    int grenadesFired() const { return grenadesFired_; }
    int rocketsFired() const { return rocketsFired_; }

private:
    struct Target {
        std::size_t slot = 0;
        bool knifeable = false;
        bool boss = false;
        bool arrived = false;
        int weapon = -1;
    };
    struct Track {
        engine::Point last;
        float speed = 0.0f;  // points per second, rightwards
        float seen = 0.0f;   // seconds on the field
    };

    void observe(float dt);
    bool pickTarget(Target& out) const;
    int weaponFor(const Target& target, const _zombiedata& zombie) const;
    int rocketsToSpare() const;
    bool bossStillToCome() const;
    bool launcherShotInFlight() const;
    int weaponToUse(const Target& target);
    bool canHurt(int weapon, const Target& target, const _zombiedata& zombie) const;
    engine::Point leadAim(const _zombiedata& zombie, std::size_t slot, int weapon) const;
    engine::Point slip(engine::Point aim);
    float pause(float base) const;
    int crowdAround(engine::Point at, float half) const;
    void tapButton(int weapon);
    void tap(engine::Point layerPoint);
    void swipeDown(engine::Point top, float length);
    engine::Touch* finger(engine::Point layerPoint);
    void began(engine::Point layerPoint);
    void moved(engine::Point layerPoint);
    void ended();

    GameLayer& layer_;
    BotSkill skill_;
    std::mt19937 random_;
    engine::RefPtr<engine::Node> keep_;
    engine::RefPtr<engine::Touch> touch_;
    std::map<std::size_t, Track> tracks_;
    std::size_t knownZombies_ = 0;
    // Bosses are counted by the slot they took in the list of live zombies, which only grows
    // within a wave and starts again empty in the next.
    std::set<std::size_t> bossSlotsThisWave_;
    int bossesOfEarlierWaves_ = 0;
    int bossesInLevel_ = -1;
    int rocketsAtStart_ = -1;
    float wait_ = 0.0f;
    int touches_ = 0;
    int grenadesFired_ = 0;
    int rocketsFired_ = 0;
    bool running_ = false;
};
