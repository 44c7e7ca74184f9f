// Any file found where a cache entry or a downloaded picture should be reads back as itself,
// or as nothing when it is over the size limit; deciphers within its own length; and decodes
// to a picture or to none, never to a crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "support/cache/SHCacheManager.h"

namespace {

constexpr std::size_t kEntryLimit = 32 * 1024;

SHSupports::SHCacheManager& cacheInScratch() {
    static const ScratchFolder scratch;
    static SHSupports::SHCacheManager* cache = [] {
        // The cache starts in the writable directory, which must not be the player's.
        engine::FileUtils::getInstance()->setWritablePath(scratch.path);
        SHSupports::SHCacheManager* made = SHSupports::SHCacheManager::shareManager();
        made->setCachePath(scratch.path);
        made->setMaxEntryBytes(kEntryLimit);
        return made;
    }();
    return *cache;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SHSupports::SHCacheManager& cache = cacheInScratch();
    const engine::LogCapture quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string key = "http://127.0.0.1/avatar/1";
    std::ofstream(cache.fullFilePathForURL(key), std::ios::binary | std::ios::trunc) << bytes;

    const bool fits = size <= kEntryLimit;
    if (cache.getDataForKey(key) != (fits ? std::optional<std::string>(bytes) : std::nullopt)) {
        std::abort();
    }
    std::string plain;
    if (cache.getDataForKey(key, plain, false) != (fits && size > 0) ||
        plain != (fits ? bytes : std::string())) {
        std::abort();
    }
    std::string deciphered;
    if (cache.getDataForKey(key, deciphered, true) && deciphered.size() > size) {
        std::abort();
    }
    if (const engine::Image* image = cache.imageForUrl(key)) {
        if (!fits || image->getWidth() <= 0 || image->getHeight() <= 0) {
            std::abort();
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
