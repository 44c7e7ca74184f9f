#pragma once

#include <string>
#include <thread>
#include <vector>

#include "support/http/SHHttpRequest.h"

// Writes down every callback a request makes, and whether it came on the thread that made the
// delegate (the tests' main thread).
class RecordingDelegate : public SHSupports::SHHttpRequestDelegate {
public:
    void requestDidFailed(SHSupports::SHHttpRequest* request) override {
        record("failed", request);
    }
    void requestDidFinished(SHSupports::SHHttpRequest* request) override {
        record("finished", request);
    }
    void progressDidChanged(SHSupports::SHHttpRequest* request) override {
        offMainThread += std::this_thread::get_id() != mainThread_;
        progress.push_back(request->getResponse().progress);
    }

    // Finished and failed calls so far.
    int outcomes() const { return static_cast<int>(calls.size()); }

    std::vector<std::string> calls;
    std::vector<double> progress;
    std::string data;
    int errorCode = -1;
    int offMainThread = 0;

private:
    void record(const char* what, SHSupports::SHHttpRequest* request) {
        offMainThread += std::this_thread::get_id() != mainThread_;
        calls.emplace_back(what);
        data = request->getResponse().data;
        errorCode = request->getResponse().errorCode;
    }

    std::thread::id mainThread_ = std::this_thread::get_id();
};
