#pragma once

#include <string>

namespace SHSupports {

// Told on the main thread when a download it waits for ends.
class SHDownloadManagerDelegate {
public:
    virtual ~SHDownloadManagerDelegate() = default;
    virtual void downloadDidFail(const std::string& url, int tag) = 0;
    virtual void downloadDidFinish(const std::string& url, const std::string& savedPath,
                                   int tag) = 0;
};

}  // namespace SHSupports
