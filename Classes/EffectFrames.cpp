/*
 * Builds lists of picture names, in playing order, for the animations of the fight. Evenly
 * numbered runs come from GameAnimation::numbered, sometimes thinned out afterwards, while uneven
 * ones spell out their numbers. Nothing is cached or loaded here: each call returns fresh strings,
 * and a wrong number shows only when the name is looked up. The last method gathers the lists
 * under readable labels.
 */
#include "Classes/EffectFrames.h"

#include "Classes/GameAnimation.h"

namespace {

// "00100" + n, n with at least two digits: the rocket's sheet numbers its frames so.
std::vector<std::string> rocketSheetFrames(std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) {
        // The padding keeps the number at two digits: 4 gives "0010004.png" and 51 gives
        // "0010051.png".
        names.push_back("00100" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png");
    }
    return names;
}

}  // namespace

std::vector<std::string> EffectFrames::grenadeBlast() {
    std::vector<std::string> names;
    // The steps between the numbers are uneven, so a plain range would name other frames. 3
    // becomes "10003.png", without the two leading zeros of the rocket's names.
    for (int n : {3, 5, 7, 9, 11, 13, 14, 16, 18, 20, 22, 24, 25, 29, 31, 38, 42, 46, 49, 53}) {
        names.push_back("100" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png");
    }
    return names;
}

std::vector<std::string> EffectFrames::rocketBlast() {
    std::vector<std::string> names = GameAnimation::numbered("00100%02d.png", 3, 47);
    std::vector<std::string> odd;
    // Takes every second name of 3 to 47, which leaves the 23 odd numbers; with the six later
    // frames below the blast has 29.
    for (std::size_t i = 0; i < names.size(); i += 2) {
        odd.push_back(names[i]);
    }
    for (const std::string& name : rocketSheetFrames({51, 59, 67, 69, 73, 77})) {
        odd.push_back(name);
    }
    return odd;
}

std::vector<std::string> EffectFrames::rocketMuzzle() {
    return rocketSheetFrames({4, 8, 12, 14, 16, 20, 22, 26, 28, 32, 34, 36});
}

std::vector<std::string> EffectFrames::dustPuff() {
    return GameAnimation::numbered("tu%04d.png", 1, 5);
}

std::vector<std::string> EffectFrames::immunitySpark() {
    return GameAnimation::numbered("immunity_%d.png", 1, 5);
}

std::vector<std::string> EffectFrames::bulletBlood(int pick) {
    switch (pick) {
        case 0:
            return GameAnimation::numbered("xue-1%04d.png", 1, 5);
        case 1:
            // The digits 20001 belong to the fixed part of the name, and the four-digit counter
            // follows: the first frame is "xue-200010001.png".
            return GameAnimation::numbered("xue-20001%04d.png", 1, 5);
        // Takes 2 and also any number out of range, so a list always comes back. This spray has
        // seven frames, the other two five.
        default:
            return GameAnimation::numbered("qiangxue3%04d.png", 1, 7);
    }
}

std::vector<std::string> EffectFrames::bloodBurst() {
    return GameAnimation::numbered("bxie%04d.png", 1, 8);
}

std::vector<std::string> EffectFrames::bodyBlast() {
    const std::vector<std::string> frames = GameAnimation::numbered("boom%04d.png", 66, 94);
    std::vector<std::string> everyFourth;
    // Steps through 66, 70, 74 and so on to 94, eight frames in all. Number 100 does not fall on
    // that step, so it is added by name as the ninth.
    for (std::size_t i = 0; i < frames.size(); i += 4) {
        everyFourth.push_back(frames[i]);
    }
    everyFourth.emplace_back("boom0100.png");
    return everyFourth;
}

std::vector<std::string> EffectFrames::bossBurst() {
    return GameAnimation::numbered("boss_dead_4_%d.png", 1, 21);
}

std::vector<std::string> EffectFrames::neckSpray() {
    return GameAnimation::numbered("headblood%02d.png", 1, 6);
}

std::string EffectFrames::screenSplash(int pick) {
    return "blood_bomb_" + std::to_string(pick) + ".png";
}

std::string EffectFrames::headSplash(int pick) {
    // The zero is fixed text, so the name fits single digits only: 3 gives
    // "head_bomb_blood03.png".
    return "head_bomb_blood0" + std::to_string(pick) + ".png";
}

std::vector<std::pair<std::string, std::vector<std::string>>> EffectFrames::all() {
    // Pairs in a vector, not a map, because the splash labels repeat: five entries are called
    // "screen splash". A new list must be added here by hand to be included.
    std::vector<std::pair<std::string, std::vector<std::string>>> lists = {
        {"grenade blast", grenadeBlast()},   {"rocket blast", rocketBlast()},
        {"rocket muzzle", rocketMuzzle()},   {"dust puff", dustPuff()},
        {"immunity spark", immunitySpark()}, {"blood burst", bloodBurst()},
        {"body blast", bodyBlast()},         {"boss burst", bossBurst()},
        {"neck spray", neckSpray()}};
    for (int pick = 0; pick < 3; ++pick) {
        lists.push_back({"bullet blood " + std::to_string(pick), bulletBlood(pick)});
    }
    for (int pick = 1; pick <= 5; ++pick) {
        lists.push_back({"screen splash", {screenSplash(pick)}});
    }
    for (int pick = 1; pick <= 3; ++pick) {
        lists.push_back({"head splash", {headSplash(pick)}});
    }
    return lists;
}
