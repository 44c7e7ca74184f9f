#pragma once

#include <string>

#include "server/net/BKNetWrapper.h"
#include "server/share/BKLoginKeeper.h"
#include "tests/http/HttpFixture.h"

// Each client test has its own data folder (preferences, "login.json"), a login keeper that
// starts as a new run of the game would, and the server address of the test's own server;
// frames stepped by hand deliver the answers.
class ServerClientFixture : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        previousServer_ = BKNetWrapper::getBaseURL();
        BKLoginKeeper::resetForTests();
    }
    void TearDown() override {
        BKLoginKeeper::resetForTests();
        BKNetWrapper::setBaseURL(previousServer_);
        HttpFixture::TearDown();
    }

    // The keeper as the next start of the game would find it.
    static BKLoginKeeper* restart() {
        BKLoginKeeper::resetForTests();
        return BKLoginKeeper::shared();
    }

private:
    std::string previousServer_;
};
