/*
 * Loads sprite sheets and hands out their frames by name. A load resolves the sheet's path, finds
 * its texture and lets addFrames() turn the entries into frames, with FrameReader dealing with the
 * differing layouts. Three maps share the state: frames_ by name, aliases_ from other names to
 * frame names, and sheets_ from a full path to the names it gave. forgetNames() keeps the three
 * consistent after a removal by name, and a sheet listed in sheets_ is not read again.
 */
#include "engine/core/SpriteFrameCache.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/ContentScale.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/PlistReader.h"
#include "engine/core/TextureCache.h"

namespace engine {
namespace {

// Returned by reference so that getInstance() and destroyInstance() work on the same pointer.
std::unique_ptr<SpriteFrameCache>& instance() {
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Keeps the slash, so a file name can be appended directly: "ui/hero.plist" gives "ui/", and
    // "hero.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "a.b/hero" becomes "a.b/hero.png", while
    // "ui/hero.plist" becomes "ui/hero.png".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

// The numbers of a geometry text such as "{{1,2},{3,4}}" or "{5,6}"; false unless the braces
// balance and there are exactly `count` finite numbers.
bool numbersFromText(const std::string& text, float* out, std::size_t count) {
    std::size_t found = 0;
    int depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}') {
            depth += c == '{' ? 1 : -1;
            // Checked at each brace, so "}1,2{" is refused although its braces add up to zero.
            if (depth < 0) {
                return false;
            }
            ++i;
            continue;
        }
        if (c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        std::size_t end = text.find_first_of("{}, \t", i);
        end = end == std::string::npos ? text.size() : end;
        // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over.
        const char* first = text.data() + i + (c == '+' ? 1 : 0);
        const char* last = text.data() + end;
        double value = 0.0;
        const auto result = std::from_chars(first, last, value);
        // Testing the count before the store keeps a surplus number from being written past the
        // end of out. The parse must reach the end of the token, so "12px" fails, and isfinite()
        // refuses "inf" and "nan", which std::from_chars accepts.
        if (found == count || result.ec != std::errc() || result.ptr != last ||
            !std::isfinite(value)) {
            return false;
        }
        out[found++] = static_cast<float>(value);
        i = end;
    }
    return depth == 0 && found == count;
}

// The layout of a sheet whose metadata gives no "format": each frame is read by its keys.
constexpr int kFormatByShape = -1;

// What FrameReader gathers for addFrames(). The offset and source size are still undivided by the
// content scale, and a source size of zero stands for an untrimmed frame.
struct FrameEntry {
    Rect rect;
    bool rotated = false;
    Point offset;
    Size sourceSize;
    std::vector<std::string> aliases;
};

// Reads one frame dictionary into a FrameEntry. It holds references to the dictionary and to the
// caller's reason text, so it must not outlive either. When read() returns false, reason says why
// and the entry may be partly filled.
class FrameReader {
public:
    FrameReader(const Dictionary& frame, std::string& reason) : frame_(frame), reason_(reason) {}

    bool read(int format, FrameEntry& entry) {
        // format is this call's own copy, so a layout found by shape holds for this frame alone
        // and the frames of one sheet may differ.
        if (format == kFormatByShape && !formatFromShape(format)) {
            return false;
        }
        if (format == 0) {
            return readFormat0(entry);
        }
        const bool newest = format == 3;
        // Format 3 uses other key names for the same values. The rectangle is required here; a
        // missing offset or source size passes.
        if (!rect(newest ? "textureRect" : "frame", true, entry.rect) ||
            !point(newest ? "spriteOffset" : "offset", entry.offset) ||
            !size(newest ? "spriteSourceSize" : "sourceSize", entry.sourceSize)) {
            return false;
        }
        // Formats 0 and 1 have no rotation, so the entry keeps its default of false.
        if (format >= 2) {
            entry.rotated = frame_.boolForKey(newest ? "textureRotated" : "rotated", false);
        }
        if (newest) {
            Size spriteSize;
            if (!size("spriteSize", spriteSize)) {
                return false;
            }
            // A positive spriteSize overrides the size in textureRect: "{{0,0},{10,30}}" with
            // "{30,10}" gives a 30x10 rectangle at (0,0). This is the size that fitsTexture()
            // checks later.
            if (spriteSize.width > 0 && spriteSize.height > 0) {
                entry.rect.size = spriteSize;
            }
            if (const Array* aliases = frame_.arrayForKey("aliases")) {
                for (const RefPtr<Ref>& alias : *aliases) {
                    // Entries of the alias list that are not strings are passed over without
                    // failing the frame.
                    if (const auto* name = dynamic_cast<const String*>(alias.get())) {
                        entry.aliases.push_back(name->getString());
                    }
                }
            }
        }
        return true;
    }

private:
    // Packers that write no "format" leave the frame's own keys to say which layout it is.
    bool formatFromShape(int& format) {
        // The order decides when several keys are present: a frame with both "textureRect" and
        // "frame" is read as format 3.
        if (frame_.objectForKey("textureRect")) {
            format = 3;
        } else if (frame_.objectForKey("frame")) {
            format = 2;
        } else if (frame_.objectForKey("x")) {
            format = 0;
        } else {
            return fail("no \"frame\", \"textureRect\" or \"x\" to read it by");
        }
        return true;
    }

