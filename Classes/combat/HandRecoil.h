#pragma once

namespace combat {

// How the weapon in hand answers a shot: the rotation it starts from, the kick it swings up by
// and the two durations of the swing, and for the knife which of its two slashes plays.
struct HandRecoil {
    bool knifeSlashUp = false;  // knife only: the aim lies above the pivot
    float startAngle = 0.0f;    // guns only: degrees, clockwise as nodes rotate
    float kickDegrees = 0.0f;
    float kickSeconds = 0.0f;
    float returnSeconds = 0.0f;
};

// The grenade launcher follows the grenade's flight angle; the other guns follow the aim.
// An index outside 0 ... 3 gives a still hand.
HandRecoil HandRotateTo(int weaponIndex, float handAngle, float grenadeAngle);

}  // namespace combat
