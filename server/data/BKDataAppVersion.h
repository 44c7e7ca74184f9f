#pragma once

#include <string>

// What the server says about newer versions of the game; the loading scene turns it into the
// update prompt.
struct BKDataAppVersion {
    bool needUpdate = false;
    bool forceUpdate = false;
    std::string version;
    std::string downloadURL;
    unsigned deviceType = 0;
};
