#pragma once

#include <filesystem>
#include <string>

namespace engine::testing {

// Small sound and text files the platform tests play and read, kept beside the tests.
inline std::string platformFixture(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "PlatformFixtures" / name).string();
}

}  // namespace engine::testing
