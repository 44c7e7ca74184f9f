#pragma once

#include <string>

// One grade of one weapon in the rating file. Numbers that are absent or not numbers are 0.
struct WeaponRatingRow {
    int damage = 0;
    // Cooldown after each shot, ms.
    int frequency = 0;
    // Launchers only; doubled at the start of every level.
    int bulletCount = 0;
    std::string imageName;
    std::string choiceFileName;
    // Not for the knife.
    std::string handFileName;
    // Price in coins of reaching this grade.
    int gold = 0;
    std::string upGradeImage;
};
