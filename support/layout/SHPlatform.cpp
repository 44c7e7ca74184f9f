/*
 * Builds the shared platform on first use and deletes it on purge; a later call makes a new one.
 */
#include "support/layout/SHPlatform.h"

namespace {

SHPlatform*& instance() {
    static SHPlatform* platform = nullptr;
    return platform;
}

}  // namespace

SHPlatform* SHPlatform::sharedPlatform() {
    if (!instance()) {
        instance() = new SHPlatform();
    }
    return instance();
}

void SHPlatform::purgeSharedPlatform() {
    delete instance();
    instance() = nullptr;
}
