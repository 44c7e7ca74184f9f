#include <cstdio>
#include <cstring>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace {

void printUsage() {
    std::puts(
        "Usage: gravelurk [--help]\n"
        "Runs the engine's headless self-check until the game has a screen.");
}

// Exercises the value objects and the pool once, so a broken engine core shows at start-up.
int runSelfCheck() {
    auto* settings = engine::Dictionary::create();
    settings->setObject(engine::String::create("42 zombies"), "count");
    const bool ok = settings->intForKey("count") == 42;
    engine::AutoreleasePool::current().drain();
    std::puts(ok ? "gravelurk engine self-check: ok" : "gravelurk engine self-check: FAILED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printUsage();
            return 0;
        }
    }
    return runSelfCheck();
}
