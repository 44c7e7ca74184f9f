#pragma once

namespace SHSupports {

class SHHttpRequest;

// Told, on the main thread, how a request goes: any number of progress calls, then exactly one
// of finished or failed, or nothing at all once the request is cancelled.
class SHHttpRequestDelegate {
public:
    virtual ~SHHttpRequestDelegate() = default;
    virtual void requestDidFailed(SHHttpRequest* request) = 0;
    virtual void requestDidFinished(SHHttpRequest* request) = 0;
    virtual void progressDidChanged(SHHttpRequest* request) { (void)request; }
};

}  // namespace SHSupports
