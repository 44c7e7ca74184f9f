#pragma once

#include <mutex>

// A mutex for the data of its owner that other threads reach: created with the owner and
// destroyed with it.
class BKDataMutexSupport {
protected:
    std::mutex& dataMutex() { return mutex_; }

private:
    std::mutex mutex_;
};
