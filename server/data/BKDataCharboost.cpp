/*
 * Holds the pacing numbers and copies them to and from JSON under the same two keys.
 */
#include "server/data/BKDataCharboost.h"

#include "server/data/BKLoginDefaults.h"
#include "server/json/BKJsonRead.h"

BKDataCharboost::BKDataCharboost()
    : switches(BKDefaults::switches), frozenSwitches(BKDefaults::frozenSwitches) {}

void BKDataCharboost::serialize(Json::Value& root) const {
    root["switches"] = Json::UInt(switches);
    root["frozenSwitches"] = static_cast<double>(frozenSwitches);
}

// The fallbacks are the constructor's values, so reading an empty object gives the same record as
// a new one.
void BKDataCharboost::deserialize(const Json::Value& root) {
    switches = BKJsonRead::asUnsigned(BKJsonRead::member(root, "switches"), BKDefaults::switches);
    frozenSwitches =
        BKJsonRead::asFloat(BKJsonRead::member(root, "frozenSwitches"), BKDefaults::frozenSwitches);
}
