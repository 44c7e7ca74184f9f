/*
 * Starts the offer wall's settings from the build's constants and copies them to and from JSON.
 */
#include "server/data/BKDataTapjoy.h"

#include "server/BKBuildSettings.h"
#include "server/data/BKLoginDefaults.h"
#include "server/json/BKJsonRead.h"

BKDataTapjoy::BKDataTapjoy()
    : url(BKBuildSettings::kOfferWallUrl),
      switchOn(BKDefaults::tapjoySwitchOn),
      probability(BKDefaults::tapjoyProbabilit) {}

void BKDataTapjoy::serialize(Json::Value& root) const {
    root["url"] = url;
    root["switchOn"] = switchOn;
    root["probability"] = static_cast<double>(probability);
}

// All three fields are overwritten, and the build's defaults are not used here: without a
// "probability" member the constructor's 1 becomes 0.
void BKDataTapjoy::deserialize(const Json::Value& root) {
    url = BKJsonRead::asText(BKJsonRead::member(root, "url"));
    switchOn = BKJsonRead::asBool(BKJsonRead::member(root, "switchOn"));
    probability = BKJsonRead::asFloat(BKJsonRead::member(root, "probability"));
}
