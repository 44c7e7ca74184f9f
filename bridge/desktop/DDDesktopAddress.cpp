/*
 * Sorts an address into web, mail or refused by its prefix, ignoring case, after turning away
 * empty text and text with spaces or control characters. The reason is written only on refusal.
 */
#include "bridge/desktop/DDDesktopAddress.h"

#include <algorithm>
#include <cctype>

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast matters: std::tolower is undefined for negative values other than EOF,
               // which a plain char may hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool hasSpaceOrControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so UTF-8 bytes from 0x80 up pass and are not taken for negative
        // values below 0x20.
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

DDDesktopAddress::Kind DDDesktopAddress::classify(std::string_view address, std::string& reason) {
    if (address.empty()) {
        reason = "the address is empty";
        return Kind::Refused;
    }
    if (hasSpaceOrControl(address)) {
        reason = "the address holds spaces or control characters";
        return Kind::Refused;
    }
    for (std::string_view scheme : {"http://", "https://"}) {
        if (startsWithNoCase(address, scheme)) {
            const std::string_view rest = address.substr(scheme.size());
            if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
                reason = "the web address names no host";
                return Kind::Refused;
            }
            return Kind::Web;
        }
    }
    if (startsWithNoCase(address, "mailto:")) {
        // Seven is the length of "mailto:", so nothing follows the scheme.
        if (address.size() == 7) {
            reason = "the mail address is empty";
            return Kind::Refused;
        }
        return Kind::Mail;
    }
    reason = "only http, https and mailto addresses are opened";
    return Kind::Refused;
}
