/*
 * Moves the login data between its record and one cache entry, as compact JSON text; save and
 * restore must agree on the key and the final flag.
 */
#include "server/data/BKLoginDataFile.h"

#include <string>

#include "server/json/CJsonSerializer.h"
#include "support/cache/SHCacheManager.h"

bool BKLoginDataFile::save(const BKDataRcvLogin& data) {
    const std::string text = CJsonSerializer::compactText(CJsonSerializer::serialize(&data));
    // Empty text stops here, before the cache is touched.
    return !text.empty() &&
           SHSupports::SHCacheManager::shareManager()->writeDataForKey(kCacheKey, text, true);
}

bool BKLoginDataFile::restore(BKDataRcvLogin& data) {
    std::string text;
    if (!SHSupports::SHCacheManager::shareManager()->getDataForKey(kCacheKey, text, true)) {
        return false;
    }
    // Parsed before anything is filled, so a damaged file leaves every default in place.
    const Json::Value root = CJsonSerializer::string2JsonObject(text);
    // Valid JSON of another kind, such as an array, is refused too.
    if (!root.isObject()) {
        return false;
    }
    data.deserialize(root);
    return true;
}
