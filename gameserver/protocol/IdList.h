#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gameserver {

// The id lists the client sends: "[12,34]" with or without a trailing line feed, ids optionally
// quoted, spaces allowed around them; the brackets may be missing. Repeated ids count once.
class IdList {
public:
    static constexpr std::size_t maxIds = 5000;

    // Nothing when the text is not such a list, an id is 0 or above maxValue, or it holds more
    // than maxIds ids.
    static std::optional<std::vector<std::uint64_t>> parse(std::string_view text,
                                                           std::uint64_t maxValue);
};

}  // namespace gameserver
