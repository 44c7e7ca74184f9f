#include "server/net/BKNetWrapper.h"

#include "server/BKBuildSettings.h"
#include "server/net/BKRequestParameters.h"

namespace {

std::string& baseURL() {
    static std::string url = BKBuildSettings::kServerBaseUrl;
    return url;
}

}  // namespace

const std::string& BKNetWrapper::getBaseURL() {
    return baseURL();
}

void BKNetWrapper::setBaseURL(const std::string& url) {
    baseURL() = url.empty() || url.back() != '/' ? url + "/" : url;
}

std::string BKNetWrapper::requestURL(const char* path) {
    return getBaseURL() + (path ? path : "");
}

std::string BKNetWrapper::postBody(const std::string& extra, const BKDataSend& data) {
    const std::string common = BKRequestParameters::common(data);
    return extra.empty() ? common : extra + "&" + common;
}

std::string BKNetWrapper::getURL(const char* path, const BKDataSend& data) {
    std::string url = requestURL(path);
    if (url.empty() || url.back() != '?') {
        url += url.find('?') == std::string::npos ? '?' : '&';
    }
    return url + BKRequestParameters::common(data);
}
