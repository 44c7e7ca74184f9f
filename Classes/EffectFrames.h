#pragma once

#include <string>
#include <utility>
#include <vector>

// The sprite-frame lists of the fight's effects, named once here so that the scene plays them
// and a test can resolve every one against the built sheets: an animation quietly leaves out a
// frame no sheet holds, so a misspelt name would only shorten it.
class EffectFrames {
public:
    static std::vector<std::string> grenadeBlast();
    static std::vector<std::string> rocketBlast();
    static std::vector<std::string> rocketMuzzle();
    static std::vector<std::string> dustPuff();
    static std::vector<std::string> immunitySpark();
    // One of the three sprays of a bullet hit, 0 … 2.
    static std::vector<std::string> bulletBlood(int pick);
    static std::vector<std::string> bloodBurst();
    static std::vector<std::string> bodyBlast();
    static std::vector<std::string> bossBurst();
    static std::vector<std::string> neckSpray();
    // The screen splash of a burst, 1 … 5, and of a head shot, 1 … 3.
    static std::string screenSplash(int pick);
    static std::string headSplash(int pick);

    // Every list above by a name for messages, the single splashes as lists of one.
    static std::vector<std::pair<std::string, std::vector<std::string>>> all();
};
