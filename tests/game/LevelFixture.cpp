/*
 * Builds level data in memory for the tests: walker() fills in one group, and levelDictionary()
 * nests such groups under "data" beside the hero's hit points and the time interval. Nothing is
 * validated, so tests can also build levels the reader must refuse.
 */
#include "LevelFixture.h"

#include "Classes/LevelFileReader.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"

namespace gametest {

namespace {

engine::String* text(int value) {
    return engine::String::create(std::to_string(value));
}

}  // namespace

// Leaves image_index, order, displacement and range as _ZombieInfo starts them. A level of one
// such group is accepted only if count is a positive multiple of three.
_ZombieInfo walker(int count, int kind) {
    _ZombieInfo group;
    group.zombie_index = kind;
    group.hp = 100;
    group.count = count;
    group.road_index = 1;
    group.attack_type = 1;
    group.immunity_num = 1111;
    group.damage = 5;
    group.frequency = 1000;
    group.speed = 30;
    group.gold = 10;
    return group;
}

engine::Dictionary* levelDictionary(int heroHp, int timeInterval,
                                    const std::vector<_ZombieInfo>& groups) {
    auto* rows = engine::Array::create();
    for (const _ZombieInfo& group : groups) {
        // Must match kGroupKeys position by position: the loop below runs to the length of that
        // list, so a key added there needs its value here.
        const int values[] = {group.zombie_index, group.hp,           group.count,
                              group.image_index,  group.road_index,   group.order,
                              group.attack_type,  group.immunity_num, group.displacement,
                              group.damage,       group.range,        group.frequency,
                              group.speed,        group.gold};
        auto* row = engine::Dictionary::create();
        for (std::size_t k = 0; k < LevelFileReader::kGroupKeys.size(); ++k) {
            row->setObject(text(values[k]), LevelFileReader::kGroupKeys[k]);
        }
        rows->addObject(row);
    }
    auto* data = engine::Dictionary::create();
    data->setObject(text(heroHp), "hero_hp");
    data->setObject(text(timeInterval), "time_interval");
    data->setObject(rows, "zombie_info");
    auto* root = engine::Dictionary::create();
    root->setObject(data, "data");
    return root;
}

}  // namespace gametest
