#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/ServiceTest.h"

namespace engine {
namespace {

using FileUtilsTest = ServiceTest;

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    writeFile("base/both.txt", "from base");
    writeFile("base/only-base.txt", "base");
    writeFile("ja/both.txt", "from ja");
    writeFile("ja/sub/only-ja.txt", "ja");
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({folder() + "base", folder() + "ja/"});

    EXPECT_EQ(files->fullPathForFilename("both.txt"), folder() + "base/both.txt");
    EXPECT_EQ(files->fullPathForFilename("sub/only-ja.txt"), folder() + "ja/sub/only-ja.txt");
    EXPECT_EQ(files->getStringFromFile("only-base.txt"), "base");
    // An absolute name is used as it is, whatever the search paths.
    EXPECT_EQ(files->getStringFromFile(folder() + "ja/both.txt"), "from ja");
    // A folder is not a file.
    EXPECT_FALSE(files->isFileExist("sub"));

    // Results are remembered, but not across a change of the search paths.
    files->setSearchPaths({folder() + "ja"});
    EXPECT_EQ(files->fullPathForFilename("both.txt"), folder() + "ja/both.txt");
    files->addSearchPath(folder() + "base");
    EXPECT_EQ(files->getStringFromFile("only-base.txt"), "base");
}

TEST_F(FileUtilsTest, TheBuiltResourcesComeFirstByDefault) {
    FileUtils::destroyInstance();
    const std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], std::string(GRAVELURK_RESOURCES_DIR) + "/");
}

TEST_F(FileUtilsTest, MissingFilesAreEmptyLoggedAndToldWhenPopupsAreOn) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> told;
    files->setMissingFileNotifier([&told](const std::string& title, const std::string& message) {
        told.push_back(title + ": " + message);
    });
    LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("nowhere.png"), "");
    EXPECT_TRUE(files->getDataFromFile("nowhere.png").empty());
    EXPECT_EQ(files->getStringFromFile(folder() + "gone.txt"), "");
    EXPECT_TRUE(log.contains("nowhere.png")) << log.text();
    EXPECT_TRUE(log.contains("gone.txt")) << log.text();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[0].find("\"nowhere.png\""), std::string::npos) << told[0];

    files->setPopupNotify(false);
    EXPECT_FALSE(files->isPopupNotify());
    EXPECT_EQ(files->getStringFromFile("nowhere.png"), "");
    EXPECT_FALSE(files->isFileExist("nowhere.png"));
    EXPECT_EQ(told.size(), 3u);
    files->setPopupNotify(true);
    EXPECT_FALSE(files->isFileExist("nowhere.png")) << "a quiet check tells nobody";
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(FileUtilsTest, ReadsBinaryFilesWhole) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    bytes[5] = '\0';
    bytes[6] = '\r';
    writeFile("blob.bin", bytes);
    const std::vector<std::uint8_t> data = FileUtils::getInstance()->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("blob.bin"), bytes);
}

TEST_F(FileUtilsTest, WritableDirectoryFollowsXdgAndIsCreated) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath("");
    ::setenv("XDG_DATA_HOME", (folder() + "xdg").c_str(), 1);
    EXPECT_EQ(files->getWritablePath(), folder() + "xdg/gravelurk/");
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "xdg/gravelurk"));

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", (folder() + "home").c_str(), 1);
    EXPECT_EQ(files->getWritablePath(), folder() + "home/.local/share/gravelurk/");
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "home/.local/share/gravelurk"));

    files->setWritablePath(folder() + "chosen");
    EXPECT_EQ(files->getWritablePath(), folder() + "chosen/");
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "chosen"));

    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace engine
