/*
 * Maps a font name to a file path and a path with a pixel size to an opened SDL_ttf font.
 * pathFor() and fallbackPaths() only search the disk, through find(), and answer with an empty
 * string or a shorter list when a file is missing; open() then takes such a path and keeps the
 * font in fonts_. The library owns those fonts and closes them in its destructor or in
 * closeAllIfCrowded(), so callers hold borrowed pointers.
 */
#include "engine/platform/sdl/SdlFontLibrary.h"

#include <filesystem>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr char kLiberationDir[] = "/usr/share/fonts/truetype/liberation2";
constexpr char kDroidDir[] = "/usr/share/fonts/truetype/droid";
constexpr char kNanumDir[] = "/usr/share/fonts/truetype/nanum";
constexpr char kRegular[] = "LiberationSans-Regular.ttf";
constexpr char kBold[] = "LiberationSans-Bold.ttf";
constexpr char kCjkFallback[] = "DroidSansFallbackFull.ttf";
constexpr char kKoreanFallback[] = "NanumGothic.ttf";
// Fonts of many sizes are rare; past this many the cache starts again.
constexpr std::size_t kMaxOpenFonts = 48;

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

SdlFontLibrary::SdlFontLibrary(std::vector<std::string> resourceDirs)
    : resourceDirs_(std::move(resourceDirs)) {}

SdlFontLibrary::~SdlFontLibrary() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
}

std::string SdlFontLibrary::find(const std::string& fileName, const std::string& systemDir) const {
    namespace fs = std::filesystem;
    // With an error code passed in, a folder that cannot be read counts as not holding the file
    // instead of throwing.
    std::error_code error;
    for (const std::string& dir : resourceDirs_) {
        // Both places in one folder are tried before the next folder. An absolute file name
        // replaces the folder when joined, so it is checked as it stands.
        for (const fs::path& candidate :
             {fs::path(dir) / fileName, fs::path(dir) / "fonts" / fileName}) {
            if (fs::is_regular_file(candidate, error)) {
                return candidate.string();
            }
        }
    }
    const fs::path system = fs::path(systemDir) / fileName;
    return fs::is_regular_file(system, error) ? system.string() : std::string();
}

std::string SdlFontLibrary::pathFor(const std::string& fontName) const {
    if (fontName == "Helvetica-Bold" || fontName == "Font_Helvetica_Bold") {
        return find(kBold, kLiberationDir);
    }
    // The ending is matched by case. A named file that is not found falls through to the regular
    // face, as does an unknown name.
    if (endsWith(fontName, ".ttf")) {
        const std::string named = find(fontName, kLiberationDir);
        if (!named.empty()) {
            return named;
        }
    }
    return find(kRegular, kLiberationDir);
}

std::vector<std::string> SdlFontLibrary::fallbackPaths() const {
    std::vector<std::string> paths;
    for (const std::string& path :
         {find(kCjkFallback, kDroidDir), find(kKoreanFallback, kNanumDir)}) {
        if (!path.empty()) {
            paths.push_back(path);
        }
    }
    return paths;
}

TTF_Font* SdlFontLibrary::open(const std::string& path, int pixelSize) {
    // An SDL_ttf font is opened for one size, so the size is part of the key.
    const auto key = std::make_pair(path, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    if (path.empty()) {
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Looking up a new path inserts false, so only its first failure is logged. Failures are
        // not kept in fonts_, so a later call tries the file again.
        if (!reportedFailures_[path]) {
            reportedFailures_[path] = true;
            logWarning("SdlFontLibrary: cannot open " + path + ": " + TTF_GetError());
        }
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

void SdlFontLibrary::closeAllIfCrowded() {
    // Checked before a batch of opens rather than in open(), so the map may pass the limit until
    // the next call.
    if (fonts_.size() < kMaxOpenFonts) {
        return;
    }
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

}  // namespace engine
