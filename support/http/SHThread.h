#pragma once

#include <pthread.h>

#include <mutex>

#include "engine/base/Ref.h"

namespace SHSupports {

// A shared object that runs work of its own on one detached worker thread. The handle is
// cleared when the worker ends or when its owner lets go of it (a cancelled transfer), so a
// cleared handle means nobody waits for the worker, not that it has stopped. Either thread may
// set or clear it.
class SHThread : public engine::Ref {
protected:
    // Runs entry(argument) on a new detached thread and keeps its handle; false, with no
    // handle kept, when the system cannot make one.
    bool startThread(void* (*entry)(void*), void* argument);
    void clearThread();

private:
    mutable std::mutex handleLock_;
    pthread_t handle_{};
    bool hasHandle_ = false;
};

}  // namespace SHSupports
