/*
 * Holds the back end in a function-local static that is never null; setBackend destroys the old
 * one, which ends references from backend().
 */
#include "bridge/DDBridge.h"

namespace {

std::unique_ptr<DDBackend>& installed() {
    static std::unique_ptr<DDBackend> backend = std::make_unique<DDBackend>();
    return backend;
}

}  // namespace

DDBackend& DDBridge::backend() {
    return *installed();
}

void DDBridge::setBackend(std::unique_ptr<DDBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_unique<DDBackend>();
}
