#pragma once

#include <string>

// The desktop's answers to the device questions, from the files the system keeps. The paths
// are settings so that tests can stand a fake system up in a folder.
class DDDesktopDeviceInfo {
public:
    struct Paths {
        std::string machineIdFile = "/etc/machine-id";
        std::string networkClassDir = "/sys/class/net";
        // The folder the player's data are kept in. Two players on one machine keep their data
        // apart, so to the game server they are two devices; empty: the machine alone.
        std::string playerFolder;
    };

    DDDesktopDeviceInfo() = default;
    explicit DDDesktopDeviceInfo(Paths paths) : paths_(std::move(paths)) {}

    // 32 lowercase hex digits that stay the same for this machine and player folder and differ
    // between machines and folders, without giving the machine id itself away (an HMAC-SHA-256
    // of the game's name and the folder keyed by it, as the machine-id manual advises); "" when
    // the machine id cannot be read.
    std::string deviceId() const;
    // "aa:bb:cc:dd:ee:ff" of the first real network interface in name order: one backed by a
    // device (not loopback, bridges or other virtual ones) with a non-zero address; "" if none.
    std::string macAddress() const;
    // The host name; "" when the system gives none.
    static std::string hostName();

private:
    Paths paths_;
};
