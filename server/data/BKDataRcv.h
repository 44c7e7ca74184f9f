#pragma once

#include <string>

#include "engine/base/Ref.h"

// The envelope every server answer carries. Answers are records handed around by value (the
// login data is copied whole), so copying takes the fields and leaves the reference count alone.
class BKDataRcv : public engine::Ref {
public:
    BKDataRcv() = default;
    BKDataRcv(const BKDataRcv& other)
        : engine::Ref(), status(other.status), message(other.message) {}
    BKDataRcv& operator=(const BKDataRcv& other) {
        status = other.status;
        message = other.message;
        return *this;
    }

    // 1 is success; 0 when the transfer failed, the body was not JSON or had no status.
    int status = 0;
    std::string message;
};
