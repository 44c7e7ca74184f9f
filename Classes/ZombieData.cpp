/*
 * Copies a group's values into a fresh zombie record and decodes its immunity number into one flag
 * per weapon class.
 */
#include "Classes/ZombieData.h"

_zombiedata _zombiedata::fromGroup(const _ZombieInfo& group) {
    _zombiedata record;
    record.hp = group.hp;
    record.kind = group.zombie_index;
    record.roadIndex = group.road_index;
    record.order = group.order;
    record.attackType = group.attack_type;
    record.immunityNum = group.immunity_num;
    record.resists = resistsFromImmunity(group.immunity_num);
    record.displacement = group.displacement;
    record.damage = group.damage;
    record.range = group.range;
    record.frequency = group.frequency;
    record.speed = group.speed;
    record.gold = group.gold;
    return record;
}

// For 1011 the digits 1, 0, 1, 1 give false, true, false, false: only the second class is
// resisted. The first test uses the whole number, so 11000 resists the first class although its
// thousands digit is 1.
std::array<bool, 4> _zombiedata::resistsFromImmunity(int immunityNum) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    return {
        !within(immunityNum, 1000, 1999),
        !within(immunityNum % 1000, 100, 199),
        !within(immunityNum % 100, 10, 19),
        immunityNum % 10 != 1,
    };
}
