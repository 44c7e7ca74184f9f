#include "Classes/GameResources.h"

#include <string>
#include <vector>

#include "engine/core/SpriteFrameCache.h"

namespace {

std::vector<std::string> sheetsOfKind(int kind) {
    switch (kind) {
        case 4:
            return {"boss_5_4_1.plist", "boss_5_4_2.plist"};
        case 11:
            return {"boss_2_11.plist", "boss_2_dead.plist"};
        case 13:
            return {"boss_3_13.plist", "boss_3_dead.plist"};
        case 15:
            return {"boss_4_15.plist", "boss_4_bomb.plist"};
        case 17:
            return {"boss_1_17.plist", "boss_1_dead.plist"};
        case 10:
            return {"zombie_10.plist", "zombie_10_bomb.plist"};
        default:
            return {"zombie_" + std::to_string(kind) + ".plist"};
    }
}

}  // namespace

void GameResources::loadGameResources(const _GlobleInfo& level) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"bomb_weapon_3.plist", "bomb_weapon_4.plist", "huojian_kou.plist",
                              "blood_bomb.plist", "gongyong_rou.plist", "body_bomb.plist"}) {
        cache->addSpriteFramesWithFile(sheet);
    }
    for (const _ZombieInfo& group : level.zombieInfos) {
        for (const std::string& sheet : sheetsOfKind(group.zombie_index)) {
            cache->addSpriteFramesWithFile(sheet);
        }
    }
}
