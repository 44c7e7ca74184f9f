#pragma once

namespace combat {

// What one hit on the hero changes on screen.
struct HeroHit {
    float percent = 0.0f;                  // the HP bar
    const char* barricadeImage = nullptr;  // a new damage picture, or null to keep the old one
    bool startWarning = false;             // the heartbeat and the red vignette begin
    bool startDeath = false;               // the death sequence begins (once)
};

// The hero's hit points through a level: hits, the barricade's damage pictures, the low-HP
// warning at 40 % and the one death.
class HeroHealth {
public:
    static constexpr float kWarningPercent = 40.0f;

    explicit HeroHealth(int maxHp) : hp_(maxHp), maxHp_(maxHp) {}

    // Hit points never drop below 0; a dead hero still takes hits, without dying again.
    HeroHit TakeHit(int damage);
    // The warning has faded out; the next hit at low HP starts it again.
    void EndWarning() { warningOn_ = false; }

    int Hp() const { return hp_; }
    bool IsDead() const { return dead_; }
    bool IsWarning() const { return warningOn_; }
    float Percent() const;

private:
    int hp_;
    int maxHp_;
    bool warningOn_ = false;
    bool dead_ = false;
};

// The barricade's picture at an HP percentage; null above 80 % or at 0, where it stays as it was.
const char* BarricadeImageFor(float percent);

}  // namespace combat
