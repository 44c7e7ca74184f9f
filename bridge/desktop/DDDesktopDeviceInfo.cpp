/*
 * Identifies the machine by a derived id, a network address and a host name. The id and the
 * address are read from the configured paths at each call and nothing is cached. What the files
 * hold is checked for its form before use, and an empty string is the answer when nothing usable
 * is found.
 */
#include "bridge/desktop/DDDesktopDeviceInfo.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The whole first line of a small system file, without its line end.
std::string firstLine(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty line, which both format checks below refuse.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A machine id is 32 hex digits; anything else is not one.
bool isMachineId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

bool isRealAddress(const std::string& mac) {
    if (mac.size() != 17) {
        return false;
    }
    for (std::size_t i = 0; i < mac.size(); ++i) {
        // In "aa:bb:cc:dd:ee:ff" the colons stand at indexes 2, 5, 8, 11 and 14, the ones that
        // leave 2 when divided by 3.
        const bool separator = i % 3 == 2;
        if (separator ? mac[i] != ':' : !std::isxdigit(static_cast<unsigned char>(mac[i]))) {
            return false;
        }
    }
    return mac != "00:00:00:00:00:00";
}

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // High half first, so the byte 0x3f gives "3f".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace

std::string DDDesktopDeviceInfo::deviceId() const {
    const std::string machineId = firstLine(paths_.machineIdFile);
    if (!isMachineId(machineId)) {
        return {};
    }
    std::string message = "gravelurk";
    if (!paths_.playerFolder.empty()) {
        // Made absolute and normalised so that "save" and "./save" give one id. Any change to this
        // text changes the id of existing players.
        message +=
            '\n' + std::filesystem::absolute(paths_.playerFolder).lexically_normal().string();
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The machine id is the key and the text above is the message. The length test makes sure the
    // 16 bytes used below were really written.
    if (!HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
              &length) ||
        length < 16) {
        return {};
    }
    // Half of the 32-byte digest, which makes 32 hex digits.
    return hex(digest.data(), 16);
}

std::string DDDesktopDeviceInfo::macAddress() const {
    std::error_code failure;
    std::vector<std::filesystem::path> interfaces;
    for (const auto& entry : std::filesystem::directory_iterator(paths_.networkClassDir, failure)) {
        interfaces.push_back(entry.path());
    }
    // Folder listings come in no set order; sorting keeps the choice the same from run to run.
    std::sort(interfaces.begin(), interfaces.end());
    for (const std::filesystem::path& interface : interfaces) {
        // Virtual interfaces (loopback, bridges, tunnels, containers' pairs) have no device.
        if (!std::filesystem::exists(interface / "device", failure)) {
            continue;
        }
        std::string mac = firstLine(interface / "address");
        std::transform(mac.begin(), mac.end(), mac.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (isRealAddress(mac)) {
            return mac;
        }
    }
    return {};
}

std::string DDDesktopDeviceInfo::hostName() {
    std::array<char, HOST_NAME_MAX + 1> name{};
    // The last byte is held back and stays zero, so the name is terminated even if the system cuts
    // it short.
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}
