#pragma once

// How one zombie kind looks while it walks.
struct ZombieWalkLook {
    int kind = 0;
    // Sprite-frame name with "%d" for the frame number 1 ... frameCount; null for the leaping
    // boss, which has frames of its own.
    const char* framePattern = nullptr;
    int frameCount = 0;
    // The animation's delay per frame is this divided by the zombie's speed, so faster zombies
    // step faster.
    float delayConstant = 0.0f;
    // HP bar position as fractions of the sprite's content size.
    float hpBarX = 0.0f;
    float hpBarY = 0.0f;
    // Bosses announce themselves and take the boss lanes.
    bool isBoss = false;
};
