/*
 * Sends one request and brings its outcome to the delegate. sendRequest takes one of three paths:
 * a cache hit or a bundled resource fills response_ at once and answers through a one-shot
 * scheduler call, while a network address starts a worker and a per-frame poll, responseSchedule.
 * The worker fills body_ and httpStatus_, then sets finished_ under lock_; the poll moves the
 * results into response_ only after seeing that flag. Cancelling removes both scheduled calls and
 * leaves the worker to stop by itself.
 */
#include "support/http/SHHttpRequest.h"

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "support/cache/SHBoundedFile.h"
#include "support/cache/SHCacheManager.h"
#include "support/http/SHHttpTransfer.h"

namespace SHSupports {
namespace {

// Both callbacks are scheduled with the request as target, so cancelRequest needs these same keys
// to remove them.
constexpr const char* kPollKey = "responseSchedule";
constexpr const char* kCallBackKey = "delayCallBack";

engine::Scheduler& scheduler() {
    return engine::Director::getInstance().getScheduler();
}

}  // namespace

const char* const SHHttpRequest::preFixLocalURL = "bundle://";
std::mutex SHHttpRequest::m_mutexSync;
std::atomic<int> SHHttpRequest::runningWorkers_{0};

SHHttpRequest* SHHttpRequest::requestWithURL(const char* url, SHHttpRequestDelegate* delegate) {
    auto* request = new SHHttpRequest();
    request->initWithURL(url, delegate);
    request->autorelease();
    return request;
}

bool SHHttpRequest::initWithURL(const char* url, SHHttpRequestDelegate* delegate) {
    // A std::string cannot be built from a null pointer, so a null address becomes an empty one.
    requestURL_ = url ? url : "";
    delegate_ = delegate;
    return true;
}

SHHttpRequest::~SHHttpRequest() = default;

bool SHHttpRequest::isLocalNetworkUrl(const std::string& url) {
    return url.starts_with(preFixLocalURL);
}

std::string SHHttpRequest::localNetworkFile(const std::string& url) {
    return isLocalNetworkUrl(url) ? url.substr(std::string_view(preFixLocalURL).size()) : url;
}

void SHHttpRequest::sendRequest() {
    // A worker still running (one cancelled and winding down included) owns the transfer
    // state; resetting it now would revive a cancelled transfer.
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (workerRunning_) {
            return;
        }
    }
    if (cacheResult_ && checkCache()) {
        response_.data.clear();
        SHCacheManager::shareManager()->getDataForKey(requestCacheKey(), response_.data, false);
        performCallBackOnce();
        return;
    }
    lastReportedProgress_ = 0.0;
    {
        // Reset before the worker starts, because its callbacks read cancelled_ and its last step
        // sets finished_.
        std::lock_guard<std::mutex> hold(lock_);
        finished_ = false;
        cancelled_ = false;
        progress_ = 0.0;
        errorCode_ = 0;
    }
    response_ = SHHttpResponse();
    body_.clear();
    httpStatus_ = 0;
    if (isLocalNetworkUrl(requestURL_)) {
        readResource();
        performCallBackOnce();
        return;
    }
    if (!delegate_) {
        return;
    }
    if (!startWorker()) {
        // With no worker there is nothing to poll, so this failure reaches the delegate before
        // sendRequest returns.
        delegate_->requestDidFailed(this);
        return;
    }
    scheduler().schedule(
        [self = engine::RefPtr<SHHttpRequest>(this)](float) { self->responseSchedule(); }, this,
        kPollKey, 0.0f);
}

// Only names inside the resources are read: an address that climbs out with ".." or names an
// absolute path fails like a missing resource.
void SHHttpRequest::readResource() {
    const std::string path =
        engine::FileUtils::getInstance()->fullPathForUntrustedName(localNetworkFile(requestURL_));
    // Data left empty, by a name that does not resolve or a read that yields nothing, becomes a
    // failure in delayCallBack.
    if (path.empty()) {
        return;
    }
    if (std::optional<std::string> text = SHBoundedFile::read(path, maxBodyBytes_)) {
        response_.data += *text;
    }
}

// The flag, the reference and the count are taken before the thread exists, since the worker may
// end and give them back before startThread returns. If no thread starts, all three are undone
// here.
bool SHHttpRequest::startWorker() {
    SHHttpTransfer::initialiseLibrary();
    {
        std::lock_guard<std::mutex> hold(lock_);
        workerRunning_ = true;
    }
    retain();
    runningWorkers_.fetch_add(1);
    if (startThread(&SHHttpRequest::threadExcute, this)) {
        return true;
    }
    runningWorkers_.fetch_sub(1);
    {
        std::lock_guard<std::mutex> hold(lock_);
        workerRunning_ = false;
    }
    release();
    return false;
}

