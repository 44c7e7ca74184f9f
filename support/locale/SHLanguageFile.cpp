/*
 * Reads quoted key and translation pairs out of a text in one forward pass. parse cuts the text
 * into entries at semicolons, and findQuotes locates the four quotes from which the key and the
 * translation are sliced.
 */
#include "support/locale/SHLanguageFile.h"

#include <array>

namespace {

// The quote positions of one entry, or false when it has fewer than four.
bool findQuotes(std::string_view entry, std::array<std::size_t, 4>& quotes) {
    std::size_t from = 0;
    for (std::size_t& quote : quotes) {
        quote = entry.find('"', from);
        if (quote == std::string_view::npos) {
            return false;
        }
        from = quote + 1;
    }
    return true;
}

}  // namespace

std::size_t SHLanguageFile::parse(std::string_view text,
                                  std::map<std::string, std::string>& texts) {
    std::size_t skipped = 0;
    std::size_t start = text.find('"');
    while (start != std::string_view::npos) {
        const std::size_t semicolon = text.find(';', start + 1);
        const std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon + 1;
        const std::string_view entry = text.substr(start, end - start);

        // For "A" = "B"; the quotes sit at 0, 2, 6 and 8, so the key is one character from 1 and
        // the translation one character from 7.
        std::array<std::size_t, 4> quotes{};
        if (entry.size() >= kMaxEntryLength || !findQuotes(entry, quotes)) {
            // An entry with an empty translation matches neither branch: it is not stored and not
            // counted as skipped.
            ++skipped;
        } else if (quotes[3] > quotes[2] + 1) {
            texts[std::string(entry.substr(1, quotes[1] - 1))] =
                std::string(entry.substr(quotes[2] + 1, quotes[3] - quotes[2] - 1));
        }
        start = end < text.size() ? text.find('"', end) : std::string_view::npos;
    }
    return skipped;
}