    bool readFormat0(FrameEntry& entry) {
        // These four are checked first because the lookup below would quietly turn a missing one
        // into 0. Offsets and original sizes may be missing and then count as 0.
        for (const char* key : {"x", "y", "width", "height"}) {
            if (!frame_.objectForKey(key)) {
                return fail(std::string("no \"") + key + "\"");
            }
        }
        const auto number = [this](const char* key) {
            return static_cast<float>(frame_.doubleForKey(key, 0.0));
        };
        entry.rect = Rect(number("x"), number("y"), number("width"), number("height"));
        entry.offset = Point(number("offsetX"), number("offsetY"));
        // A negative original size is taken by its magnitude, so it still counts as a size when
        // the frame is created.
        entry.sourceSize =
            Size(std::fabs(number("originalWidth")), std::fabs(number("originalHeight")));
        return true;
    }

    bool rect(const char* key, bool required, Rect& out) {
        float n[4];
        if (!frame_.objectForKey(key)) {
            // fail() returns false, so a missing required key fails with a reason, and a missing
            // optional one succeeds with out unchanged.
            return !required || fail(std::string("no \"") + key + "\"");
        }
        if (!numbersFromText(frame_.stringForKey(key), n, 4)) {
            return fail(std::string("\"") + key + "\" is not {{x,y},{w,h}}");
        }
        out = Rect(n[0], n[1], n[2], n[3]);
        return true;
    }

    bool point(const char* key, Point& out) {
        float n[2];
        if (!frame_.objectForKey(key)) {
            // An absent key is no error and leaves out as the caller set it; a malformed text is
            // an error.
            return true;
        }
        if (!numbersFromText(frame_.stringForKey(key), n, 2)) {
            return fail(std::string("\"") + key + "\" is not {x,y}");
        }
        out = Point(n[0], n[1]);
        return true;
    }

    bool size(const char* key, Size& out) {
        // Sizes have the same "{w,h}" text as points, so point() does the parsing and sets the
        // reason.
        Point pair;
        if (!point(key, pair)) {
            return false;
        }
        out = Size(pair.x, pair.y);
        return true;
    }

    // Always returns false, so that a caller can record the reason and give up in one expression.
    bool fail(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }

    const Dictionary& frame_;
    std::string& reason_;
};

bool fitsTexture(const FrameEntry& entry, const Texture2D& texture, std::string& reason) {
    const Rect& r = entry.rect;
    // A rotated region covers the texture with its sides exchanged. A 30x10 picture stored rotated
    // at x = 95 needs 10 pixels across and reaches 105, too far for a texture 100 wide; at x = 90
    // it just fits.
    const float wide = entry.rotated ? r.size.height : r.size.width;
    const float high = entry.rotated ? r.size.width : r.size.height;
    // Written as a negation so that NaN is refused too, since a comparison with NaN is false.
    if (!(r.size.width > 0 && r.size.height > 0)) {
        reason = "empty rectangle";
        return false;
    }
    if (r.origin.x < 0 || r.origin.y < 0 ||
        r.origin.x + wide > static_cast<float>(texture.getPixelsWide()) ||
        r.origin.y + high > static_cast<float>(texture.getPixelsHigh())) {
        reason = "rectangle reaches outside the " + std::to_string(texture.getPixelsWide()) + "x" +
                 std::to_string(texture.getPixelsHigh()) + " texture";
        return false;
    }
    return true;
}

// The frame list and format of a sheet; false (logged) when the sheet is not one.
bool readLayout(const std::string& sheetPath, const Dictionary& sheet, const Dictionary*& frames,
                int& format) {
    // frames points into the sheet and is valid no longer than the sheet is.
    frames = sheet.dictionaryForKey("frames");
    if (!frames) {
        logError("sprite sheet " + sheetPath + " not loaded: it has no \"frames\" dictionary");
        return false;
    }
    const Dictionary* metadata = sheet.dictionaryForKey("metadata");
    // Missing metadata and metadata without a format are treated alike: the layout is then settled
    // frame by frame in FrameReader.
    if (!metadata || !metadata->objectForKey("format")) {
        format = kFormatByShape;
        return true;
    }
    format = metadata->intForKey("format", 0);
    if (format < 0 || format > 3) {
        logError("sprite sheet " + sheetPath + " not loaded: unknown format " +
                 std::to_string(format));
        return false;
    }
    return true;
}

// Sheets saved with premultiplied colour are turned to the straight alpha every texture holds,
// so the ordinary blend draws their edges without a dark fringe. A texture already in the cache
// is the one shared.
Texture2D* sheetTexture(const std::string& path, bool premultiplied) {
    TextureCache* textures = TextureCache::getInstance();
    // A texture already cached is used as it is, so the conversion below happens at most when the
    // texture is first made.
    if (!premultiplied || textures->textureForKey(path)) {
        return textures->addImage(path);
    }
    Image image;
    if (!image.initWithImageFile(path)) {
        return nullptr;
    }
    // The pixels have to be converted before addImage() makes the texture from them.
    image.unpremultiplyAlpha();
    return textures->addImage(&image, path);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance()) {
        instance().reset(new SpriteFrameCache());
    }
    return instance().get();
}

