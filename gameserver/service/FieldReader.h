#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/protocol/FormFields.h"

namespace gameserver {

// Reads the fields of a request the way every handler must: a field that fails leaves a message
// naming it and what it should be, for the answer's "MSG".
class FieldReader {
public:
    explicit FieldReader(const FormFields& form) : form_(form) {}

    // UTF-8 text without zero bytes of at most maxBytes; an absent field is empty text unless
    // required (then empty text fails too).
    std::optional<std::string> text(const char* name, std::size_t maxBytes, bool required);
    std::optional<std::vector<std::uint64_t>> ids(const char* name, std::uint64_t maxValue);
    // A decimal number from 1 to maxValue.
    std::optional<std::uint64_t> number(const char* name, std::uint64_t maxValue);

    const std::string& error() const { return error_; }

private:
    const FormFields& form_;
    std::string error_;
};

}  // namespace gameserver
