/*
 * Maps a weapon index to the recoil values of one shot; the gun cases replace the whole record,
 * the knife sets only its slash direction.
 */
#include "Classes/combat/HandRecoil.h"

#include "Classes/combat/DesignArea.h"

namespace combat {

HandRecoil HandRotateTo(int weaponIndex, float handAngle, float grenadeAngle) {
    HandRecoil recoil;
    switch (weaponIndex) {
        case kKnife:
            recoil.knifeSlashUp = handAngle > 0.0f;
            break;
        case kPistol:
            // In field order: slash flag, start angle, kick degrees, kick seconds, return seconds.
            recoil = {false, handAngle, 10.0f, 0.03f, 0.1f};
            break;
        case kGrenadeLauncher:
            recoil = {false, grenadeAngle, 30.0f, 0.06f, 0.2f};
            break;
        case kRocketLauncher:
            recoil = {false, handAngle, 40.0f, 0.06f, 0.2f};
            break;
        default:
            break;
    }
    return recoil;
}

}  // namespace combat
