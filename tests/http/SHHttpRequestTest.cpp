/*
 * Pins down what a request promises its delegate: one outcome, on the main thread, with the right
 * data and error code, and none after a cancel. Most tests go through a helper that sets a request
 * up, sends it and steps frames until the recording delegate has an outcome, then compare the
 * record with what the loopback server counted and what lies in the cache folder. Bundle addresses
 * and cached answers are checked by showing that the server saw no extra request.
 */
#include "support/http/SHHttpRequest.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"
#include "tests/http/RecordingDelegate.h"

namespace SHSupports {
namespace {

using engine::RefPtr;

class SHHttpRequestTest : public HttpFixture {
protected:
    // A request the test holds, as a caller's registry would.
    static RefPtr<SHHttpRequest> request(const std::string& url, SHHttpRequestDelegate* delegate) {
        return RefPtr<SHHttpRequest>(SHHttpRequest::requestWithURL(url.c_str(), delegate));
    }

    // Sets the request up, sends it and steps frames until the one outcome arrives.
    static RefPtr<SHHttpRequest> fetch(const std::string& url, RecordingDelegate& delegate,
                                       const std::function<void(SHHttpRequest&)>& setUp = {}) {
        // The request is given the delegate's plain address, so the delegate has to outlive the
        // callbacks. Callers declare it first for that reason.
        RefPtr<SHHttpRequest> sent = request(url, &delegate);
        if (setUp) {
            setUp(*sent);
        }
        sent->sendRequest();
        // Progress reports do not count as an outcome. A missed deadline is recorded as a failure,
        // but the calling test goes on to its own checks.
        EXPECT_TRUE(frameUntil([&] { return delegate.outcomes() > 0; })) << url;
        return sent;
    }

    static std::function<void(SHHttpRequest&)> saveTo(const std::string& path) {
        return [path](SHHttpRequest& sent) { sent.setFileSavePath(path); };
    }

