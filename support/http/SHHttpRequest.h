#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "support/cache/SHCacheManager.h"
#include "support/http/SHHttpRequestDelegate.h"
#include "support/http/SHHttpResponse.h"
#include "support/http/SHThread.h"

namespace SHSupports {

// One HTTP transfer (GET or form POST, into memory or into a file) run by libcurl on a worker
// thread of its own; the outcome comes back to the delegate on the main thread through a
// per-frame poll. "bundle://" addresses are read from the app's resources instead, and an
// optional response cache may answer without the network. A request is sent once.
//
// Threads: the worker fills its own copies of the body, progress and result and the poll
// publishes them into the response, so the main thread never reads what the worker writes
// except under the per-request lock. The worker holds one reference for as long as it runs
// and may be the one that destroys the request.
class SHHttpRequest : public SHThread {
public:
    static const char* const preFixLocalURL;
    // Held around the transfer library's process-wide initialisation.
    static std::mutex m_mutexSync;
    // A body beyond this many bytes fails the transfer instead of filling memory or the disk;
    // the cache's read limit, so that every download that arrives can be read back.
    static constexpr std::size_t kDefaultMaxBodyBytes = SHCacheManager::kDefaultMaxEntryBytes;

    // Autoreleased; the caller retains it for as long as it waits for the answer.
    static SHHttpRequest* requestWithURL(const char* url, SHHttpRequestDelegate* delegate);
    bool initWithURL(const char* url, SHHttpRequestDelegate* delegate);
    ~SHHttpRequest() override;

    virtual bool getIsPostMethod() const { return isPost_; }
    virtual void setIsPostMethod(bool isPost) { isPost_ = isPost; }
    virtual bool getIsCacheResult() const { return cacheResult_; }
    virtual void setIsCacheResult(bool cacheResult) { cacheResult_ = cacheResult; }
    virtual double getExpiredSeconds() const { return expiredSeconds_; }
    virtual void setExpiredSeconds(double seconds) { expiredSeconds_ = seconds; }
    // Seconds for the whole transfer; 0 is no limit.
    virtual unsigned getTimeout() const { return timeout_; }
    virtual void setTimeout(unsigned seconds) { timeout_ = seconds; }
    // Seconds to connect; 0 is the transfer library's default.
    virtual unsigned getConnectTimeout() const { return connectTimeout_; }
    virtual void setConnectTimeout(unsigned seconds) { connectTimeout_ = seconds; }
    virtual const std::string& getRequestURL() const { return requestURL_; }
    virtual void setRequestURL(const std::string& url) { requestURL_ = url; }
    // Already form-encoded by the caller; sent as the body of a POST.
    virtual const std::string& getPostData() const { return postData_; }
    virtual void setPostData(const std::string& data) { postData_ = data; }
    // When set, the body goes to this file (whole, or not at all) instead of into memory.
    virtual const std::string& getFileSavePath() const { return fileSavePath_; }
    virtual void setFileSavePath(const std::string& path) { fileSavePath_ = path; }
    virtual SHHttpRequestDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(SHHttpRequestDelegate* delegate) { delegate_ = delegate; }
    virtual const SHHttpResponse& getResponse() const { return response_; }

    // The caller's identifier, carried back unchanged.
    int getRequestTag() const { return requestTag_; }
    void setRequestTag(int tag) { requestTag_ = tag; }
    std::size_t getMaxBodyBytes() const { return maxBodyBytes_; }
    void setMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }

    // Starts the request. Does nothing for a network address without a delegate, or while a
    // worker of this request is still running (a cancelled one winding down included).
    void sendRequest();
    // No callback follows; a running worker stops at its next write or progress report.
    void cancelRequest();

    static bool isLocalNetworkUrl(const std::string& url);
    static std::string localNetworkFile(const std::string& url);

    std::string requestCacheKey() const;
    bool checkCache() const;
    void cacheRespone();
    void deleteCache();

    // Workers of every request that have not ended yet.
    static int runningWorkerCount() { return runningWorkers_.load(); }

private:
    friend class SHHttpTransfer;

    void readResource();
    bool startWorker();
    void performCallBackOnce();
    void delayCallBack();
    void responseSchedule();
    bool isCancelled() const;

    static void* threadExcute(void* argument);
    static std::atomic<int> runningWorkers_;

    int requestTag_ = 0;
    double lastReportedProgress_ = 0.0;
    bool isPost_ = false;
    bool cacheResult_ = false;
    double expiredSeconds_ = 0.0;
    unsigned timeout_ = 0;
    unsigned connectTimeout_ = 0;
    std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    std::string requestURL_;
    std::string postData_;
    std::string fileSavePath_;
    SHHttpRequestDelegate* delegate_ = nullptr;
    SHHttpResponse response_;

    // Guards the fields below it.
    mutable std::mutex lock_;
    bool finished_ = false;
    bool cancelled_ = false;
    bool workerRunning_ = false;
    double progress_ = 0.0;
    int errorCode_ = 0;

    // The worker's alone until it sets finished_.
    std::string body_;
    long httpStatus_ = 0;
    std::FILE* outputFile_ = nullptr;
};

}  // namespace SHSupports
