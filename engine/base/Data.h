#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Raw bytes (property-list <data>, embedded particle textures).
class Data : public Ref {
public:
    static Data* create(std::vector<std::uint8_t> bytes);
    const std::vector<std::uint8_t>& getBytes() const { return bytes_; }

private:
    explicit Data(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
