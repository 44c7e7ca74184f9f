#include "Classes/combat/ZombieHitAreas.h"

#include "Classes/combat/CombatZombie.h"

namespace combat {

namespace {

// Fractions of the sprite: x, y, width and height of the body, then the same of the head.
struct HitFractions {
    double body[4];
    double head[4];
};

// Drawn from the zombie artwork: rows 11, 15 and 17 repeat the body as the head, so those
// kinds cannot be head-shot; 12, 14 and 16 reuse the frames of 9, 1 and 3.
constexpr std::array<HitFractions, kZombieKinds> kFractions = {{
    {{0.2, 0.08, 0.14, 0.64}, {0.34, 0.73, 0.09, 0.1875}},
    {{0.27, 0.08, 0.14, 0.64}, {0.41, 0.73, 0.07, 0.21}},
    {{0.25, 0.04, 0.23, 0.48}, {0.38, 0.52, 0.17, 0.22}},
    {{0.32, 0.04, 0.15, 0.47}, {0.385, 0.5, 0.055, 0.185}},
    {{0.32, 0.17, 0.17, 0.26}, {0.5, 0.28, 0.07, 0.25}},
    {{0.29, 0.3, 0.4, 0.17}, {0.69, 0.47, 0.1, 0.17}},
    {{0.38, 0.0625, 0.21, 0.56}, {0.46, 0.625, 0.1, 0.125}},
    {{0.3, 0.22, 0.3, 0.22}, {0.6, 0.18, 0.08, 0.08}},
    {{0.28, 0.4, 0.22, 0.1}, {0.5, 0.375, 0.1, 0.1}},
    {{0.32, 0.073, 0.31, 0.7}, {0.43, 0.76, 0.16, 0.15}},
    {{0.29, 0.24, 0.16, 0.38}, {0.29, 0.24, 0.16, 0.38}},
    {{0.28, 0.4, 0.22, 0.1}, {0.5, 0.375, 0.1, 0.1}},
    {{0.376, 0.376, 0.148, 0.22}, {0.524, 0.6, 0.2, 0.1}},
    {{0.2, 0.08, 0.14, 0.64}, {0.34, 0.73, 0.09, 0.1875}},
    {{0.17, 0.057, 0.37, 0.8}, {0.17, 0.057, 0.37, 0.8}},
    {{0.25, 0.04, 0.23, 0.48}, {0.38, 0.52, 0.17, 0.22}},
    {{0.35, 0.046, 0.14, 0.48}, {0.35, 0.046, 0.14, 0.48}},
}};

engine::Rect Place(const double (&f)[4], const engine::Rect& bounds, const engine::Size& content) {
    const double cw = content.width;
    const double ch = content.height;
    return {static_cast<float>(bounds.origin.x + f[0] * cw),
            static_cast<float>(bounds.origin.y + f[1] * ch), static_cast<float>(f[2] * cw),
            static_cast<float>(f[3] * ch)};
}

}  // namespace

bool ComputeHitAreas(int kind, const engine::Rect& bounds, const engine::Size& content,
                     HitAreas& out) {
    if (kind < 1 || kind > kZombieKinds) {
        return false;
    }
    const HitFractions& row = kFractions[static_cast<size_t>(kind - 1)];
    out.body = Place(row.body, bounds, content);
    out.head = Place(row.head, bounds, content);
    return true;
}

void SetZombie_HeadAndBody_Rect(CombatZombie& zombie, const engine::Rect& bounds, int kind) {
    HitAreas areas;
    if (ComputeHitAreas(kind, bounds, zombie.contentSize, areas)) {
        zombie.headRect = areas.head;
        zombie.bodyRect = areas.body;
    }
}

engine::Point GetNeckPoint(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 7:
        case 14:
            return {0.0f, 0.9f};
        case 3:
            return {5.0f, 0.9f};
        case 10:
            return {0.0f, 0.8f};
        case 16:
            return {3.0f, 0.9f};
        default:
            return {0.0f, 0.0f};
    }
}

float GetCurZombieHpProgress(const KindMaxHp& kindMaxHp, int kind, int hp) {
    // A kind outside the table, or one whose level hit points are not positive, has no scale to
    // measure against: its bar shows the sliver rather than dividing by zero.
    if (kind < 0 || kind >= static_cast<int>(kindMaxHp.size()) ||
        kindMaxHp[static_cast<size_t>(kind)] <= 0) {
        return 1.0f;
    }
    const auto percent =
        static_cast<float>(hp * 100.0 / static_cast<double>(kindMaxHp[static_cast<size_t>(kind)]));
    return percent < 0.0f ? 1.0f : percent;
}

}  // namespace combat
