#pragma once

#include <memory>

#include "bridge/DDBackend.h"

// The one back end the wrappers call: the JNI back end on a phone, the desktop back end in the
// desktop program, or — until one is installed — the neutral DDBackend. Main thread only.
class DDBridge {
public:
    static DDBackend& backend();
    // Null puts the neutral back end back.
    static void setBackend(std::unique_ptr<DDBackend> backend);
};
