// Sprite sheets come with the content and with downloaded skins; any bytes in a sheet must add
// frames that lie inside their texture, or nothing, and the frames a sheet added must leave with
// it. The cache reads sheets from files only, so each input is written to one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/FileUtils.h"
#include "engine/core/PlistReader.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"

namespace {

constexpr int kTextureWide = 64;
constexpr int kTextureHigh = 32;

// One folder for the run, removed when the fuzzer exits normally.
const std::string& sheetPath() {
    static const std::string path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "fuzz_sprite_sheet.XXXXXX");
        if (!mkdtemp(folder.data())) {
            std::abort();
        }
        static const std::string removeOnExit = folder;
        std::atexit([] { std::filesystem::remove_all(removeOnExit); });
        return folder + "/sheet.plist";
    }();
    return path;
}

engine::Texture2D* texture() {
    static const engine::RefPtr<engine::Texture2D> made = engine::Texture2D::createWithPixels(
        std::vector<std::uint8_t>(kTextureWide * kTextureHigh * 4, 0xFF), kTextureWide,
        kTextureHigh);
    return made.get();
}

bool insideTexture(const engine::SpriteFrame& frame) {
    const engine::Rect& r = frame.getRectInPixels();
    const float wide = frame.isRotated() ? r.size.height : r.size.width;
    const float high = frame.isRotated() ? r.size.width : r.size.height;
    return r.size.width > 0 && r.size.height > 0 && r.origin.x >= 0 && r.origin.y >= 0 &&
           r.origin.x + wide <= kTextureWide && r.origin.y + high <= kTextureHigh;
}

// The frame names the sheet lists, as the reader sees them.
std::vector<std::string> listedNames(std::string_view document) {
    std::vector<std::string> names;
    const engine::Dictionary* frames =
        engine::PlistReader::dictionaryWithData(document)->dictionaryForKey("frames");
    if (frames) {
        for (const engine::Dictionary::Entry& item : frames->entries()) {
            if (const auto* name = std::get_if<std::string>(&item.key)) {
                names.push_back(*name);
            }
        }
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    engine::FileUtils::getInstance()->setPopupNotify(false);
    {
        const std::string_view document(reinterpret_cast<const char*>(data), size);
        std::ofstream(sheetPath(), std::ios::binary | std::ios::trunc)
            .write(document.data(), static_cast<std::streamsize>(document.size()));
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        const bool added = cache->addSpriteFramesWithFile(sheetPath(), texture());
        const std::vector<std::string> names = listedNames(document);
        if (added != (cache->getSpriteFrameCount() > 0) ||
            cache->getSpriteFrameCount() > names.size()) {
            std::abort();
        }
        for (const std::string& name : names) {
            const engine::SpriteFrame* frame = cache->spriteFrameByName(name);
            if (frame && (frame->getTexture() != texture() || !insideTexture(*frame))) {
                std::abort();
            }
        }
        cache->removeSpriteFramesFromFile(sheetPath());
        if (cache->getSpriteFrameCount() != 0) {
            std::abort();
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
