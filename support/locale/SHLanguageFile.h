#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The translation files: a sequence of entries
//     "KEY" = "TEXT";
// An entry runs from a double quote to the next semicolon (or the end of the text); the key is
// up to the next quote and the translation sits between the third and fourth quotes. There is no
// escape character. Text between entries is skipped.
class SHLanguageFile {
public:
    // Entries this long (opening quote to semicolon) or longer are skipped.
    static constexpr std::size_t kMaxEntryLength = 10240;

    // Adds every well-formed entry with a non-empty translation to texts, a later entry
    // replacing an earlier one of the same key. Entries with fewer than four quotes or over
    // the length limit are skipped; returns how many were.
    static std::size_t parse(std::string_view text, std::map<std::string, std::string>& texts);
};
