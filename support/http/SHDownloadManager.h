#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "support/http/SHDownloadManagerDelegate.h"
#include "support/http/SHHttpRequest.h"

namespace SHSupports {

// Runs at most one download per address however many listeners wait for it, saves each as a
// file of the cache (or where the first listener asked), and tells every listener when it
// ends. A download nobody waits for any more is cancelled. Listeners are not owned: one that
// goes away cancels itself first. Main thread only.
class SHDownloadManager : public SHHttpRequestDelegate {
public:
    // Connection and whole-transfer limits of a download, in seconds: a stalled server must
    // not leave a picture waiting for ever.
    static constexpr unsigned kConnectTimeout = 20;
    static constexpr unsigned kTimeout = 120;

    // Created on first call; never destroyed.
    static SHDownloadManager* shareManager();

    // The listener waits for the address; the download starts unless one runs already, in which
    // case the save path and tag of the first listener stay. An empty save path means the
    // cache's file of the address.
    void addDownloadURL(SHDownloadManagerDelegate* listener, const std::string& url,
                        const std::string& savePath, int tag);
    // The listener stops waiting for the address; the last one to go cancels the download.
    void cancelDelegateForURL(SHDownloadManagerDelegate* listener, const std::string& url);
    void cancelDelegate(SHDownloadManagerDelegate* listener);

    void requestDidFinished(SHHttpRequest* request) override;
    void requestDidFailed(SHHttpRequest* request) override;

    bool isDownloading(const std::string& url) const { return downloads_.count(url) > 0; }

private:
    SHDownloadManager() = default;
    // Takes the address's listeners and request out before telling anyone, so a listener may
    // add or cancel downloads (this one included) from inside its call.
    template <typename Tell>
    void finish(SHHttpRequest* request, const Tell& tell);

    std::map<std::string, engine::RefPtr<SHHttpRequest>> downloads_;
    std::map<std::string, std::set<SHDownloadManagerDelegate*>> listeners_;
    // Listeners still to be told of the download that just ended; one that cancels during
    // the calls is struck off, so it is never called after it has gone.
    std::set<SHDownloadManagerDelegate*>* telling_ = nullptr;
};

}  // namespace SHSupports
