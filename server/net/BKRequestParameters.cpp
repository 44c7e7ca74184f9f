/*
 * Turns request data into "name=value" text joined by "&". Each public function picks the fields
 * and their names and leaves joining and encoding to one helper. Names are literals and go out as
 * written; values are percent-encoded there, so callers must not encode them beforehand.
 */
#include "server/net/BKRequestParameters.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "support/codec/SHUrlEncoding.h"

namespace {

using Parameter = std::pair<std::string_view, std::string_view>;

// The pairs are only views, so the texts behind them must live until this returns. An empty value
// still yields "name=", and the pairs a=1 and b=2 give "a=1&b=2".
std::string form(std::initializer_list<Parameter> parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) {
        if (!text.empty()) {
            text += '&';
        }
        text += name;
        text += '=';
        text += SHSupports::SHUrlEncoding::encoding(value);
    }
    return text;
}

// "%f" of any double, however many digits it needs.
std::string sixDecimals(double value) {
    // The first call only measures: 1.5 needs the 8 characters of "1.500000".
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // The extra byte is for the terminator, which lands on the one the string already keeps after
    // its text.
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

}  // namespace

std::string BKRequestParameters::common(const BKDataSend& data) {
    // The numbers become named strings because the pairs hold views and own no text.
    const std::string deviceType = std::to_string(kDeviceType);
    const std::string userId = std::to_string(data.userid);
    return form({{"lang", data.lang},
                 {"devicetype", deviceType},
                 {"userid", userId},
                 {"sessionid", data.sessionid},
                 {"version", data.version}});
}

std::string BKRequestParameters::login(const BKDataSendLogin& data) {
    return form({{"country", data.country},
                 {"deviceid", data.deviceid},
                 {"mac", data.mac},
                 {"nickname", data.nickname}});
}

std::string BKRequestParameters::askLife(const BKDataSendAskLife& data) {
    return form({{"fbuids", data.ids}});
}

// Sends the same field as askLife but under "fuids" instead of "fbuids", so the two functions are
// not interchangeable.
std::string BKRequestParameters::friendIds(const BKDataSendAskLife& data) {
    return form({{"fuids", data.ids}});
}

std::string BKRequestParameters::uploadToken(const BKDataSendUploadToken& data) {
    return form({{"token", data.token}, {"deviceid", data.deviceid}});
}

std::string BKRequestParameters::bindFacebook(const BKDataSendBindFacebook& data) {
    const std::string expiration = sixDecimals(data.expirationdate);
    return form({{"facebookuid", data.facebookuid},
                 {"accesstoken", data.accesstoken},
                 {"expirationdate", expiration},
                 {"fbuids", data.fbuids},
                 {"nickname", data.nickname}});
}
