#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/StartupSettings.h"
#include "engine/core/FileUtils.h"
#include "server/net/BKNetWrapper.h"
#include "support/locale/SHDeviceLanguage.h"
#include "tests/support/TempDirectory.h"

namespace gravelurk {
namespace {

namespace fs = std::filesystem;

class StartupSettings : public ::testing::Test {
protected:
    ~StartupSettings() override {
        engine::FileUtils::destroyInstance();
        SHDeviceLanguage::setOverride("");
    }
    TempDirectory temp_;
};

TEST_F(StartupSettings, FoldersAndLanguageGoWhereTheEngineAndTheGameReadThem) {
    fs::create_directories(temp_.path() + "res");
    std::ofstream(temp_.path() + "res/hello.txt") << "hi";
    CommandLine options;
    options.resourceDir = temp_.path() + "res";
    options.dataDir = temp_.path() + "saves/player one";
    options.language = "ja";
    options.serverURL = "http://127.0.0.1:9123";
    std::string error;
    const std::string buildServer = BKNetWrapper::getBaseURL();
    ASSERT_TRUE(applyStartupSettings(options, "/nonexistent", error)) << error;
    EXPECT_EQ(BKNetWrapper::getBaseURL(), "http://127.0.0.1:9123/");
    BKNetWrapper::setBaseURL(buildServer);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{temp_.path() + "res/"});
    EXPECT_EQ(files->getStringFromFile("hello.txt"), "hi");
    EXPECT_TRUE(fs::is_directory(options.dataDir));
    EXPECT_EQ(files->getWritablePath(), options.dataDir + "/");
    EXPECT_EQ(SHDeviceLanguage::getLanguageCode(), "ja");

    // Without the options: the built resources, the desktop's data folder, the locale.
    ASSERT_TRUE(applyStartupSettings(CommandLine(), temp_.path() + "res", error));
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{temp_.path() + "res/"});
    EXPECT_NE(files->getWritablePath(), options.dataDir + "/");
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(SHDeviceLanguage::getLanguageCode(), "ko");
    unsetenv("LC_ALL");
}

TEST_F(StartupSettings, AResourceFolderThatIsNotThereIsRefusedBeforeAnythingChanges) {
    std::ofstream(temp_.path() + "plain-file") << "x";
    CommandLine options;
    options.dataDir = temp_.path() + "saves";
    std::string error;
    for (const std::string& missing :
         {temp_.path() + "no-such-folder", temp_.path() + "plain-file"}) {
        options.resourceDir = missing;
        EXPECT_FALSE(applyStartupSettings(options, temp_.path(), error));
        EXPECT_NE(error.find("the resource folder " + missing + " is not a folder"),
                  std::string::npos)
            << error;
    }
    EXPECT_FALSE(fs::exists(options.dataDir));
}

TEST_F(StartupSettings, ADataFolderThatCannotBeMadeIsRefusedWithTheReason) {
    std::ofstream(temp_.path() + "plain-file") << "x";
    CommandLine options;
    options.dataDir = temp_.path() + "plain-file/saves";
    options.language = "ja";
    std::string error;
    EXPECT_FALSE(applyStartupSettings(options, "/nonexistent", error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
    EXPECT_EQ(SHDeviceLanguage::getLanguageCode().size(), 2u);
    EXPECT_NE(engine::FileUtils::getInstance()->getWritablePath(), options.dataDir + "/");

    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
        options.dataDir = temp_.path() + "read-only";
        fs::create_directories(options.dataDir);
        fs::permissions(options.dataDir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(applyStartupSettings(options, "/nonexistent", error));
        EXPECT_NE(error.find("is not a writable folder"), std::string::npos) << error;
        fs::permissions(options.dataDir, fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace gravelurk
