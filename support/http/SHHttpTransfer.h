#pragma once

#include <cstddef>
#include <string>

namespace SHSupports {

class SHHttpRequest;

// The worker's half of a request: one libcurl transfer into memory or into a file, aborted by
// the request's cancel flag or by its body limit. A download goes to a temporary file beside
// the save path and is renamed into place only when whole, so no reader ever sees part of one
// and a failure leaves what was there before.
class SHHttpTransfer {
public:
    explicit SHHttpTransfer(SHHttpRequest& request) : request_(request) {}
    // The library's process-wide set-up, once, on the calling thread. It also sets up the TLS
    // library, whose state for the thread doing it is freed only when that thread ends: on the
    // main thread that is the program's end, on a worker maybe never if the program ends first.
    static void initialiseLibrary();
    // The transfer library's result code: 0 success, 2 when the output file cannot be made.
    int run();

    // What the library's callbacks do; false aborts the transfer.
    bool takeBody(const char* bytes, std::size_t count);
    bool reportProgress(double downloadTotal, double downloaded, double uploadTotal,
                        double uploaded);

private:
    bool openOutput();
    int perform();
    int finishOutput(int code);

    SHHttpRequest& request_;
    std::string temporaryPath_;
    std::size_t received_ = 0;
    bool tooLarge_ = false;
};

}  // namespace SHSupports
