#pragma once

#include <cstdio>
#include <map>
#include <string>

namespace bench {

// Prints "label: ratio", the time of the busy benchmark over the reference one, as the last line
// a ratio benchmark gives; 1 with a message when either did not run.
inline int printRatio(const std::map<std::string, double>& nanoseconds, const std::string& busy,
                      const std::string& reference, const char* label) {
    const auto busyTime = nanoseconds.find(busy);
    const auto referenceTime = nanoseconds.find(reference);
    if (busyTime == nanoseconds.end() || referenceTime == nanoseconds.end() ||
        referenceTime->second <= 0.0) {
        std::fprintf(stderr, "both benchmarks must run for the ratio\n");
        return 1;
    }
    std::printf("%s: %.1f\n", label, busyTime->second / referenceTime->second);
    return 0;
}

}  // namespace bench
