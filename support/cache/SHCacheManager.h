#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

namespace SHSupports {

// A flat store of one file per entry in the writable directory. An entry's file is named by the
// lowercase hex MD5 of its key, so any text (a URL, a URL and its post data, "login.json") is a
// key. The file's modification time is the entry's age. Enciphered entries hold the SHAES
// cipher text under the build's cache key and IV. Failures are results (false, none), and a
// miss is never reported to the player. Main thread only.
class SHCacheManager {
public:
    // Created on first call with the writable directory as cache path; never destroyed.
    static SHCacheManager* shareManager();

    virtual ~SHCacheManager() = default;
    virtual const std::string& getCachePath() const { return cachePath_; }
    // Entries are cache path + file name, so the path ends with "/".
    virtual void setCachePath(const std::string& cachePath) { cachePath_ = cachePath; }

    // Entries larger than this read as missing, so a huge file never fills memory.
    static constexpr std::size_t kDefaultMaxEntryBytes = 4u << 20;
    std::size_t getMaxEntryBytes() const { return maxEntryBytes_; }
    void setMaxEntryBytes(std::size_t bytes) { maxEntryBytes_ = bytes; }

    static std::string keyForURL(const std::string& text);
    std::string fullFilePathForURL(const std::string& text) const;

    // The entry's bytes; none when it cannot be read or is larger than the limit.
    std::optional<std::string> getDataForKey(const std::string& key) const;
    // Appends the entry's bytes, deciphered when asked, to data. True when at least one byte
    // was read and, for an enciphered entry, it was whole cipher blocks.
    bool getDataForKey(const std::string& key, std::string& data, bool enciphered) const;

    // Creates or replaces the entry through a temporary file renamed over it, so a crash
    // mid-write leaves the old entry whole; false (old entry kept) when it cannot be written.
    bool writeDataForKey(const std::string& key, const unsigned char* bytes, std::size_t count);
    bool writeDataForKey(const std::string& key, const std::string& data, bool enciphered);

    // True when the entry cannot be read or is older than maxAgeSeconds: an entry is fresh
    // while now <= modification time + maxAgeSeconds.
    bool isDataExpiredForKey(const std::string& key, long maxAgeSeconds) const;
    bool isDataExistForKey(const std::string& key) const;
    bool deleteDataForKey(const std::string& key);

    // The URL's entry decoded (PNG or JPEG, told by its bytes), autoreleased; null when the
    // entry is missing, empty or not a picture.
    engine::Image* imageForUrl(const std::string& url) const;
    // The texture cache's texture under keyForURL(url), made from imageForUrl on the first
    // call and reused for the rest of the run without reading the file again.
    engine::Texture2D* texture2DForURL(const std::string& url) const;
    // Writes the image as a PNG to the URL's entry; false when there is nothing to write or
    // the file cannot be made.
    bool saveImageByUrl(const engine::Image* image, const std::string& url) const;

private:
    SHCacheManager();

    std::string cachePath_;
    std::size_t maxEntryBytes_ = kDefaultMaxEntryBytes;
};

}  // namespace SHSupports
