/*
 * Maps a zombie kind to the picture names of its attack, built from a name pattern and a number
 * range. Each kind fills the swing, and a few also fill the rest or second-part list. Kinds 10 and
 * 15 have no case and, like unknown numbers, come back with all three lists empty, so callers must
 * cope with an empty swing.
 */
#include "Classes/ZombieAttackFrames.h"

#include "Classes/GameAnimation.h"

namespace {

// The first list is taken by value and extended, so the argument order is the playing order.
std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

ZombieAttackFrames ZombieAttackFrames::of(int kind) {
    const auto numbered = &GameAnimation::numbered;
    ZombieAttackFrames frames;
    switch (kind) {
        case 1:
            frames.swing = numbered("js-01gj%04d.png", 1, 13);
            break;
        case 2:
            frames.swing = numbered("njs-gj%04d.png", 1, 13);
            break;
        case 3:
            frames.swing = numbered("qz-gj%04d.png", 1, 10);
            break;
        case 4:
            // The hx pictures come before the gj ones; kind 6 is put together the same way.
            frames.swing =
                joined(numbered("boss1-hx%04d.png", 1, 6), numbered("boss1-gj%04d.png", 1, 14));
            break;
        case 5:
            frames.swing = numbered("wutui-gj%04d.png", 1, 13);
            break;
        case 6:
            frames.swing =
                joined(numbered("gou-hx%04d.png", 1, 2), numbered("gou-gj%04d.png", 1, 9));
            break;
        case 7:
            frames.swing =
                joined(numbered("pz-hx%04d.png", 1, 6), numbered("pz-kr%04d.png", 1, 13));
            break;
        case 8:
            frames.swing = numbered("yinggj%04d.png", 1, 7);
            frames.rest = numbered("yingf%04d.png", 1, 7);
            break;
        case 9:
            // The swing enters its numbering in the middle, 4 to 8 and then 1 to 3, so the two
            // ranges must not be merged into 1 to 8.
            frames.swing = joined(numbered("bfgj%04d.png", 4, 8), numbered("bfgj%04d.png", 1, 3));
            frames.rest = numbered("bff%04d.png", 1, 8);
            break;
        case 11:
            frames.swing = numbered("boss_2%04d.png", 12, 24);
            break;
        case 12:
            frames.swing = numbered("js13%04d.png", 1, 8);
            break;
        case 13:
            frames.swing = numbered("boss_3%04d.png", 11, 17);
            break;
        case 14:
            // Number 17 is in neither list: the swing ends at 16 and the second part begins at 18.
            frames.swing = numbered("js-10%04d.png", 11, 16);
            frames.secondPart = numbered("js-10%04d.png", 18, 20);
            break;
        case 16:
            // This pattern does not pad: 8 gives "js-120008.png" and 17 gives "js-1200017.png",
            // unlike the four-digit patterns above.
            frames.swing = numbered("js-12000%d.png", 8, 17);
            break;
        case 17:
            // Starts with the higher numbers, 23 to 27, then goes back to 9 to 21, again without
            // padding.
            frames.swing =
                joined(numbered("boss_100%d.png", 23, 27), numbered("boss_100%d.png", 9, 21));
            break;
        default:
            break;
    }
    return frames;
}
