#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace SHUI {

// Rolls an atlas label's number from one value to another by changing only what it draws: the
// label's value is the target throughout.
class SHLabelAtlasFromTo : public engine::ActionInterval {
public:
    static SHLabelAtlasFromTo* create(float seconds, std::int64_t from, std::int64_t to);
    // The same count backwards.
    SHLabelAtlasFromTo* reverse() const;
    SHLabelAtlasFromTo* clone() const;

    void update(float t) override;

private:
    SHLabelAtlasFromTo() = default;
    std::int64_t from_ = 0;
    std::int64_t to_ = 0;
};

}  // namespace SHUI
