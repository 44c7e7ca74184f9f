/*
 * Checks how file names become full paths and contents. Tests write small files below folder(),
 * point the FileUtils instance at them through its ordered search paths and compare what comes
 * back. Failures show up as empty results, with LogCapture and the MessageBox journal revealing
 * what was reported. Further tests cover names that try to leave the search paths, names taken
 * from data files, binary content, and the writable directory chosen from the environment.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/MessageBox.h"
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
    // One path is given without a trailing slash and one with it; the results below must have
    // exactly one slash at the joint either way.
    files->setSearchPaths({folder() + "base", folder() + "ja/"});

    EXPECT_EQ(files->fullPathForFilename("both.txt"), folder() + "base/both.txt");
    EXPECT_EQ(files->fullPathForFilename("sub/only-ja.txt"), folder() + "ja/sub/only-ja.txt");
    EXPECT_EQ(files->getStringFromFile("only-base.txt"), "base");
    // An absolute name is used as it is, whatever the search paths.
    EXPECT_EQ(files->getStringFromFile(folder() + "ja/both.txt"), "from ja");
    // A folder is not a file.
    EXPECT_FALSE(files->isFileExist("sub"));

    // One file gives one full path, however it is named.
    EXPECT_EQ(files->fullPathForFilename("./sub//only-ja.txt"), folder() + "ja/sub/only-ja.txt");
    EXPECT_EQ(files->fullPathForFilename(folder() + "ja/./sub/only-ja.txt"),
              folder() + "ja/sub/only-ja.txt");

    // A change of the search paths, or a file written later, is seen at once.
    files->setSearchPaths({folder() + "ja"});
    // The same name resolved to the base folder a moment ago, so an answer remembered from the old
    // search paths would fail here.
    EXPECT_EQ(files->fullPathForFilename("both.txt"), folder() + "ja/both.txt");
    // An added path goes to the end of the list. That is why the copy written to ja next wins over
    // the one in base, although base had already answered for this name.
    files->addSearchPath(folder() + "base");
    EXPECT_EQ(files->getStringFromFile("only-base.txt"), "base");
    writeFile("ja/only-base.txt", "now in ja");
    EXPECT_EQ(files->getStringFromFile("only-base.txt"), "now in ja");
}

TEST_F(FileUtilsTest, TheBuiltResourcesComeFirstByDefault) {
    // A new instance is needed to see the default search paths instead of those already set on the
    // current one.
    FileUtils::destroyInstance();
    const std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], std::string(GRAVELURK_RESOURCES_DIR) + "/");
}

TEST_F(FileUtilsTest, MissingFilesAreEmptyLoggedAndToldWhenPopupsAreOn) {
    FileUtils* files = FileUtils::getInstance();
    LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("nowhere.png"), "");
    EXPECT_TRUE(files->getDataFromFile("nowhere.png").empty());
    EXPECT_EQ(files->getStringFromFile(folder() + "gone.txt"), "");
    EXPECT_TRUE(log.contains("nowhere.png")) << log.text();
    EXPECT_TRUE(log.contains("gone.txt")) << log.text();
    const std::vector<MessageBoxEntry> told = MessageBox::journal();
    // Three failed lookups give three messages, although two of them name the same file: messages
    // are not merged.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0],
              (MessageBoxEntry{"The file \"nowhere.png\" could not be loaded.", "File missing"}));

    files->setPopupNotify(false);
    EXPECT_FALSE(files->isPopupNotify());
    EXPECT_EQ(files->getStringFromFile("nowhere.png"), "");
    EXPECT_FALSE(files->isFileExist("nowhere.png"));
    // The count is still 3, so with popups off neither the read nor the existence check told the
    // user anything.
    EXPECT_EQ(MessageBox::journal().size(), 3u);
    files->setPopupNotify(true);
    EXPECT_FALSE(files->isFileExist("nowhere.png")) << "a quiet check tells nobody";
    EXPECT_EQ(MessageBox::journal().size(), 3u);
}

TEST_F(FileUtilsTest, NamesCannotClimbOutOfTheSearchPaths) {
    // This file really exists next to the search path. An empty result for "../secret.txt"
    // therefore means that the name was refused, not that nothing was there.
    writeFile("secret.txt", "secret");
    writeFile("res/sub/ok.txt", "ok");
    writeFile("res/..data", "dots in a name are fine");
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({folder() + "res"});
    files->setPopupNotify(false);

    EXPECT_EQ(files->getStringFromFile("sub/ok.txt"), "ok");
    EXPECT_EQ(files->getStringFromFile("./sub/ok.txt"), "ok");
    EXPECT_EQ(files->getStringFromFile("..data"), "dots in a name are fine");
    EXPECT_EQ(files->fullPathForUntrustedName("sub/ok.txt"), folder() + "res/sub/ok.txt");
    // Code may name an absolute path; a name read from data may not.
    EXPECT_EQ(files->getStringFromFile(folder() + "secret.txt"), "secret");

    LogCapture log;
    // The first two names would reach the secret file. "sub/../ok/.." would only lead back to the
    // search path itself and is refused as well, whereas "..data" above is an ordinary name that
    // happens to start with dots.
    for (const std::string name : {"../secret.txt", "sub/../../secret.txt", "sub/../ok/..", ".."}) {
        EXPECT_FALSE(FileUtils::isContainedName(name)) << name;
        EXPECT_EQ(files->fullPathForFilename(name), "") << name;
        EXPECT_EQ(files->getStringFromFile(name), "") << name;
        EXPECT_EQ(files->fullPathForUntrustedName(name), "") << name;
    }
    EXPECT_EQ(files->fullPathForUntrustedName(folder() + "secret.txt"), "");
    // The C library would stop at the NUL and open sub/ok.txt.
    EXPECT_EQ(files->getStringFromFile(std::string("sub/ok.txt") + '\0' + ".bak"), "");
    EXPECT_TRUE(log.contains("the name leaves the search paths")) << log.text();
    EXPECT_TRUE(log.contains("refused")) << log.text();
}

TEST_F(FileUtilsTest, NamesFromDataFilesKeepOnlyWhatStaysInsideTheResources) {
    // A name that stays inside is kept whole; otherwise only its last part survives, with slash
    // and backslash both separating. "../../etc/passwd" gives "passwd", while "/etc/" and "a/.."
    // have no usable last part and give nothing. The explicit length in the last row carries the
    // NUL into the string, where a plain literal would end.
    const std::pair<std::string, std::string> cases[] = {
        {"sub/fire.png", "sub/fire.png"},
        {"", ""},
        {"/Users/artist/Desktop/fire.png", "fire.png"},
        {"C:/art/fire.png", "fire.png"},
        {"C:\\Users\\artist\\fire.png", "fire.png"},
        {"../../etc/passwd", "passwd"},
        {"sub/../../x.png", "x.png"},
        {"/etc/", ""},
        {"a/..", ""},
        {std::string("fire.png\0.txt", 12), ""},
    };
    for (const auto& [name, usable] : cases) {
        LogCapture log;
        EXPECT_EQ(FileUtils::nameFromDataFile(name, "sheet.plist"), usable) << name;
        // A line is logged exactly when the name had to change, so the empty name, which stays
        // empty, is silent.
        EXPECT_EQ(log.contains("sheet.plist: file name"), usable != name) << log.text();
    }
}

TEST_F(FileUtilsTest, ReadsBinaryFilesWhole) {
    std::string bytes;
    // Multiplying by 7 and cutting to a byte runs through all 256 values, since 7 and 256 share no
    // factor.
    for (int i = 0; i < 200000; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    // A NUL this early would cut the content to five bytes if it were handled as a C string, and a
    // carriage return would reveal line-end conversion.
    bytes[5] = '\0';
    bytes[6] = '\r';
    writeFile("blob.bin", bytes);
    const std::vector<std::uint8_t> data = FileUtils::getInstance()->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("blob.bin"), bytes);
}

TEST_F(FileUtilsTest, WritableDirectoryFollowsXdgAndIsCreated) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The values are copied because setenv may invalidate the pointers that getenv returned. Later
    // oldXdg is only tested for null, never read through.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    FileUtils* files = FileUtils::getInstance();
    // With an empty path the directory comes from the environment, which is looked up anew on each
    // of the calls below.
    files->setWritablePath("");
    ::setenv("XDG_DATA_HOME", (folder() + "xdg").c_str(), 1);
    EXPECT_EQ(files->getWritablePath(), folder() + "xdg/gravelurk/");
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "xdg/gravelurk"));

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", (folder() + "home").c_str(), 1);
    // A relative XDG_DATA_HOME is ignored, so the directory falls back to .local/share under HOME.
    EXPECT_EQ(files->getWritablePath(), folder() + "home/.local/share/gravelurk/");
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "home/.local/share/gravelurk"));

    // A path set explicitly wins over both variables and is used without the application's
    // subfolder; only the closing slash is added.
    files->setWritablePath(folder() + "chosen");
    EXPECT_EQ(files->getWritablePath(), folder() + "chosen/");
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "chosen"));

    // The environment belongs to the whole process, so it is put back for later tests. A variable
    // that was unset must be removed again, because set but empty is a different state.
    if (oldXdg) {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace engine
