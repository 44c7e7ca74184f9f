/*
 * Parses a comma-separated id list in one pass, after trimming the text and removing its brackets.
 * A single bad item rejects the whole list; otherwise the ids come back in order of first
 * appearance.
 */
#include "gameserver/protocol/IdList.h"

#include <charconv>
#include <unordered_set>

namespace gameserver {
namespace {

std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::optional<std::vector<std::uint64_t>> IdList::parse(std::string_view text,
                                                        std::uint64_t maxValue) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '[') {
        if (text.size() < 2 || text.back() != ']') {
            return std::nullopt;
        }
        text = trimmed(text.substr(1, text.size() - 2));
    }
    std::vector<std::uint64_t> ids;
    std::unordered_set<std::uint64_t> seen;
    // Blank text and "[]" are a valid empty list, not a failure.
    if (text.empty()) {
        return ids;
    }
    while (true) {
        std::size_t comma = text.find(',');
        std::string_view item = trimmed(text.substr(0, comma));
        // The size check keeps a lone quote from matching as both the opening and the closing one.
        if (item.size() >= 2 && item.front() == '"' && item.back() == '"') {
            item = item.substr(1, item.size() - 2);
        }
        std::uint64_t id = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        // The number must use up the whole item, so "12x" fails. A trailing or doubled comma
        // leaves an empty item and fails too.
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || id == 0 ||
            id > maxValue) {
            return std::nullopt;
        }
        if (seen.insert(id).second) {
            // Checked only for a new id, so repeats beyond the limit do no harm.
            if (ids.size() == maxIds) {
                return std::nullopt;
            }
            ids.push_back(id);
        }
        if (comma == std::string_view::npos) {
            return ids;
        }
        text = text.substr(comma + 1);
    }
}

}  // namespace gameserver