    LoopbackServer server_;
};

TEST_F(SHHttpRequestTest, AnyCompletedTransferFinishesWithItsBodyWhateverItsStatus) {
    struct Case {
        std::string path;
        std::string body;
    };
    // The echo body is method and target, a line for the content type, then the request body. A
    // plain GET leaves the last two empty, hence the two line ends. The redirect case expects the
    // text of /echo, which shows that the redirect was followed.
    const std::vector<Case> cases = {
        {"/echo/plain", "GET /echo/plain\n\n"},
        // The status is not examined: an error page is an answer like any other.
        {"/error", "server broke"},
        {"/redirect", "GET /echo\n\n"},
    };
    for (const Case& c : cases) {
        RecordingDelegate delegate;
        fetch(server_.url(c.path), delegate);
        EXPECT_EQ(delegate.calls, std::vector<std::string>{"finished"}) << c.path;
        EXPECT_EQ(delegate.errorCode, 0) << c.path;
        EXPECT_EQ(delegate.data, c.body) << c.path;
        EXPECT_EQ(delegate.offMainThread, 0) << c.path;
    }
}

TEST_F(SHHttpRequestTest, APostCarriesItsFormDataAndAnEmptyOneGoesOutAsAGet) {
    RecordingDelegate withData;
    fetch(server_.url("/echo/post"), withData, [](SHHttpRequest& post) {
        post.setIsPostMethod(true);
        post.setPostData("uid=7&name=a%20b");
    });
    // The test sets no content type, so the form type in the echo comes from the request itself,
    // and the escaped "%20" must arrive untouched.
    EXPECT_EQ(withData.data,
              "POST /echo/post\napplication/x-www-form-urlencoded\nuid=7&name=a%20b");

    RecordingDelegate empty;
    // Only the post flag is set here, and the echo shows the method the server really received.
    fetch(server_.url("/echo/empty"), empty,
          [](SHHttpRequest& post) { post.setIsPostMethod(true); });
    EXPECT_EQ(empty.data, "GET /echo/empty\n\n");
}

TEST_F(SHHttpRequestTest, ARequestWithoutADelegateSendsNothing) {
    RefPtr<SHHttpRequest> silent = request(server_.url("/echo/nobody"), nullptr);
    silent->sendRequest();
    // Checked before a frame is stepped, so it shows that sending started no worker at all.
    EXPECT_EQ(SHHttpRequest::runningWorkerCount(), 0);
    // A request that did go out would reach the server long before the probe sent after it.
    RecordingDelegate probe;
    fetch(server_.url("/echo/probe"), probe);
    EXPECT_EQ(server_.requestsFor("/echo/nobody"), 0);
    // The single request counted is the probe.
    EXPECT_EQ(server_.requestCount(), 1);
}

TEST_F(SHHttpRequestTest, ProgressIsReportedOnTheMainThreadBeforeTheAnswer) {
    RecordingDelegate delegate;
    fetch(server_.url("/slow"), delegate);
    ASSERT_EQ(delegate.calls, std::vector<std::string>{"finished"});
    EXPECT_EQ(delegate.data.size(), 4000u);
    ASSERT_FALSE(delegate.progress.empty());
    // Becomes true once a report lies below 1.0; a lone report at the very end would satisfy the
    // range checks but not this one.
    bool between = false;
    for (std::size_t i = 0; i < delegate.progress.size(); ++i) {
        EXPECT_GT(delegate.progress[i], 0.0);
        EXPECT_LE(delegate.progress[i], 1.0);
        if (i > 0) {
            // Strictly greater, so a repeated value fails as well as a falling one.
            EXPECT_GT(delegate.progress[i], delegate.progress[i - 1]);
        }
        between = between || delegate.progress[i] < 1.0;
    }
    // 4000 bytes over a second cannot all arrive between two frames.
    EXPECT_TRUE(between);
    EXPECT_EQ(delegate.offMainThread, 0);
}

TEST_F(SHHttpRequestTest, ADownloadLandsWholeInItsFileAndADroppedOneLeavesNothing) {
    const std::string folder = cacheFolder();
    RecordingDelegate whole;
    fetch(server_.url("/slow"), whole, saveTo(folder + "picture"));
    EXPECT_EQ(whole.calls, std::vector<std::string>{"finished"});
    // With a save path the body goes to the file, and the response data stays empty.
    EXPECT_EQ(whole.data, "");
    EXPECT_EQ(readFile(folder + "picture"), std::string(4000, 's'));

    RecordingDelegate dropped;
    fetch(server_.url("/drop"), dropped, saveTo(folder + "cut"));
    EXPECT_EQ(dropped.calls, std::vector<std::string>{"failed"});
    // The connection ends after 1000 of the 10000 declared bytes, which curl reports as a partial
    // file.
    EXPECT_EQ(dropped.errorCode, CURLE_PARTIAL_FILE);
    // Listing the whole folder also catches a temporary file left under another name, which a
    // check for "cut" alone would miss.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"picture"});

    // A failed download over an existing file keeps the old one rather than a part of the new.
    RecordingDelegate over;
    // The old file holds 's' bytes and the dropped body is made of 'd' bytes, so an overwritten
    // part would show in the comparison.
    fetch(server_.url("/drop"), over, saveTo(folder + "picture"));
    EXPECT_EQ(over.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(readFile(folder + "picture"), std::string(4000, 's'));
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"picture"});
}

TEST_F(SHHttpRequestTest, AnOutputFileThatCannotBeMadeFailsWithCodeTwo) {
    RecordingDelegate delegate;
    // The parent folders do not exist, so the file cannot be opened.
    fetch(server_.url("/echo/x"), delegate, saveTo(folder() + "no/such/folder/picture"));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(delegate.errorCode, 2);
    // No request reached the server, so the output file is tried before anything is sent.
    EXPECT_EQ(server_.requestCount(), 0);
}

TEST_F(SHHttpRequestTest, ACancelledTransferMakesNoCallbackAndItsWorkerEndsByItself) {
    // Runs once with the body kept in memory and once with it going to a file, since only the
    // second could leave something on disk.
    for (const bool intoFile : {false, true}) {
        RecordingDelegate delegate;
        RefPtr<SHHttpRequest> sent = request(server_.url("/slow"), &delegate);
        if (intoFile) {
            sent->setFileSavePath(cacheFolder() + "slow");
        }
        sent->sendRequest();
        // The first progress report proves that the transfer is under way. The body takes about a
        // second, so the cancel lands in the middle of it.
        ASSERT_TRUE(frameUntil([&] { return !delegate.progress.empty(); }));
        sent->cancelRequest();
        // The caller lets go at once: the worker's own reference keeps the request alive.
        sent = nullptr;
        EXPECT_TRUE(frameUntil([] { return SHHttpRequest::runningWorkerCount() == 0; }));
        // The worker is gone by now; these frames would deliver a callback it had left queued.
        frames(10);
        EXPECT_EQ(delegate.outcomes(), 0);
        EXPECT_EQ(filesIn(cacheFolder()), std::vector<std::string>{});
    }
}

TEST_F(SHHttpRequestTest, ABodyOverTheLimitFailsInsteadOfFillingMemoryOrDisk) {
    struct Case {
        std::string path;
        bool intoFile;
    };
    for (const Case& c : std::vector<Case>{{"/endless", false},
                                           {"/endless", true},
                                           // The declared length alone is enough to refuse.
                                           {"/slow", false}}) {
        RecordingDelegate delegate;
        fetch(server_.url(c.path), delegate, [&](SHHttpRequest& sent) {
            // For /slow the limit is one byte under the declared 4000. For /endless it is 262144
            // bytes, which is 16 of the server's 16384-byte pieces; no length is declared there,
            // so the limit can only be noticed by counting what arrives.
            sent.setMaxBodyBytes(c.path == "/slow" ? 3999 : 256 * 1024);
            if (c.intoFile) {
                sent.setFileSavePath(cacheFolder() + "endless");
            }
        });
        EXPECT_EQ(delegate.calls, std::vector<std::string>{"failed"}) << c.path;
        EXPECT_EQ(delegate.errorCode, CURLE_FILESIZE_EXCEEDED) << c.path;
        // The part received before the limit was hit is not handed to the delegate.
        EXPECT_EQ(delegate.data.size(), 0u) << c.path;
        EXPECT_EQ(filesIn(cacheFolder()), std::vector<std::string>{}) << c.path;
    }
}

TEST_F(SHHttpRequestTest, ARedirectLoopEndsInAFailure) {
    RecordingDelegate delegate;
    fetch(server_.url("/loop"), delegate);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(delegate.errorCode, CURLE_TOO_MANY_REDIRECTS);
    // The first request plus ten followed redirects; the next redirect is the one refused.
    EXPECT_EQ(server_.requestsFor("/loop"), 11);
}

TEST_F(SHHttpRequestTest, AServerThatNeverAnswersFailsWhenTheTimeoutRunsOut) {
    // The file exists, so only the hold keeps the answer back. It is never released here: the
    // server's destructor frees the waiting connection.
    server_.putFile("/late", "too late");
    server_.holdFiles(true);
    RecordingDelegate delegate;
    fetch(server_.url("/late"), delegate, [](SHHttpRequest& sent) { sent.setTimeout(1); });
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(delegate.errorCode, CURLE_OPERATION_TIMEDOUT);
    // The request was read by the server, so the timeout ran out waiting for the answer and not
    // while connecting.
    EXPECT_EQ(server_.requestsFor("/late"), 1);
}

TEST_F(SHHttpRequestTest, AnAddressOfAnotherProtocolIsRefusedWithoutBeingRead) {
    // The file really exists, so the failure cannot come from a missing file, and the error code
    // names the protocol as the cause.
    const std::string local = writeFile("writable/private.txt", "one of the device's files");
    RecordingDelegate delegate;
    fetch("file://" + local, delegate);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(delegate.errorCode, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_EQ(delegate.data, "");
}

TEST_F(SHHttpRequestTest, ASelfSignedCertificateIsRefused) {
    LoopbackServer secure(LoopbackServer::Security::SelfSignedTls);
    RecordingDelegate delegate;
    fetch(secure.url("/echo/secret"), delegate);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"failed"});
    EXPECT_EQ(delegate.errorCode, CURLE_PEER_FAILED_VERIFICATION);
    // The client gives up during the handshake, so the server never gets a request to read.
    EXPECT_EQ(secure.requestCount(), 0);
}

