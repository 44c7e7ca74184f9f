#include "support/cache/SHCacheManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string_view>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/TextureCache.h"
#include "support/SHBuildSecrets.h"
#include "support/cache/SHBoundedFile.h"
#include "support/codec/SHAES.h"
#include "support/codec/SHMd5.h"

namespace SHSupports {
namespace {

constexpr std::size_t kCipherBlock = 16;

std::string_view cipherKey() {
    return {SHBuildSecrets::kCacheCipherKey, sizeof SHBuildSecrets::kCacheCipherKey};
}

std::string_view cipherIv() {
    return {SHBuildSecrets::kCacheCipherIv, sizeof SHBuildSecrets::kCacheCipherIv - 1};
}

// A regular file that this process may read; its modification time when it is one.
std::optional<std::time_t> readableFileTime(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::access(path.c_str(), R_OK) != 0) {
        return std::nullopt;
    }
    return status.st_mtime;
}

}  // namespace

SHCacheManager::SHCacheManager()
    : cachePath_(engine::FileUtils::getInstance()->getWritablePath()) {}

SHCacheManager* SHCacheManager::shareManager() {
    static SHCacheManager* manager = new SHCacheManager();
    return manager;
}

std::string SHCacheManager::keyForURL(const std::string& text) {
    return SHMd5::digestOfString(text);
}

std::string SHCacheManager::fullFilePathForURL(const std::string& text) const {
    return getCachePath() + keyForURL(text);
}

// Read directly rather than through the engine's file utilities, so that a miss, an ordinary
// answer for a cache, never tells the player a file is missing.
std::optional<std::string> SHCacheManager::getDataForKey(const std::string& key) const {
    return SHBoundedFile::read(fullFilePathForURL(key), maxEntryBytes_);
}

bool SHCacheManager::getDataForKey(const std::string& key, std::string& data,
                                   bool enciphered) const {
    const std::optional<std::string> bytes = getDataForKey(key);
    if (!bytes || bytes->empty()) {
        return false;
    }
    if (!enciphered) {
        data += *bytes;
        return true;
    }
    // A truncated entry is not whole blocks; what a damaged one of whole blocks deciphers to is
    // for the reader to reject.
    if (bytes->size() % kCipherBlock != 0) {
        return false;
    }
    data += SHAES::decrypt(*bytes, cipherKey(), cipherIv());
    return true;
}

bool SHCacheManager::writeDataForKey(const std::string& key, const unsigned char* bytes,
                                     std::size_t count) {
    if (!bytes && count > 0) {
        return false;
    }
    const std::string_view view(reinterpret_cast<const char*>(bytes), bytes ? count : 0);
    return engine::AtomicFile::write(fullFilePathForURL(key), view);
}

bool SHCacheManager::writeDataForKey(const std::string& key, const std::string& data,
                                     bool enciphered) {
    if (!enciphered) {
        return engine::AtomicFile::write(fullFilePathForURL(key), data);
    }
    return engine::AtomicFile::write(fullFilePathForURL(key),
                                     SHAES::encrypt(data, cipherKey(), cipherIv()));
}

bool SHCacheManager::isDataExpiredForKey(const std::string& key, long maxAgeSeconds) const {
    const std::optional<std::time_t> modified = readableFileTime(fullFilePathForURL(key));
    if (!modified) {
        return true;
    }
    // Compared as an age so that a huge maximum cannot overflow the sum.
    const long long age = static_cast<long long>(std::time(nullptr)) - *modified;
    return age > maxAgeSeconds;
}

bool SHCacheManager::isDataExistForKey(const std::string& key) const {
    return readableFileTime(fullFilePathForURL(key)).has_value();
}

engine::Image* SHCacheManager::imageForUrl(const std::string& url) const {
    const std::optional<std::string> bytes = getDataForKey(url);
    if (!bytes || bytes->empty()) {
        return nullptr;
    }
    return engine::Image::createWithData(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                         bytes->size());
}

engine::Texture2D* SHCacheManager::texture2DForURL(const std::string& url) const {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const std::string key = keyForURL(url);
    if (engine::Texture2D* cached = textures->textureForKey(key)) {
        return cached;
    }
    engine::Image* image = imageForUrl(url);
    return image ? textures->addImage(image, key) : nullptr;
}

// Written beside the entry and renamed over it, as every entry is, so no reader sees half a
// picture.
bool SHCacheManager::saveImageByUrl(const engine::Image* image, const std::string& url) const {
    if (!image) {
        return false;
    }
    const std::string path = fullFilePathForURL(url);
    const std::string temporary = engine::AtomicFile::temporaryPathFor(path);
    if (image->saveToPNG(temporary) && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

bool SHCacheManager::deleteDataForKey(const std::string& key) {
    return std::remove(fullFilePathForURL(key).c_str()) == 0;
}

}  // namespace SHSupports