void* SHHttpRequest::threadExcute(void* argument) {
    auto* request = static_cast<SHHttpRequest*>(argument);
    const int code = SHHttpTransfer(*request).run();
    // The handle goes before finished is set, so a new send seen after it never has its own
    // handle cleared by this worker.
    request->clearThread();
    {
        std::lock_guard<std::mutex> hold(request->lock_);
        // Set under one lock with finished_, so a poll that sees the flag also sees this code and
        // the body written before it.
        request->errorCode_ = code;
        request->finished_ = true;
        request->workerRunning_ = false;
    }
    // This may destroy the request, so the lock's scope has already closed and only static state
    // is touched afterwards.
    request->release();
    runningWorkers_.fetch_sub(1);
    return nullptr;
}

void SHHttpRequest::performCallBackOnce() {
    scheduler().scheduleOnce(
        [self = engine::RefPtr<SHHttpRequest>(this)](float) { self->delayCallBack(); }, this,
        kCallBackKey, 0.0f);
}

void SHHttpRequest::delayCallBack() {
    if (!delegate_) {
        return;
    }
    // Empty data is the only sign of failure on this path, so a resource of zero bytes is reported
    // as failed too.
    if (!response_.data.empty()) {
        delegate_->requestDidFinished(this);
    } else {
        delegate_->requestDidFailed(this);
    }
}

void SHHttpRequest::responseSchedule() {
    double progress = 0.0;
    bool cancelled = false;
    bool finished = false;
    int errorCode = 0;
    {
        // Copies the state and lets go of the lock before any delegate call: a delegate that
        // cancels locks lock_ again, and std::mutex is not recursive.
        std::lock_guard<std::mutex> hold(lock_);
        progress = progress_;
        cancelled = cancelled_;
        finished = finished_;
        errorCode = errorCode_;
    }
    // Only a change is reported: 512 of 2048 bytes gives one call with 0.25, and frames without
    // new progress give none.
    if (progress != lastReportedProgress_) {
        lastReportedProgress_ = progress;
        response_.progress = progress;
        if (delegate_ && !cancelled) {
            delegate_->progressDidChanged(this);
            // The delegate may have cancelled the request from inside the call.
            cancelled = isCancelled();
        }
    }
    if (!finished || cancelled) {
        return;
    }
    // Ends the poll so that the outcome is reported once. The worker has finished with body_ and
    // httpStatus_ by now, so they are read without the lock.
    scheduler().unschedule(this, kPollKey);
    response_.errorCode = errorCode;
    response_.httpStatus = httpStatus_;
    // Part of a body that failed is nothing anyone may act on.
    if (errorCode == 0) {
        response_.data = std::move(body_);
    }
    // Drops a partial body, and gives a moved-from string a definite empty value.
    body_ = std::string();
    // The code covers the transfer alone: a 404 page that arrives whole still ends in
    // requestDidFinished, with httpStatus 404.
    if (errorCode != 0) {
        if (delegate_) {
            delegate_->requestDidFailed(this);
        }
        return;
    }
    if (cacheResult_) {
        cacheRespone();
    }
    if (delegate_) {
        delegate_->requestDidFinished(this);
    }
}

void SHHttpRequest::cancelRequest() {
    clearThread();
    scheduler().unschedule(this, kPollKey);
    scheduler().unschedule(this, kCallBackKey);
    std::lock_guard<std::mutex> hold(lock_);
    // takeBody and reportProgress see this flag and abort the transfer. Until the worker ends,
    // workerRunning_ stays true and sendRequest does nothing.
    cancelled_ = true;
}

bool SHHttpRequest::isCancelled() const {
    std::lock_guard<std::mutex> hold(lock_);
    return cancelled_;
}

std::string SHHttpRequest::requestCacheKey() const {
    // Posts to one address with different data get separate entries, because the data is joined to
    // the address before the key is made.
    return SHCacheManager::keyForURL(postData_.empty() ? requestURL_ : requestURL_ + postData_);
}

bool SHHttpRequest::checkCache() const {
    // The cast drops the fraction, so 1.9 seconds counts as 1.
    return !SHCacheManager::shareManager()->isDataExpiredForKey(requestCacheKey(),
                                                                static_cast<long>(expiredSeconds_));
}

void SHHttpRequest::cacheRespone() {
    // A download to a file leaves data empty, so nothing is cached for it.
    if (!response_.data.empty()) {
        SHCacheManager::shareManager()->writeDataForKey(requestCacheKey(), response_.data, false);
    }
}

void SHHttpRequest::deleteCache() {
    SHCacheManager::shareManager()->deleteDataForKey(requestCacheKey());
}

}  // namespace SHSupports