TEST_F(SHHttpRequestTest, BundleAddressesReadOnlyResourcesOnTheNextFrame) {
    writeFile("greeting.txt", "hello from the resources");
    const std::string outside = writeFile("writable/secret.txt", "not a resource");
    struct Case {
        std::string url;
        std::string outcome;
    };
    const std::vector<Case> cases = {
        {"bundle://greeting.txt", "finished"},
        {"bundle://missing.txt", "failed"},
        {"bundle://writable/../greeting.txt", "failed"},
        {"bundle://" + outside, "failed"},
        {"bundle://../" + std::filesystem::path(folder()).parent_path().filename().string() +
             "/greeting.txt",
         "failed"},
    };
    for (const Case& c : cases) {
        RecordingDelegate delegate;
        RefPtr<SHHttpRequest> sent = request(c.url, &delegate);
        sent->sendRequest();
        // The outcome must not arrive from inside sendRequest, and the single frame below has to
        // be enough to deliver it.
        EXPECT_EQ(delegate.outcomes(), 0) << c.url;
        frames(1);
        EXPECT_EQ(delegate.calls, std::vector<std::string>{c.outcome}) << c.url;
        EXPECT_EQ(delegate.data, c.outcome == "finished" ? "hello from the resources" : "")
            << c.url;
    }
    EXPECT_EQ(server_.requestCount(), 0);
}

