#include "support/http/SHHttpTransfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "support/http/SHHttpRequest.h"

namespace SHSupports {
namespace {

constexpr int kCannotOpenOutput = 2;
constexpr long kMaxRedirects = 10;

std::size_t writeCallback(char* bytes, std::size_t size, std::size_t count, void* transfer) {
    const std::size_t total = size * count;
    return static_cast<SHHttpTransfer*>(transfer)->takeBody(bytes, total) ? total : 0;
}

int progressCallback(void* transfer, curl_off_t downloadTotal, curl_off_t downloaded,
                     curl_off_t uploadTotal, curl_off_t uploaded) {
    return static_cast<SHHttpTransfer*>(transfer)->reportProgress(
               static_cast<double>(downloadTotal), static_cast<double>(downloaded),
               static_cast<double>(uploadTotal), static_cast<double>(uploaded))
               ? 0
               : 1;
}

}  // namespace

void SHHttpTransfer::initialiseLibrary() {
    std::lock_guard<std::mutex> hold(SHHttpRequest::m_mutexSync);
    static const bool initialised = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    (void)initialised;
}

int SHHttpTransfer::run() {
    if (!request_.fileSavePath_.empty() && !openOutput()) {
        return kCannotOpenOutput;
    }
    initialiseLibrary();
    return finishOutput(perform());
}

bool SHHttpTransfer::openOutput() {
    temporaryPath_ = request_.fileSavePath_ + ".XXXXXX";
    const int fd = ::mkostemp(temporaryPath_.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    request_.outputFile_ = ::fdopen(fd, "wb");
    if (!request_.outputFile_) {
        ::close(fd);
        ::unlink(temporaryPath_.c_str());
        return false;
    }
    return true;
}

int SHHttpTransfer::perform() {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        return CURLE_FAILED_INIT;
    }
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(request_.getTimeout()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT,
                     static_cast<long>(request_.getConnectTimeout()));
    // Signals cannot be used for timeouts inside a worker thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // The library follows without end by default: a server that redirects to itself would
    // hold the request for ever.
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Addresses come from the game server and from players' profiles: only the web's two
    // protocols are spoken, first and after a redirect, so no address can make the game read
    // one of the device's files or talk to another kind of service.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_URL, request_.requestURL_.c_str());
    // The system's certificate store, the library's default, decides whom to trust.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &progressCallback);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    // A declared length over the limit is refused before any of the body is taken.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request_.maxBodyBytes_));
    // Without data a POST goes out as a plain GET; the library sends the text as form data.
    if (request_.isPost_ && !request_.postData_.empty()) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request_.postData_.c_str());
    }
    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &request_.httpStatus_);
    return tooLarge_ ? CURLE_FILESIZE_EXCEEDED : code;
}

int SHHttpTransfer::finishOutput(int code) {
    std::FILE* file = request_.outputFile_;
    if (!file) {
        return code;
    }
    request_.outputFile_ = nullptr;
    if (std::fclose(file) != 0 && code == CURLE_OK) {
        code = CURLE_WRITE_ERROR;
    }
    if (code == CURLE_OK &&
        std::rename(temporaryPath_.c_str(), request_.fileSavePath_.c_str()) != 0) {
        code = CURLE_WRITE_ERROR;
    }
    if (code != CURLE_OK) {
        ::unlink(temporaryPath_.c_str());
    }
    return code;
}

bool SHHttpTransfer::takeBody(const char* bytes, std::size_t count) {
    if (request_.isCancelled()) {
        return false;
    }
    if (count > request_.maxBodyBytes_ - received_) {
        tooLarge_ = true;
        return false;
    }
    received_ += count;
    if (request_.outputFile_) {
        return std::fwrite(bytes, 1, count, request_.outputFile_) == count;
    }
    request_.body_.append(bytes, count);
    return true;
}

bool SHHttpTransfer::reportProgress(double downloadTotal, double downloaded, double uploadTotal,
                                    double uploaded) {
    std::lock_guard<std::mutex> hold(request_.lock_);
    if (downloadTotal != 0.0) {
        request_.progress_ = downloaded / downloadTotal;
    } else if (uploadTotal != 0.0) {
        request_.progress_ = uploaded / uploadTotal;
    }
    return !request_.cancelled_;
}

}  // namespace SHSupports
