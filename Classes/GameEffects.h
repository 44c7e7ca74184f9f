#pragma once

#include <string>
#include <vector>

#include "engine/base/Point.h"

class RandomSource;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The one-shot pictures of combat: impacts by code, blood bursts by kind, the screen splashes,
// the neck spray of a head kill, the three muzzle flashes and the coin of a kill. Each is a node
// added to the field that plays once and removes itself; none of them changes the game.
class GameEffects {
public:
    static constexpr int kEffectDepth = 1500;
    static constexpr int kScreenBloodDepth = 5000;
    static constexpr int kMuzzleDepth = 3000;

    GameEffects(engine::Node& field, RandomSource& random) : field_(field), random_(random) {}

    // Codes 11 ... 42 of the hit tests; any other code draws nothing. A rocket explosion first
    // stops the launch sound `rocketSoundId`.
    void DrawBulletBomb(int code, engine::Point at, unsigned rocketSoundId = 0);
    // Kinds 3, 4, 5, 6 and 12; any other kind draws nothing.
    void Blood_Bomb(int kind, engine::Point at);
    void ScreenBlood_Bomb(engine::Point at);
    void ScreenBlood_Head_Bomb(engine::Point at);
    void Neck_Spray_blood(engine::Point at, int depth);

    // The flashes at `muzzle`, the point GetMuzzlePoint gives for the gun's length.
    void DrawBomb_weapon_2(engine::Point muzzle);
    void DrawBomb_weapon_3(engine::Point muzzle, float grenadeAngle);
    void DrawBomb_weapon_4(engine::Point muzzle, float handAngle);

    void Draw_Gold_Cartoon(engine::Point at, int depth);

    // Nodes are added to this one.
    engine::Node& field() const { return field_; }
    RandomSource& random() const { return random_; }

private:
    engine::Sprite* playFrames(const std::vector<std::string>& frames, float delay,
                               engine::Point at, int depth);

    engine::Node& field_;
    RandomSource& random_;
};
