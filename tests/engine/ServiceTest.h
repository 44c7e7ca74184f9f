#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"

namespace engine {

// Gives each test a fresh temporary folder as the writable directory and as the last search
// path, resources from the fixtures, and fresh singletons afterwards.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gravelurk-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(folder_ + "writable");
        files->setSearchPaths({fixtures(), folder_});
        MessageBox::clearJournal();
    }

    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        drainPool();
        MessageBox::clearJournal();
        std::filesystem::remove_all(folder_);
    }

    static std::string fixtures() { return std::string(GRAVELURK_FIXTURES_DIR) + "/engine/"; }
    const std::string& folder() const { return folder_; }

    // Writes a file in the temporary folder and returns its full path.
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string path = folder_ + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // What the end of a frame does to objects nobody kept.
    static void drainPool() { AutoreleasePool::current().drain(); }

private:
    std::string folder_;
};

}  // namespace engine