void SpriteFrameCache::destroyInstance() {
    // Drops the cache's hold on its frames. Pointers obtained from getInstance() before this
    // dangle, and the next getInstance() starts with an empty cache.
    instance().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    // The resolved path is the key in sheets_, so names that resolve to the same file count as one
    // sheet.
    const std::string sheetPath = files->fullPathForFilename(plist);
    if (sheetPath.empty()) {
        logError("sprite sheet " + plist + " not loaded: no such file");
        return false;
    }
    if (sheets_.count(sheetPath)) {
        return true;
    }
    Dictionary* sheet = PlistReader::dictionaryWithContentsOfFile(sheetPath);
    // A sheet that cannot give frames should not cost a texture.
    const Dictionary* frames = nullptr;
    int format = 0;
    if (!readLayout(sheetPath, *sheet, frames, format)) {
        return false;
    }
    std::string textureName;
    bool premultiplied = false;
    if (const Dictionary* metadata = sheet->dictionaryForKey("metadata")) {
        textureName = metadata->stringForKey("realTextureFileName");
        // "realTextureFileName" takes precedence; the other key is read when it is absent or
        // empty.
        if (textureName.empty()) {
            textureName = metadata->stringForKey("textureFileName");
        }
        premultiplied = metadata->boolForKey("premultiplyAlpha", false);
    }
    // The name comes from the sheet, so it may only point inside the resources.
    const std::string usableName =
        FileUtils::nameFromDataFile(textureName, "sprite sheet " + sheetPath);
    // Tried in order, and the first that exists is used. For "ui/hero.plist" with the usable name
    // "atlas.png" these are "ui/atlas.png", "atlas.png" and "ui/hero.png". If the chosen file
    // exists but does not load, the search ends there with false.
    std::vector<std::string> candidates;
    if (!usableName.empty()) {
        candidates.push_back(directoryOf(sheetPath) + usableName);
        candidates.push_back(usableName);
    }
    candidates.push_back(withPngExtension(sheetPath));
    for (const std::string& candidate : candidates) {
        if (!files->isFileExist(candidate)) {
            continue;
        }
        const std::string texturePath = files->fullPathForFilename(candidate);
        // Logged when the texture found is not the one the sheet names beside itself, including
        // when it names none.
        if (texturePath != directoryOf(sheetPath) + textureName) {
            logInfo("sprite sheet " + sheetPath + ": its texture is " + texturePath);
        }
        Texture2D* texture = sheetTexture(texturePath, premultiplied);
        return texture && addFrames(sheetPath, sheet, texture);
    }
    logError("sprite sheet " + sheetPath + " not loaded: its texture " +
             (textureName.empty() ? withPngExtension(sheetPath) : textureName) + " is missing");
    return false;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFileName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string sheetPath = files->fullPathForFilename(plist);
    if (sheetPath.empty()) {
        logError("sprite sheet " + plist + " not loaded: no such file");
        return false;
    }
    const std::string beside = directoryOf(sheetPath) + textureFileName;
    // A file next to the sheet is preferred to one found by the general search. An absolute path
    // is not joined to the sheet's directory and goes to the texture cache unchanged.
    const bool besideSheet =
        !FileUtils::isAbsolutePath(textureFileName) && files->isFileExist(beside);
    Texture2D* texture =
        TextureCache::getInstance()->addImage(besideSheet ? beside : textureFileName);
    return texture && addSpriteFramesWithFile(sheetPath, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    const std::string sheetPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (sheetPath.empty() || !texture) {
        logError("sprite sheet " + plist +
                 " not loaded: " + (sheetPath.empty() ? "no such file" : "no texture"));
        return false;
    }
    // For a sheet already loaded the given texture is ignored, and its frames keep the texture
    // they were created with.
    if (sheets_.count(sheetPath)) {
        return true;
    }
    return addFrames(sheetPath, PlistReader::dictionaryWithContentsOfFile(sheetPath), texture);
}

// A bad entry is logged and skipped, so one good frame is enough for success. The sheet is
// recorded at the end, with the names that were really added.
bool SpriteFrameCache::addFrames(const std::string& sheetPath, Dictionary* sheet,
                                 Texture2D* texture) {
    const Dictionary* frames = nullptr;
    int format = 0;
    if (!readLayout(sheetPath, *sheet, frames, format)) {
        return false;
    }
    const float scale = getContentScaleFactor();
    std::vector<std::string> added;
    for (const Dictionary::Entry& item : frames->entries()) {
        const auto* name = std::get_if<std::string>(&item.key);
        const auto* description = dynamic_cast<const Dictionary*>(item.value.get());
        // The text for a value of the wrong type; read() and fitsTexture() replace it when they
        // are the ones to refuse.
        std::string reason = "not a dictionary";
        FrameEntry entry;
        // The order matters: description is tested before it is dereferenced, and fitsTexture()
        // sees an entry that was read completely.
        if (!name || !description || !FrameReader(*description, reason).read(format, entry) ||
            !fitsTexture(entry, *texture, reason)) {
            logError("sprite sheet " + sheetPath + ": frame " + (name ? *name : "(number)") +
                     " skipped: " + reason);
            continue;
        }
        // The rectangle stays in pixels, while the offset and source size become points: at scale
        // 2 an offset of {4,6} becomes {2,3}. A zero source size stays zero, and create() then
        // uses the rectangle's size.
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rotated,
                                                 entry.offset / scale, entry.sourceSize / scale);
        // Replaces an earlier frame of the same name, even one from another sheet. Sprites showing
        // the old frame hold their own reference to it.
        frames_[*name] = frame;
        added.push_back(*name);
        for (const std::string& alias : entry.aliases) {
            aliases_[alias] = *name;
        }
    }
    // Returning before the sheet is recorded lets a later call try the file again.
    if (added.empty()) {
        logError("sprite sheet " + sheetPath + " holds no usable frame");
        return false;
    }
    sheets_[sheetPath] = std::move(added);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        // The name is not entered under any sheet, so removing a sheet leaves this frame alone
        // unless that sheet lists the same name. A null frame changes nothing.
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // A real frame name wins over an equal alias. An alias is followed one step, to a frame name
    // and not to another alias. The pointer returned is borrowed, so a caller that keeps it must
    // retain it.
    if (it == frames_.end()) {
        if (const auto alias = aliases_.find(name); alias != aliases_.end()) {
            it = frames_.find(alias->second);
        }
    }
    if (it == frames_.end()) {
        logWarning("sprite frame " + name + " is not in the cache");
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    const auto alias = aliases_.find(name);
    // Removing by an alias removes the frame itself, and with it the frame's other aliases.
    const std::string frameName = alias != aliases_.end() ? alias->second : name;
    forgetNames({frameName});
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string sheetPath = FileUtils::getInstance()->fullPathForFilename(plist);
    const auto sheet = sheets_.find(sheetPath);
    if (sheet == sheets_.end()) {
        return;
    }
    // Taken out before the entry is erased, since the list is still needed afterwards. Removal
    // goes by name, so a frame that has since replaced one of these under the same name goes too.
    const std::vector<std::string> names = std::move(sheet->second);
    sheets_.erase(sheet);
    forgetNames(names);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> unused;
    for (const auto& [name, frame] : frames_) {
        // A count of 1 means that the cache holds the last reference. Names are collected first
        // because erasing from frames_ inside this loop would invalidate its iterator.
        if (frame->getReferenceCount() == 1) {
            unused.push_back(name);
        }
    }
    forgetNames(unused);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Empties the cache of frames added by hand as well. With sheets_ cleared, a sheet can be
    // loaded anew.
    frames_.clear();
    aliases_.clear();
    sheets_.clear();
}

// Removes the frames with their aliases, and forgets sheets left with no frame so that they
// can be loaded again.
void SpriteFrameCache::forgetNames(const std::vector<std::string>& names) {
    // Frames go first, because both passes below decide by what is still in frames_.
    for (const std::string& name : names) {
        frames_.erase(name);
    }
    std::erase_if(aliases_, [this](const auto& alias) { return !frames_.count(alias.second); });
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        // A sheet that gave "a" and "b" keeps "b" when "a" is removed and still counts as loaded,
        // so adding it again does not bring "a" back. Once "b" is gone too, the sheet is
        // forgotten.
        std::erase_if(it->second, [this](const std::string& name) { return !frames_.count(name); });
        it = it->second.empty() ? sheets_.erase(it) : std::next(it);
    }
}

}  // namespace engine
