#pragma once

#include <string>

namespace SHSupports {

// What a request hands its delegate. Filled on the main thread: the worker's own copies are
// published by the response poll, so reading it in a callback never races with the transfer.
struct SHHttpResponse {
    // Fraction 0..1 of the transfer.
    double progress = 0.0;
    // The transfer library's result code: 0 success, 2 when the output file cannot be made.
    int errorCode = 0;
    // The server's HTTP status; 0 when none arrived (no server, a resource or a cache hit).
    long httpStatus = 0;
    // The body of a transfer into memory, or the text of a resource or cache hit.
    std::string data;
};

}  // namespace SHSupports
