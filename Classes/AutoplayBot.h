#pragma once

#include <map>
#include <vector>

#include "engine/base/Point.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

class GameLayer;
struct _zombiedata;

// A player for tests and the developer's --autoplay: it looks at the field as a player would
// (where each zombie stands and how fast it comes) and acts only through the director's touch
// dispatcher, one finger at a time. It aims at heads with the pistol, takes the rocket launcher
// for bosses and the grenade launcher for crowds near the ground, and cuts zombies that reached
// the barricade with the knife.
class AutoplayBot {
public:
    // The bot keeps the layer; once it has left the stage the bot makes no more moves.
    explicit AutoplayBot(GameLayer& layer);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Plays every frame from now on, on the director's scheduler.
    void start();
    void stop();
    // One frame of play: dt seconds since the last one.
    void step(float dt);

    int touchesMade() const { return touches_; }

private:
    struct Target {
        std::size_t slot = 0;
        bool knifeable = false;
        bool boss = false;
        int weapon = -1;
    };
    struct Track {
        engine::Point last;
        float speed = 0.0f;  // points per second, rightwards
    };

    void observe(float dt);
    bool pickTarget(Target& out) const;
    int weaponFor(const Target& target, const _zombiedata& zombie) const;
    engine::Point leadAim(const _zombiedata& zombie, std::size_t slot, int weapon) const;
    int crowdAround(engine::Point at, float half) const;
    void tapButton(int weapon);
    void tap(engine::Point layerPoint);
    void swipeDown(engine::Point top, float length);
    engine::Touch* finger(engine::Point layerPoint);
    void began(engine::Point layerPoint);
    void moved(engine::Point layerPoint);
    void ended();

    GameLayer& layer_;
    engine::RefPtr<engine::Node> keep_;
    engine::RefPtr<engine::Touch> touch_;
    std::map<std::size_t, Track> tracks_;
    std::size_t knownZombies_ = 0;
    float wait_ = 0.0f;
    int touches_ = 0;
    bool running_ = false;
};
