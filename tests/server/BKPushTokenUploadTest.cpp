// The push token's rules against the tests' loopback server, which accepts the first upload
// and refuses the next when told to.
#include "server/share/BKPushTokenUpload.h"

#include <json/json.h>

#include <atomic>

#include "LoopbackHttpServer.h"
#include "ServerClientFixture.h"
#include "server/json/CJsonSerializer.h"

namespace {

class BKPushTokenUploadTest : public ServerClientFixture {
protected:
    void SetUp() override {
        ServerClientFixture::SetUp();
        BKNetWrapper::setBaseURL(server_.baseURL());
    }
    // False if the workers do not finish in time. Otherwise two more frames are stepped so that
    // answers already fetched can still be delivered, and the comma makes the result true whatever
    // frames() gives.
    bool settled() {
        return frameUntil([] { return SHSupports::SHHttpRequest::runningWorkerCount() == 0; }) &&
               (frames(2), true);
    }

    // Atomic because the test writes it while the handler reads it on the server's thread. It is
    // declared before server_ so that it exists before that thread starts and outlives it.
    std::atomic<int> status_{1};
    LoopbackHttpServer server_{[this](const LoopbackHttpServer::Request& request) {
        Json::Value root;
        root["RESULT"]["STATUS"] = status_.load();
        // The request body comes back as the message, which lets the test read from the upload
        // result what was sent.
        root["RESULT"]["MSG"] = request.body;
        return LoopbackHttpServer::Response{200, "application/json",
                                            CJsonSerializer::compactText(root)};
    }};
};

TEST_F(BKPushTokenUploadTest, ATokenGoesUpOnceAPlayerIsKnownAndOnlyUntilOneUploadSucceeds) {
    BKPushTokenUpload upload;
    upload.uploadToken(true);
    upload.setPushToken("first");
    // Neither call may send: the first has no token yet, and the second has one but is passed
    // false.
    upload.uploadToken(false);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(server_.requests().empty());

    status_ = 0;
    upload.uploadToken(true);
    ASSERT_TRUE(frameUntil([&] { return server_.requests().size() == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(upload.getUploadResult().status, 0);
    EXPECT_TRUE(upload.getUploadResult().message.starts_with("token=first&deviceid="));

    status_ = 1;
    // After an answer of status 0 another upload still goes out. This one is answered with 1, so
    // the third token is stored but not sent and the count stays at two.
    upload.setPushToken("second");
    upload.uploadToken(true);
    ASSERT_TRUE(frameUntil([&] { return upload.getUploadResult().status == 1; }));
    EXPECT_TRUE(upload.getUploadResult().message.starts_with("token=second&"));

    upload.setPushToken("third");
    upload.uploadToken(true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(server_.requests().size(), 2u);
    EXPECT_EQ(upload.getPushToken(), "third");
}

}  // namespace
