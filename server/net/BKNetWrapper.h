#pragma once

#include <string>

#include "server/data/BKDataSend.h"

namespace SHSupports {
class SHHttpRequest;
class SHHttpRequestDelegate;
}  // namespace SHSupports

// Frames requests to the game server: its base address, the path, and the parameters every
// request carries.
class BKNetWrapper {
public:
    // The base address: scheme, host and a trailing "/". Paths begin with "/" too, so request
    // addresses have two slashes before the path, which the server accepts.
    static const std::string& getBaseURL();
    // A missing trailing "/" is added.
    static void setBaseURL(const std::string& url);

    static std::string requestURL(const char* path);
    // The extra parameters, "&" and the common ones; the common ones alone when there are none.
    static std::string postBody(const std::string& extra, const BKDataSend& data);
    // The address of the GET form: the common parameters after "?" (or "&" when the path
    // already carries a query).
    static std::string getURL(const char* path, const BKDataSend& data);

    // A POST to the path with the extra and the common parameters, tagged with the request
    // id; autoreleased, not yet sent.
    static SHSupports::SHHttpRequest* createPostRequest(const char* path, const BKDataSend& data,
                                                        const std::string& extra,
                                                        SHSupports::SHHttpRequestDelegate* delegate,
                                                        int requestID);
    // The GET form of the same request.
    static SHSupports::SHHttpRequest* createRequest(const char* path, const BKDataSend& data,
                                                    SHSupports::SHHttpRequestDelegate* delegate,
                                                    int requestID);
    // A download of the address as it stands into the file at savePath.
    static SHSupports::SHHttpRequest* createDownloadRequest(
        const std::string& url, const BKDataSend& data, const char* savePath,
        SHSupports::SHHttpRequestDelegate* delegate, int requestID);
};
