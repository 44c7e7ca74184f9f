/*
 * Shares one request among all listeners of an address, using two maps keyed by that address: the
 * running requests and the waiting listeners. Adding a listener fills both and starts the request;
 * the request's callbacks lead to finish, which empties both entries before telling the listeners.
 * Cancelling the last listener removes both entries without telling anyone.
 */
#include "support/http/SHDownloadManager.h"

#include "support/cache/SHCacheManager.h"

namespace SHSupports {

SHDownloadManager* SHDownloadManager::shareManager() {
    static SHDownloadManager* manager = new SHDownloadManager();
    return manager;
}

void SHDownloadManager::addDownloadURL(SHDownloadManagerDelegate* listener, const std::string& url,
                                       const std::string& savePath, int tag) {
    // Registering comes before the running check, so a later listener joins the download in
    // progress.
    listeners_[url].insert(listener);
    if (downloads_.count(url) > 0) {
        return;
    }
    engine::RefPtr<SHHttpRequest> request(SHHttpRequest::requestWithURL(url.c_str(), this));
    // finish looks both maps up by the request's address, so both entries are in place before
    // sendRequest.
    downloads_[url] = request;
    request->setFileSavePath(
        savePath.empty() ? SHCacheManager::shareManager()->fullFilePathForURL(url) : savePath);
    request->setRequestTag(tag);
    request->setConnectTimeout(kConnectTimeout);
    request->setTimeout(kTimeout);
    request->sendRequest();
}

void SHDownloadManager::cancelDelegateForURL(SHDownloadManagerDelegate* listener,
                                             const std::string& url) {
    if (telling_) {
        telling_->erase(listener);
    }
    const auto waiting = listeners_.find(url);
    // The entry is also absent while finish is telling listeners, because it has already taken the
    // set out.
    if (waiting == listeners_.end()) {
        return;
    }
    waiting->second.erase(listener);
    if (!waiting->second.empty()) {
        return;
    }
    listeners_.erase(waiting);
    const auto running = downloads_.find(url);
    if (running != downloads_.end()) {
        // The delegate is cleared first so that cancelling cannot call back into this manager, and
        // the map's reference is dropped only after the last use.
        running->second->setDelegate(nullptr);
        running->second->cancelRequest();
        downloads_.erase(running);
    }
}

void SHDownloadManager::cancelDelegate(SHDownloadManagerDelegate* listener) {
    // Addresses are gathered first because cancelDelegateForURL erases from listeners_, which
    // would invalidate the iterator of a direct loop.
    std::vector<std::string> urls;
    for (const auto& [url, waiting] : listeners_) {
        if (waiting.count(listener) > 0) {
            urls.push_back(url);
        }
    }
    for (const std::string& url : urls) {
        cancelDelegateForURL(listener, url);
    }
    // Covers a listener with no address left in listeners_, for which the loop above does nothing.
    if (telling_) {
        telling_->erase(listener);
    }
}

template <typename Tell>
void SHDownloadManager::finish(SHHttpRequest* request, const Tell& tell) {
    const std::string url = request->getRequestURL();
    std::set<SHDownloadManagerDelegate*> waiting;
    if (const auto found = listeners_.find(url); found != listeners_.end()) {
        waiting = std::move(found->second);
        listeners_.erase(found);
    }
    // The request's poll holds it for the rest of this call.
    downloads_.erase(url);
    // A callback may bring about another finish, so the outer set is remembered and put back.
    // Restoring it also keeps telling_ from pointing at the local set after the return.
    std::set<SHDownloadManagerDelegate*>* outer = telling_;
    telling_ = &waiting;
    // Takes the first listener afresh each time, since a callback may erase others and break an
    // iterator. Each is removed before its call, so it is told once.
    while (!waiting.empty()) {
        SHDownloadManagerDelegate* listener = *waiting.begin();
        waiting.erase(waiting.begin());
        tell(listener, url);
    }
    telling_ = outer;
}

void SHDownloadManager::requestDidFinished(SHHttpRequest* request) {
    // All listeners receive the path and tag set by the first, as the shared request holds one of
    // each.
    finish(request, [request](SHDownloadManagerDelegate* listener, const std::string& url) {
        listener->downloadDidFinish(url, request->getFileSavePath(), request->getRequestTag());
    });
}

void SHDownloadManager::requestDidFailed(SHHttpRequest* request) {
    finish(request, [request](SHDownloadManagerDelegate* listener, const std::string& url) {
        listener->downloadDidFail(url, request->getRequestTag());
    });
}

}  // namespace SHSupports
