/*
 * Splits a form body at "&", then each pair at its first "=", and decodes both halves. Splitting
 * comes before decoding, so an escaped "%26" or "%3D" stays part of a name or value.
 */
#include "gameserver/protocol/FormFields.h"

#include <algorithm>

#include "support/codec/SHUrlEncoding.h"

namespace gameserver {
namespace {

std::string decodeComponent(std::string_view text) {
    if (text.find_first_of("+%") == std::string_view::npos) {
        return std::string(text);
    }
    std::string spaced(text);
    // Done before the percent decoding so that an escaped plus survives: "a+b%2Bc" becomes "a
    // b+c".
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    return SHSupports::SHUrlEncoding::decoding(spaced);
}

}  // namespace

FormFields FormFields::decode(std::string_view body) {
    FormFields form;
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        std::size_t equals = pair.find('=');
        std::string name = decodeComponent(pair.substr(0, equals));
        // A pair without "=" is a field with an empty value, while "a=b=c" gives "a" the value
        // "b=c".
        std::string value = equals == std::string_view::npos
                                ? std::string()
                                : decodeComponent(pair.substr(equals + 1));
        // Compares decoded names, so two spellings of one name count as duplicates.
        if (!form.find(name)) {
            form.fields_.emplace_back(std::move(name), std::move(value));
        }
    }
    return form;
}

std::optional<std::string> FormFields::find(std::string_view name) const {
    for (const auto& [key, value] : fields_) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace gameserver
