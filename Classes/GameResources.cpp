/*
 * Fills two caches ahead of play: sprite sheets go into the sprite-frame cache and single images
 * into the texture cache. The sheets depend on the zombie kinds in the level's groups, so the
 * level has to be read first. The pictures do not depend on the level, and references to them are
 * handed back to the caller.
 */
#include "Classes/GameResources.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/GameAnimation.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "support/locale/SHLanguages.h"

namespace {

// The listed kinds are spread over two sheets each; any other kind has one, named by its number,
// so kind 7 gives zombie_7.plist. A new kind with a second sheet or another name needs its own
// case.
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

std::vector<engine::RefPtr<engine::Texture2D>> GameResources::preloadPictures() {
    std::vector<std::string> files = {"zhangAi_1_3.png", "zhangAi_1_4.png",     "zhangAi_1_5.png",
                                      "zhangAi_1_6.png", "will_dead_blood.png", "xuekuai.png",
                                      "koushui.png",     "bullet.png",          "liudan_bullet.png",
                                      "huojiandan.png",  "gunlight01.png",      "ld_guang.png",
                                      "333.png"};
    // Each pattern stands for a run of files counted from 1: "jb%02d.png" with 8 gives jb01.png to
    // jb08.png.
    for (const auto& [pattern, count] :
         {std::pair{"daoshang%04d.png", 6}, {"daoxia%04d.png", 7}, {"jb%02d.png", 8}}) {
        for (const std::string& file : GameAnimation::numbered(pattern, 1, count)) {
            files.push_back(file);
        }
    }
    // These names are looked up for the language current at the time of the call.
    for (const char* banner : {"deadbar.png", "winner.png", "BG_01.png", "NG_01.png"}) {
        files.push_back(SHLanguages::curLanguages()->valueForFile(banner));
    }
    std::vector<engine::RefPtr<engine::Texture2D>> pictures;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& file : files) {
        // A picture that does not load is left out, so the result may be shorter than the list and
        // its positions do not match it.
        if (engine::Texture2D* texture = cache->addImage(file)) {
            pictures.emplace_back(texture);
        }
    }
    return pictures;
}

void GameResources::loadGameResources(const _GlobleInfo& level) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"bomb_weapon_3.plist", "bomb_weapon_4.plist", "huojian_kou.plist",
                              "blood_bomb.plist", "gongyong_rou.plist", "body_bomb.plist"}) {
        cache->addSpriteFramesWithFile(sheet);
    }
    // Groups of the same kind ask for the same sheets again; skipping the repeats is left to the
    // cache.
    for (const _ZombieInfo& group : level.zombieInfos) {
        for (const std::string& sheet : sheetsOfKind(group.zombie_index)) {
            cache->addSpriteFramesWithFile(sheet);
        }
    }
}
