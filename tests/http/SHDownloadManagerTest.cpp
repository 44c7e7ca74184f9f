/*
 * Checks how the download manager shares one transfer among the listeners of an address, reports
 * its outcome, cancels it, and copes with listeners that call back into it. Tests queue downloads
 * against a loopback server and step frames by hand until the recorded calls or the manager's
 * state show the result. Holding the server's files keeps a download in flight while listeners
 * join or leave.
 */
#include "support/http/SHDownloadManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/http/HttpFixture.h"
#include "tests/http/LoopbackServer.h"

namespace SHSupports {
namespace {

// Writes down what it is told, as "finish <url> <path> <tag>" or "fail <url> <tag>".
class RecordingListener : public SHDownloadManagerDelegate {
public:
    void downloadDidFail(const std::string& url, int tag) override {
        calls.push_back("fail " + url + " " + std::to_string(tag));
        // Runs after the call is written down, so a hook can decide by how many calls there have
        // been.
        if (onCall) {
            onCall();
        }
    }
    void downloadDidFinish(const std::string& url, const std::string& savedPath, int tag) override {
        calls.push_back("finish " + url + " " + savedPath + " " + std::to_string(tag));
        if (onCall) {
            onCall();
        }
    }
    std::vector<std::string> calls;
    std::function<void()> onCall;
};

class SHDownloadManagerTest : public HttpFixture {
protected:
    static SHDownloadManager& manager() { return *SHDownloadManager::shareManager(); }
    // The fixture is destroyed after TearDown, so the server is still up while TearDown waits for
    // the workers to end.
    LoopbackServer server_;
};

TEST_F(SHDownloadManagerTest, OneDownloadPerAddressTellsEveryListenerWithTheFirstTag) {
    server_.putFile("/picture", "bytes of a picture");
    server_.holdFiles(true);
    const std::string url = server_.url("/picture");
    RecordingListener first;
    RecordingListener second;
    manager().addDownloadURL(&first, url, "", 7);
    manager().addDownloadURL(&second, url, "", 8);
    manager().addDownloadURL(&second, url, "", 9);
    // One request is out and its answer is held, so the download is still running with all three
    // additions made.
    ASSERT_TRUE(frameUntil([&] { return server_.requestsFor("/picture") == 1; }));
    server_.holdFiles(false);
    ASSERT_TRUE(frameUntil([&] { return !manager().isDownloading(url); }));

    const std::string path = SHCacheManager::shareManager()->fullFilePathForURL(url);
    // The second listener was added twice, with tags 8 and 9, yet expects a single call carrying
    // tag 7 from the first addition.
    const std::vector<std::string> told{"finish " + url + " " + path + " 7"};
    EXPECT_EQ(first.calls, told);
    EXPECT_EQ(second.calls, told);
    EXPECT_EQ(readFile(path), "bytes of a picture");
    EXPECT_EQ(server_.requestsFor("/picture"), 1);
}

TEST_F(SHDownloadManagerTest, AFailedDownloadIsToldAndLeavesNoFile) {
    // The server sends 1000 of 10000 declared bytes, so the failure comes after part of the body
    // could have been written.
    const std::string url = server_.url("/drop");
    const std::string path = folder() + "given-path";
    RecordingListener listener;
    manager().addDownloadURL(&listener, url, path, 3);
    ASSERT_TRUE(frameUntil([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"fail " + url + " 3"});
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(manager().isDownloading(url));
}

TEST_F(SHDownloadManagerTest, TheLastListenerToLeaveCancelsTheDownload) {
    server_.putFile("/a", "a");
    server_.putFile("/b", "b");
    server_.holdFiles(true);
    const std::string a = server_.url("/a");
    const std::string b = server_.url("/b");
    RecordingListener staying;
    RecordingListener leaving;
    manager().addDownloadURL(&leaving, a, "", 0);
    manager().addDownloadURL(&staying, a, "", 0);
    manager().addDownloadURL(&leaving, b, "", 0);
    // Two requests, not three: both listeners of the first address share one.
    ASSERT_TRUE(frameUntil([&] { return server_.requestCount() == 2; }));

    // This listener is on both downloads. The first address keeps its other listener and goes on;
    // the second loses its only one.
    manager().cancelDelegate(&leaving);
    EXPECT_TRUE(manager().isDownloading(a));
    EXPECT_FALSE(manager().isDownloading(b));
    // The cancelled worker ends by itself while the server still holds its answer.
    ASSERT_TRUE(frameUntil([] { return SHHttpRequest::runningWorkerCount() == 1; }));
    server_.holdFiles(false);
    ASSERT_TRUE(frameUntil([&] { return !staying.calls.empty(); }));
    // Extra frames give a late or repeated call the chance to show up before the counts are
    // checked.
    frames(5);
    EXPECT_EQ(leaving.calls, std::vector<std::string>{});
    EXPECT_EQ(staying.calls.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(SHCacheManager::shareManager()->fullFilePathForURL(b)));
}

TEST_F(SHDownloadManagerTest, AListenerMayLeaveOrAskAgainFromInsideItsCall) {
    const std::string url = server_.url("/error");
    RecordingListener again;
    RecordingListener goneBeforeItsTurn;
    RecordingListener* toCancel = &goneBeforeItsTurn;
    // Whichever of the two is told first strikes the other off, so exactly one call is made.
    again.onCall = [&] { manager().cancelDelegate(toCancel); };
    goneBeforeItsTurn.onCall = [&] { manager().cancelDelegate(&again); };
    manager().addDownloadURL(&again, url, "", 1);
    manager().addDownloadURL(&goneBeforeItsTurn, url, "", 1);
    ASSERT_TRUE(
        frameUntil([&] { return again.calls.size() + goneBeforeItsTurn.calls.size() > 0; }));
    frames(3);
    EXPECT_EQ(again.calls.size() + goneBeforeItsTurn.calls.size(), 1u);

    // A listener that asks for the same address again from its call starts a new download.
    RecordingListener retry;
    retry.onCall = [&] {
        // Asks again only from the first call; without this condition each answer would start
        // another download.
        if (retry.calls.size() == 1) {
            manager().addDownloadURL(&retry, url, "", 2);
        }
    };
    manager().addDownloadURL(&retry, url, "", 2);
    ASSERT_TRUE(frameUntil([&] { return retry.calls.size() == 2; }));
    // One request shared by the first two listeners, plus two made for the retrying one.
    EXPECT_EQ(server_.requestsFor("/error"), 3);
    EXPECT_FALSE(manager().isDownloading(url));
}

}  // namespace
}  // namespace SHSupports
