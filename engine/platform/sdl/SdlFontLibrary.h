#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Finds and opens the TTF files behind the font names the game uses. "Helvetica" is Liberation
// Sans and "Helvetica-Bold" (also "Font_Helvetica_Bold") Liberation Sans Bold, which have
// Helvetica's widths, so that texts fit the boxes and gaps laid out for it; a name ending in
// .ttf is that file. Files are looked for in the resource folders first, then where Debian
// installs them. The fallbacks for characters the font lacks are Droid Sans Fallback (Chinese,
// Japanese) and Nanum Gothic (Korean, which Debian's Droid build leaves out). SDL_ttf must be
// initialised while fonts are open.
class SdlFontLibrary {
public:
    explicit SdlFontLibrary(std::vector<std::string> resourceDirs);
    ~SdlFontLibrary();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // Empty when no file is found.
    std::string pathFor(const std::string& fontName) const;
    // The fallback files found, in the order they are asked for a glyph.
    std::vector<std::string> fallbackPaths() const;
    // The font at a size in pixels, opened once; null (logged once per file) when it cannot be.
    TTF_Font* open(const std::string& path, int pixelSize);
    // Fonts of many sizes pile up; past a few dozen every font is closed, so call this only
    // while no font pointer from open() is held.
    void closeAllIfCrowded();

private:
    std::string find(const std::string& fileName, const std::string& systemDir) const;

    std::vector<std::string> resourceDirs_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> reportedFailures_;
};

}  // namespace engine
