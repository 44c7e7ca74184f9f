#pragma once

#include <string>

#include "server/BKDataShare.h"
#include "server/net/BKNetWrapper.h"
#include "tests/http/HttpFixture.h"

// Each client test has its own data folder (preferences, "login.json"), shared data that
// start as a new run of the game would, and the server address of the test's own server;
// frames stepped by hand deliver the answers.
class ServerClientFixture : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        previousServer_ = BKNetWrapper::getBaseURL();
        BKDataShare::destroyInstance();
    }
    void TearDown() override {
        BKDataShare::destroyInstance();
        BKNetWrapper::setBaseURL(previousServer_);
        HttpFixture::TearDown();
    }

    // The shared data as the next start of the game would find them.
    static BKDataShare* restart() {
        BKDataShare::destroyInstance();
        return BKDataShare::shareData();
    }

private:
    std::string previousServer_;
};
