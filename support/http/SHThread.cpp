#include "support/http/SHThread.h"

namespace SHSupports {

bool SHThread::startThread(void* (*entry)(void*), void* argument) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // The handle is stored under the lock before the worker can run far enough to clear it.
    std::lock_guard<std::mutex> hold(handleLock_);
    const bool started = pthread_create(&handle_, &attributes, entry, argument) == 0;
    pthread_attr_destroy(&attributes);
    hasHandle_ = started;
    return started;
}

void SHThread::clearThread() {
    std::lock_guard<std::mutex> hold(handleLock_);
    hasHandle_ = false;
    handle_ = {};
}

}  // namespace SHSupports
