#pragma once

#include <string>

#include "server/json/IJsonSerializable.h"

// The offer wall's settings: its address, whether the coin shop shows it, and the probability
// (0..1) of offering it.
class BKDataTapjoy : public IJsonSerializable {
public:
    BKDataTapjoy();

    // {"url": string, "switchOn": bool, "probability": number}
    void serialize(Json::Value& root) const override;
    // Missing members read as empty, false and 0.
    void deserialize(const Json::Value& root) override;

    std::string url;
    bool switchOn;
    float probability;
};
