/*
 * Holds one constant row per zombie kind and answers from it which look a kind has and what a
 * numbered frame of that look is called. The lookup is plain indexing and does not consult the
 * row's own kind field, so the row at index i must describe kind i + 1.
 */
#include "Classes/ZombieWalkTable.h"

#include <array>

namespace {

constexpr std::array<ZombieWalkLook, 17> kLooks = {{
    {1, "js-01zl000%d.png", 7, 2.0f, 0.35f, 1.0f, false},
    {2, "njs-zl000%d.png", 7, 2.0f, 0.47f, 1.0f, false},
    {3, "qz-zl000%d.png", 6, 2.0f, 0.39f, 0.8f, false},
    {4, "boss1-zl000%d.png", 12, 2.0f, 0.42f, 0.77f, true},
    {5, "wutui-zl000%d.png", 5, 2.0f, 0.51f, 0.67f, false},
    {6, "gou-zl000%d.png", 6, 5.0f, 0.45f, 0.63f, false},
    {7, "pz-zl000%d.png", 8, 2.0f, 0.52f, 0.84f, false},
    {8, "yingf000%d.png", 7, 6.0f, 0.5f, 0.55f, false},
    {9, "bff000%d.png", 8, 2.0f, 0.48f, 0.71f, false},
    {10, "js-11000%d.png", 8, 2.0f, 0.52f, 0.96f, false},
    {11, nullptr, 0, 0.0f, 0.44f, 0.67f, true},
    {12, "js-13f000%d.png", 8, 2.0f, 0.48f, 0.71f, false},
    {13, "boss_300%d.png", 10, 2.0f, 0.53f, 0.8f, true},
    {14, "js-1000%d.png", 7, 2.0f, 0.48f, 1.05f, false},
    {15, "boss_4000%d.png", 8, 2.0f, 0.48f, 0.71f, true},
    {16, "js-12000%d.png", 7, 2.0f, 0.48f, 0.81f, false},
    {17, "boss_100%d.png", 7, 2.0f, 0.44f, 0.67f, true},
}};

}  // namespace

const ZombieWalkLook* ZombieWalkTable::find(int kind) {
    if (kind < kFirstKind || kind > kLastKind) {
        return nullptr;
    }
    // Kind 1 is row 0 and kind 17 is row 16. The pointer refers to static data, so it stays valid
    // and must not be freed.
    return &kLooks[static_cast<std::size_t>(kind - kFirstKind)];
}

std::string ZombieWalkTable::frameName(const ZombieWalkLook& look, int frame) {
    if (!look.framePattern) {
        return {};
    }
    std::string name = look.framePattern;
    // The number goes in without padding: frame 12 of "boss1-zl000%d.png" becomes
    // "boss1-zl00012.png". A pattern has to contain %d, because replace throws when find returns
    // npos.
    const auto slot = name.find("%d");
    name.replace(slot, 2, std::to_string(frame));
    return name;
}
