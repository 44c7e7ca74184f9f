/*
 * Checks how applyStartupSettings turns command line options into process-wide state, such as the
 * engine's file paths, the language, the social services and the server address. The tests build
 * their folders under a temporary directory, apply the options and read the outcome through the
 * same classes that the game asks. That state outlives a test, so the fixture drops the file
 * utilities and the bridge backend, and the tests themselves undo changes to the server address,
 * the environment and the working directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/StartupSettings.h"
#include "bridge/DDApplication.h"
#include "bridge/DDBridge.h"
#include "bridge/DDWeixin.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "server/net/BKNetWrapper.h"
#include "tests/support/TempDirectory.h"

namespace gravelurk {
namespace {

namespace fs = std::filesystem;

class StartupSettings : public ::testing::Test {
protected:
    // This body runs before temp_ is destroyed, so the file utilities forget the folder while it
    // still exists.
    ~StartupSettings() override {
        engine::FileUtils::destroyInstance();
        DDBridge::setBackend(nullptr);
    }
    TempDirectory temp_;
};

TEST_F(StartupSettings, FoldersAndLanguageGoWhereTheEngineAndTheGameReadThem) {
    fs::create_directories(temp_.path() + "res");
    std::ofstream(temp_.path() + "res/hello.txt") << "hi";
    CommandLine options;
    options.resourceDir = temp_.path() + "res";
    // Neither this folder nor its parent exists yet, and the name holds a space, so the call has
    // to create both levels and keep the path whole.
    options.dataDir = temp_.path() + "saves/player one";
    options.language = "ja";
    options.serverURL = "http://127.0.0.1:9123";
    std::string error;
    // The address is static and would carry over into later tests, so it is kept here and put back
    // below.
    const std::string buildServer = BKNetWrapper::getBaseURL();
    // The second argument is the resource folder used when the option is empty. A path that does
    // not exist shows that the option wins.
    ASSERT_TRUE(applyStartupSettings(options, "/nonexistent", error)) << error;
    EXPECT_EQ(BKNetWrapper::getBaseURL(), "http://127.0.0.1:9123/");
    BKNetWrapper::setBaseURL(buildServer);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{temp_.path() + "res/"});
    EXPECT_EQ(files->getStringFromFile("hello.txt"), "hi");
    EXPECT_TRUE(fs::is_directory(options.dataDir));
    EXPECT_EQ(files->getWritablePath(), options.dataDir + "/");
    EXPECT_EQ(DDApplication::getLanguageCode(), "ja");

    // Without the options: the built resources, the desktop's data folder, the locale.
    ASSERT_TRUE(applyStartupSettings(CommandLine(), temp_.path() + "res", error));
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{temp_.path() + "res/"});
    EXPECT_NE(files->getWritablePath(), options.dataDir + "/");
    // The settings were applied before this variable was set, so the language must be looked up
    // when it is asked for: ko_KR.UTF-8 gives ko.
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(DDApplication::getLanguageCode(), "ko");
    unsetenv("LC_ALL");
}

TEST_F(StartupSettings, TheProfileGivesTheDesktopItsSocialServices) {
    std::ofstream(temp_.path() + "profile.json") << R"({"weixin": {"installed": true}})";
    CommandLine options;
    options.profilePath = temp_.path() + "profile.json";
    std::string error;
    ASSERT_TRUE(applyStartupSettings(options, temp_.path(), error)) << error;
    EXPECT_TRUE(DDWeixin::isInstalled());

    // A profile that cannot be read does not stop the game; its services fail instead.
    options.profilePath = temp_.path() + "absent.json";
    ASSERT_TRUE(applyStartupSettings(options, temp_.path(), error)) << error;
    // This was true after the first call, so the second call must also have replaced the services
    // of the first profile.
    EXPECT_FALSE(DDWeixin::isInstalled());
}

TEST_F(StartupSettings, AResourceFolderThatIsNotThereIsRefusedBeforeAnythingChanges) {
    std::ofstream(temp_.path() + "plain-file") << "x";
    CommandLine options;
    options.dataDir = temp_.path() + "saves";
    std::string error;
    // A plain file exists but is no folder, so a mere check for existence would let the second
    // path through.
    for (const std::string& missing :
         {temp_.path() + "no-such-folder", temp_.path() + "plain-file"}) {
        options.resourceDir = missing;
        EXPECT_FALSE(applyStartupSettings(options, temp_.path(), error));
        EXPECT_NE(error.find("the resource folder " + missing + " is not a folder"),
                  std::string::npos)
            << error;
    }
    // A successful call would have created this folder, so its absence shows that the resource
    // folder is checked first.
    EXPECT_FALSE(fs::exists(options.dataDir));
}

TEST_F(StartupSettings, ADataFolderThatCannotBeMadeIsRefusedWithTheReason) {
    std::ofstream(temp_.path() + "plain-file") << "x";
    CommandLine options;
    // Nobody can create a folder beneath a plain file, not even the superuser, so this failure
    // does not depend on the account running the test.
    options.dataDir = temp_.path() + "plain-file/saves";
    options.language = "ja";
    std::string error;
    // The default resource folder is missing as well, yet the message must name the data folder.
    // Unlike a missing folder given as an option, a missing default does not end the call first.
    EXPECT_FALSE(applyStartupSettings(options, "/nonexistent", error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
    // A refused call leaves the language and the writable path alone, although both options were
    // given.
    EXPECT_NE(DDApplication::getLanguageCode(), "ja");
    EXPECT_NE(engine::FileUtils::getInstance()->getWritablePath(), options.dataDir + "/");

    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
        options.dataDir = temp_.path() + "read-only";
        fs::create_directories(options.dataDir);
        // The folder already exists, so creating it is no obstacle and the refusal has to come
        // from the test for writing.
        fs::permissions(options.dataDir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(applyStartupSettings(options, "/nonexistent", error));
        EXPECT_NE(error.find("is not a writable folder"), std::string::npos) << error;
        fs::permissions(options.dataDir, fs::perms::owner_all);
    }
}

// The preferences of a relative data folder used to be read back along the resource search
// paths, where they are not, so the next flush wrote defaults over every saved coin.
TEST_F(StartupSettings, SavesInARelativeDataFolderAreReadBackAfterARestart) {
    fs::create_directories(temp_.path() + "res");
    const fs::path workingDirectory = fs::current_path();
    fs::current_path(temp_.path());
    CommandLine options;
    options.resourceDir = "res";
    options.dataDir = "relsave";
    std::string error;
    const bool applied = applyStartupSettings(options, "/nonexistent", error);
    // The working directory goes back before the assertion, because a failed ASSERT_TRUE returns
    // at once and would leave later tests in the temporary folder. The path checked below must
    // therefore have been made absolute during the call.
    fs::current_path(workingDirectory);
    ASSERT_TRUE(applied) << error;
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), temp_.path() + "relsave/");

    engine::UserDefault::destroyInstance();
    engine::UserDefault::getInstance()->setIntegerForKey("SANDBOX_COINS", 612);
    ASSERT_TRUE(engine::UserDefault::getInstance()->flush());
    // Dropping the instance plays the part of a restart. The second run sets only the stage, so
    // the 612 coins survive its flush only if they were first read back from disk.
    engine::UserDefault::destroyInstance();
    engine::UserDefault::getInstance()->setIntegerForKey("SANDBOX_STAGE", 3);
    ASSERT_TRUE(engine::UserDefault::getInstance()->flush());
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("SANDBOX_COINS"), 612);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("SANDBOX_STAGE"), 3);
    engine::UserDefault::destroyInstance();
}

}  // namespace
}  // namespace gravelurk
