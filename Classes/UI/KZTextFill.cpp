/*
 * Replaces the first placeholder and returns at once, so a "%" in the value stays text: "100% of
 * %d" with "5" gives "100% of 5".
 */
#include "Classes/UI/KZTextFill.h"

namespace KZTextFill {

std::string fillIn(const std::string& pattern, const std::string& value) {
    for (std::size_t at = pattern.find('%'); at != std::string::npos && at + 1 < pattern.size();
         at = pattern.find('%', at + 1)) {
        const char kind = pattern[at + 1];
        if (kind == 's' || kind == 'u' || kind == 'd') {
            return pattern.substr(0, at) + value + pattern.substr(at + 2);
        }
    }
    return pattern;
}

}  // namespace KZTextFill