TEST_F(SHHttpRequestTest, ACachedAnswerIsServedWithoutTheNetworkUntilItExpires) {
    const std::string url = server_.url("/echo/cached");
    // The first round fills the cache and the second must give the same answer from it, so the
    // server counts one request for the two.
    for (int round = 0; round < 2; ++round) {
        RecordingDelegate delegate;
        fetch(url, delegate, [](SHHttpRequest& sent) {
            sent.setIsCacheResult(true);
            sent.setExpiredSeconds(3600);
        });
        EXPECT_EQ(delegate.calls, std::vector<std::string>{"finished"});
        EXPECT_EQ(delegate.data, "GET /echo/cached\n\n");
    }
    EXPECT_EQ(server_.requestsFor("/echo/cached"), 1);
    RecordingDelegate delegate;
    fetch(url, delegate, [](SHHttpRequest& sent) {
        // Dropping the stored answer first sends this request to the network although it had not
        // expired, and the count rises to 2.
        sent.deleteCache();
        sent.setIsCacheResult(true);
    });
    EXPECT_EQ(server_.requestsFor("/echo/cached"), 2);
}

TEST_F(SHHttpRequestTest, AHundredRequestsAtOnceEachCallBackOnceOnTheMainThread) {
    constexpr int kRequests = 100;
    // Held by pointer so that a delegate keeps its address while the vector grows, as the requests
    // already sent refer to it.
    std::vector<std::unique_ptr<RecordingDelegate>> delegates;
    // Declared after the delegates and so destroyed before them: the test lets go of its requests
    // while their delegates still exist.
    std::vector<RefPtr<SHHttpRequest>> requests;
    for (int n = 0; n < kRequests; ++n) {
        delegates.push_back(std::make_unique<RecordingDelegate>());
        requests.push_back(
            request(server_.url("/echo/" + std::to_string(n)), delegates.back().get()));
        requests.back()->setRequestTag(n);
        requests.back()->sendRequest();
    }
    auto allAnswered = [&] {
        for (const auto& delegate : delegates) {
            if (delegate->outcomes() == 0) {
                return false;
            }
        }
        return true;
    };
    // Twice the usual deadline, because a hundred transfers run at once.
    ASSERT_TRUE(frameUntil(allAnswered, 120.0));
    // The wait ends as soon as each delegate has one outcome; these frames let a second one
    // arrive, which the exact comparison below would catch.
    frames(5);
    for (int n = 0; n < kRequests; ++n) {
        const RecordingDelegate& delegate = *delegates[static_cast<std::size_t>(n)];
        EXPECT_EQ(delegate.calls, std::vector<std::string>{"finished"}) << n;
        EXPECT_EQ(delegate.data, "GET /echo/" + std::to_string(n) + "\n\n") << n;
        EXPECT_EQ(delegate.offMainThread, 0) << n;
        EXPECT_EQ(requests[static_cast<std::size_t>(n)]->getRequestTag(), n);
    }
}

}  // namespace
}  // namespace SHSupports
