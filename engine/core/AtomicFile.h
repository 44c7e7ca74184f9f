#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file so that a reader, or the next start after a crash, sees either the old
// contents or the new ones, never a mix: the bytes go to "<path>.tmp" beside it, reach the disk,
// and are then renamed over the path, and the directory entry is synced too.
class AtomicFile {
public:
    enum class Step { TemporaryWritten, TemporarySynced };
    // Asked after each step; returning false stops there, as a crash at that point would.
    using StepHook = std::function<bool(Step)>;

    // True when the new contents are in place; failures are logged and leave the old file.
    static bool write(const std::string& path, std::string_view bytes, const StepHook& hook = {});
    static std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }
};

}  // namespace engine
