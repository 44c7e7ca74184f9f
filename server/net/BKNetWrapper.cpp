/*
 * Builds unsent requests to the game server from a base address shared by the whole process, a
 * path and the encoded parameters. The POST form carries the parameters in its body, the GET form
 * in its query, and a download goes to exactly the address given. A null from requestWithURL is
 * passed on to the caller instead of being configured.
 */
#include "server/net/BKNetWrapper.h"

#include "server/BKBuildSettings.h"
#include "server/net/BKRequestParameters.h"
#include "support/http/SHHttpRequest.h"

namespace {

// The one copy of the address, made on first use so that start-up order does not matter. The
// getter and the setter both reach it through this reference.
std::string& baseURL() {
    static std::string url = BKBuildSettings::kServerBaseUrl;
    return url;
}

}  // namespace

const std::string& BKNetWrapper::getBaseURL() {
    return baseURL();
}

void BKNetWrapper::setBaseURL(const std::string& url) {
    // The empty test comes first because back() on an empty string is undefined. "host" becomes
    // "host/", "host/" stays, and an empty address becomes "/".
    baseURL() = url.empty() || url.back() != '/' ? url + "/" : url;
}

std::string BKNetWrapper::requestURL(const char* path) {
    // A null path counts as an empty one, since adding a null pointer to a string is undefined.
    return getBaseURL() + (path ? path : "");
}

std::string BKNetWrapper::postBody(const std::string& extra, const BKDataSend& data) {
    const std::string common = BKRequestParameters::common(data);
    // extra must already be encoded and have no "&" at its end: "token=x" gives "token=x&lang=…".
    return extra.empty() ? common : extra + "&" + common;
}

std::string BKNetWrapper::getURL(const char* path, const BKDataSend& data) {
    std::string url = requestURL(path);
    // "a" gets "?", "a?" gets nothing and "a?b=1" gets "&", so the common parameters never start
    // with a doubled separator.
    if (url.empty() || url.back() != '?') {
        url += url.find('?') == std::string::npos ? '?' : '&';
    }
    return url + BKRequestParameters::common(data);
}

SHSupports::SHHttpRequest* BKNetWrapper::createPostRequest(
    const char* path, const BKDataSend& data, const std::string& extra,
    SHSupports::SHHttpRequestDelegate* delegate, int requestID) {
    SHSupports::SHHttpRequest* request =
        SHSupports::SHHttpRequest::requestWithURL(requestURL(path).c_str(), delegate);
    if (request) {
        request->setRequestTag(requestID);
        request->setIsPostMethod(true);
        request->setPostData(postBody(extra, data));
    }
    return request;
}

SHSupports::SHHttpRequest* BKNetWrapper::createRequest(const char* path, const BKDataSend& data,
                                                       SHSupports::SHHttpRequestDelegate* delegate,
                                                       int requestID) {
    SHSupports::SHHttpRequest* request =
        SHSupports::SHHttpRequest::requestWithURL(getURL(path, data).c_str(), delegate);
    if (request) {
        request->setRequestTag(requestID);
    }
    return request;
}

SHSupports::SHHttpRequest* BKNetWrapper::createDownloadRequest(
    const std::string& url, const BKDataSend&, const char* savePath,
    SHSupports::SHHttpRequestDelegate* delegate, int requestID) {
    SHSupports::SHHttpRequest* request =
        SHSupports::SHHttpRequest::requestWithURL(url.c_str(), delegate);
    if (request) {
        request->setRequestTag(requestID);
        // Without post data a POST request goes out as a GET.
        request->setIsPostMethod(true);
        request->setFileSavePath(savePath ? savePath : "");
    }
    return request;
}
