#pragma once

#include "server/json/IJsonSerializable.h"

// Interstitial pacing: games between interstitials and the least seconds between two. Kept with
// the login data; nothing acts on it yet.
class BKDataCharboost : public IJsonSerializable {
public:
    BKDataCharboost();

    // {"switches": unsigned, "frozenSwitches": number}
    void serialize(Json::Value& root) const override;
    // Missing members read as the build's defaults.
    void deserialize(const Json::Value& root) override;

    unsigned switches;
    float frozenSwitches;
};
