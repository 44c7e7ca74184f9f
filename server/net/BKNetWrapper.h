#pragma once

#include <string>

#include "server/data/BKDataSend.h"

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
};
