/*
 * Fetches named form fields and checks them, returning nothing and setting the error text when one
 * fails. A later success does not clear that text, so it has meaning only right after a failed
 * read.
 */
#include "gameserver/service/FieldReader.h"

#include <charconv>

#include "gameserver/protocol/IdList.h"
#include "gameserver/protocol/TextRules.h"

namespace gameserver {

std::optional<std::string> FieldReader::text(const char* name, std::size_t maxBytes,
                                             bool required) {
    std::string value = form_.find(name).value_or(std::string());
    if (required && value.empty()) {
        error_ = std::string(name) + " is missing";
        return std::nullopt;
    }
    // The limit applies to the decoded value in bytes, not characters. A zero byte or broken UTF-8
    // yields the same message as excess length.
    if (!TextRules::isStorable(value, maxBytes)) {
        error_ = std::string(name) + " must be UTF-8 text of at most " + std::to_string(maxBytes) +
                 " bytes";
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<std::uint64_t>> FieldReader::ids(const char* name,
                                                           std::uint64_t maxValue) {
    std::optional<std::string> value = form_.find(name);
    // Only an absent field is missing here; a present but empty one goes on to the parser and
    // gives an empty list.
    if (!value) {
        error_ = std::string(name) + " is missing";
        return std::nullopt;
    }
    auto list = IdList::parse(*value, maxValue);
    if (!list) {
        error_ = std::string(name) + " must be a list of ids such as [12,34], at most " +
                 std::to_string(IdList::maxIds);
    }
    return list;
}

std::optional<std::uint64_t> FieldReader::number(const char* name, std::uint64_t maxValue) {
    std::string value = form_.find(name).value_or(std::string());
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Requiring the parse to reach the end refuses "12x", and a value too large for 64 bits is
    // caught through the error code.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        number == 0 || number > maxValue) {
        error_ = std::string(name) + " must be a number from 1 to " + std::to_string(maxValue);
        return std::nullopt;
    }
    return number;
}

}  // namespace gameserver
