#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

// The fields of an application/x-www-form-urlencoded body: "+" is a space and "%XX" a byte;
// a malformed escape stays as written. A name given twice keeps its first value.
class FormFields {
public:
    static FormFields decode(std::string_view body);

    // The decoded value, or nothing when the field is absent.
    std::optional<std::string> find(std::string_view name) const;
    std::size_t size() const { return fields_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace gameserver
