#pragma once

#include <charconv>
#include <cstddef>

#include "engine/base/Point.h"

// The game scene's small stateless helpers, kept apart from the scene so that they can be used
// and tested without one.
class GameLayerHelpers {
public:
    // The longest text: "-2147483648" and its terminating zero.
    static constexpr std::size_t kItoaBufferSize = 12;

    // The decimal text of value, with a minus sign for negatives, zero-terminated. The buffer's
    // size is checked when the call is compiled.
    template <std::size_t N>
    static void itoa(int value, char (&out)[N]) {
        static_assert(N >= kItoaBufferSize, "itoa needs room for 11 characters and the zero");
        *std::to_chars(out, out + N - 1, value).ptr = '\0';
    }

    static float GetTwoPointDistance(const engine::Point& a, const engine::Point& b);
};
