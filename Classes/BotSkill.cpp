/*
 * Maps a skill name to its preset; an unknown name leaves out as it was.
 */
#include "Classes/BotSkill.h"

bool BotSkill::named(const std::string& name, BotSkill& out) {
    if (name == "sharp") {
        out = sharp();
    } else if (name == "casual") {
        out = casual();
    } else if (name == "skilled") {
        out = skilled();
    } else {
        return false;
    }
    return true;
}
