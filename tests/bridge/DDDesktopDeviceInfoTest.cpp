/*
 * Checks the device id and MAC address that a desktop build derives from files, using a temporary
 * folder that holds a fake machine id file and a fake network class folder. Each call to info()
 * builds a new object over the same paths, so a test can rewrite or remove a file between two
 * calls and compare the answers. The tests fix which inputs give an empty answer.
 */
#include "bridge/desktop/DDDesktopDeviceInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// A machine id file and a network class folder laid out as the kernel does.
class DDDesktopDeviceInfoTest : public ::testing::Test {
protected:
    DDDesktopDeviceInfo info() const {
        return DDDesktopDeviceInfo({root_.path() + "machine-id", root_.path() + "net", ""});
    }
    void machineId(const std::string& text) { std::ofstream(root_.path() + "machine-id") << text; }
    // Only the "device" entry separates a hardware interface from a virtual one here; the address
    // file is written either way and ends in a newline that must not reach the answer.
    void interface(const std::string& name, const std::string& mac, bool backedByDevice) {
        const fs::path folder = fs::path(root_.path()) / "net" / name;
        fs::create_directories(folder);
        std::ofstream(folder / "address") << mac << "\n";
        if (backedByDevice) {
            fs::create_directories(folder / "device");
        }
    }

    TempDirectory root_;
};

TEST_F(DDDesktopDeviceInfoTest, TheDeviceIdIsStableForAMachineAndHidesItsId) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    machineId(id + "\n");
    const std::string first = info().deviceId();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_NE(first, id);
    EXPECT_EQ(info().deviceId(), first);

    machineId("fedcba9876543210fedcba9876543210\n");
    EXPECT_NE(info().deviceId(), first);

    // Empty text, text that is not hexadecimal and 16 digits instead of 32 must all give an empty
    // id, as does a missing file.
    for (const char* broken : {"", "not a machine id", "0123456789abcdef"}) {
        machineId(broken);
        EXPECT_EQ(info().deviceId(), "") << broken;
    }
    fs::remove(root_.path() + "machine-id");
    EXPECT_EQ(info().deviceId(), "");
}

TEST_F(DDDesktopDeviceInfoTest, PlayersWithFoldersOfTheirOwnAreDevicesOfTheirOwn) {
    machineId("0123456789abcdef0123456789abcdef\n");
    const auto idFor = [this](const std::string& folder) {
        return DDDesktopDeviceInfo({root_.path() + "machine-id", root_.path() + "net", folder})
            .deviceId();
    };
    const std::string ada = idFor(root_.path() + "ada");
    EXPECT_EQ(ada.size(), 32u);
    EXPECT_NE(ada, idFor(root_.path() + "bo"));
    EXPECT_NE(ada, info().deviceId());
    // Both spellings lead to the same folder, so the path has to be normalised before it goes into
    // the id.
    EXPECT_EQ(ada, idFor(root_.path() + "./ada"));
}

TEST_F(DDDesktopDeviceInfoTest, TheMacIsThatOfTheFirstInterfaceBackedByADevice) {
    // No "net" folder exists yet at this point, and that gives an empty address.
    EXPECT_EQ(info().macAddress(), "");
    interface("lo", "00:00:00:00:00:00", false);
    // br0 has a plausible address but no device, and eth0 has a device but an all-zero address, so
    // both are passed over. wlp3s0 then wins over wlp9s0, and its address comes back in lower
    // case.
    interface("br0", "02:42:ac:11:00:01", false);
    interface("eth0", "00:00:00:00:00:00", true);
    interface("wlp3s0", "A4:5E:60:C1:22:0F", true);
    interface("wlp9s0", "a4:5e:60:c1:22:10", true);
    EXPECT_EQ(info().macAddress(), "a4:5e:60:c1:22:0f");
    EXPECT_FALSE(DDDesktopDeviceInfo::hostName().empty());
}

}  // namespace
