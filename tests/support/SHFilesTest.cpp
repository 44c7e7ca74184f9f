/*
 * Checks whole-file reading and writing on a temporary directory, and how resource names become
 * paths. Reads return an optional, which keeps an empty file apart from something that cannot be
 * read as a file.
 */
#include "support/files/SHFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDirectory.h"

namespace {

TEST(SHFiles, ReadsWholeFilesAndAnswersNoneForWhatIsNotOne) {
    const TempDirectory directory;
    // Nine bytes, with a zero and a non-ASCII byte, so neither may end or alter the data.
    const std::string bytes("zero\0and\xff", 9);
    ASSERT_TRUE(SHFiles::writeWholeFile(directory.path() + "data", bytes));
    ASSERT_TRUE(SHFiles::writeWholeFile(directory.path() + "empty", ""));
    std::filesystem::create_directory(directory.path() + "folder");

    EXPECT_EQ(SHFiles::readWholeFile(directory.path() + "data"), bytes);
    EXPECT_EQ(SHFiles::readWholeFile(directory.path() + "empty"), "");
    EXPECT_FALSE(SHFiles::readWholeFile(directory.path() + "missing").has_value());
    EXPECT_FALSE(SHFiles::readWholeFile(directory.path() + "folder").has_value());
    EXPECT_FALSE(SHFiles::writeWholeFile(directory.path() + "folder", "x"));
    // The parent directory is not created for the caller, so the write fails.
    EXPECT_FALSE(SHFiles::writeWholeFile(directory.path() + "missing/file", "x"));
}

TEST(SHFiles, ResourceNamesResolveAgainstTheResourceDirectory) {
    // The resource directory is a process-wide setting, so it is saved here and put back at the
    // end for later tests.
    const std::string previous = SHFiles::getResourceDirectory();
    SHFiles::setResourceDirectory("/opt/game/Resources");
    EXPECT_EQ(SHFiles::getResourceDirectory(), "/opt/game/Resources/");
    EXPECT_EQ(SHFiles::fullPathForResource("en.string"), "/opt/game/Resources/en.string");
    EXPECT_EQ(SHFiles::fullPathForResource("/tmp/ok1-ja.png"), "/tmp/ok1-ja.png");
    // An empty directory gains no slash. Otherwise "en.string" would become "/en.string", a path
    // at the file system root.
    SHFiles::setResourceDirectory("");
    EXPECT_EQ(SHFiles::fullPathForResource("en.string"), "en.string");
    SHFiles::setResourceDirectory(previous);
}

}  // namespace
